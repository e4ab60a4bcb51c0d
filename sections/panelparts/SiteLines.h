#pragma once

#include <QString>

class QWidget;

namespace orvane::core {
class MainWindow;
}
namespace orvane::services {
class MessageBoxes;
}

// What the site lists and the web-page slots take from their one-line boxes, and how their pages
// open.
namespace orvane::panelparts {

inline const QString SiteLineBreakText = QStringLiteral("网址和名称中不能有换行，请重新输入！");

// A pasted address or name can bring a second line along, which would be stored and shown cut
// short. True when the address and the name, taken without the blanks around them, hold no line
// break; otherwise says so in a box over parent and gives false.
bool acceptSiteLines(services::MessageBoxes& boxes, QWidget* parent, const QString& address, const QString& name);

// Opens a site's address, as typed, in the default browser; says so when that cannot be done, in a
// box over parent, or over the main window when no parent is given.
void openSiteAddress(core::MainWindow& window, const QString& typed, QWidget* parent = nullptr);

}  // namespace orvane::panelparts
