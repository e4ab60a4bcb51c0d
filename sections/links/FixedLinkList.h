#pragma once

#include "mainwindow/HostUnits.h"

#include <QList>
#include <QListWidget>
#include <QString>
#include <span>

namespace orvane::core {
class MainWindow;
}

namespace orvane::web {

// One row of a fixed catalogue: its text and the address it opens (empty: it opens nothing).
struct LinkRow {
    QString text;
    QString address;
};

// A fixed list of the main window: the button that shows it, its title and its rows.
struct FixedCatalogue {
    core::HostButton button;
    const char* title;
    const char* list;
    QList<LinkRow> rows;
};

// A list box of fixed rows, each bound by its position to one address.
class FixedLinkList : public QListWidget {
    Q_OBJECT
public:
    FixedLinkList(QWidget* parent, const QString& name, std::span<const LinkRow> rows);
    // The selected row, or -1.
    int selectedIndex() const;
    // The address of the selected row; empty when none is selected or the row has no link.
    QString selectedAddress() const;
    // Hands the selected row's address to the browser, and says so when it cannot be opened; a row
    // without one opens nothing.
    void openSelected(core::MainWindow& window) const;

private:
    std::span<const LinkRow> rows_;
};

}  // namespace orvane::web
