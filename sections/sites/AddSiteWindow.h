#pragma once

#include "ui/SkinnedWindow.h"

#include <functional>

class QLineEdit;

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

inline const QString AddSiteFailedText = QStringLiteral("网站添加失败！请检查 data 文件夹中的网站列表文件是否可写。");

// What tells the two add windows apart.
struct AddSiteLayout {
    const char* windowName;
    const char* title;
    int titleWidth;
    const char* okButton;
    const char* closeButton;
};

// The small window that adds a site to one of the site lists. It is modal and stays over the
// main window; while it is open the main window cannot be dragged by any point.
class AddSiteWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    // Stores the site; false when it could not, and the window then stays open with what was typed.
    using Store = std::function<bool(const QString& name, const QString& address)>;
    AddSiteWindow(core::MainWindow& mainWindow, const AddSiteLayout& layout, Store store);

    // Shows the window modally over the main window and returns at once.
    void open();

    void AddSiteWindowCreated();
    void AddSiteOkButtonClick();
    void AddSiteCloseButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    core::MainWindow& mainWindow_;
    Store store_;
    QLineEdit* address_ = nullptr;
    QLineEdit* name_ = nullptr;
    bool mainWindowDragged_ = false;
};

}  // namespace orvane::web
