#pragma once

#include "mainwindow/MainWindow.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"

#include <QAbstractItemView>
#include <QString>

namespace orvane::testing {

// The main window with the web sections only, logged in as the given user.
class WebFixture {
public:
    explicit WebFixture(const QString& user = QStringLiteral("管理员"));
    ~WebFixture();

    ProgramFixture& program() { return f_; }
    core::MainWindow& window() { return *window_; }
    FakeShell& shell() { return *f_.fakes().shell; }
    QWidget* unit(const char* name) const { return tests::unitOf(*window_, name); }
    template <typename T>
    T* unitAs(const char* name) const {
        return tests::unitOf<T>(*window_, name);
    }
    void click(const char* button);
    // Selects a row as a click would (no row: clears the selection).
    static void select(QAbstractItemView* view, int row);

private:
    ProgramFixture f_;
    core::MainWindow* window_ = nullptr;
};

}  // namespace orvane::testing
