/*
 * Checks the one-line address and name boxes of the site lists for line breaks, and opens a typed
 * site address. Each of them shows an error box when it cannot go through.
 */
#include "panelparts/SiteLines.h"

#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "services/TypedWebAddress.h"

namespace orvane::panelparts {

namespace {

bool hasLineBreak(const QString& text) {
    // The text is trimmed first, so a break only at either end, as in "abc\n", passes; only a
    // break inside the text is refused.
    const QString line = text.trimmed();
    return line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'));
}

}  // namespace

bool acceptSiteLines(services::MessageBoxes& boxes, QWidget* parent, const QString& address, const QString& name) {
    if (!hasLineBreak(address) && !hasLineBreak(name)) return true;
    boxes.show(parent, SiteLineBreakText, services::MessageIcon::Information, QStringLiteral("错误"));
    return false;
}

void openSiteAddress(core::MainWindow& window, const QString& typed, QWidget* parent) {
    services::Services& services = window.state().services();
    if (services::openTypedWebAddress(*services.shell, typed)) return;
    // The address is trimmed only for the message. One that is blank after trimming gets the
    // no-address text instead.
    const QString address = typed.trimmed();
    services.messageBoxes->show(parent ? parent : &window,
                                address.isEmpty() ? QStringLiteral("这个网站没有网址，无法打开！")
                                                  : QStringLiteral("无法打开网址“%1”！").arg(address),
                                services::MessageIcon::Information, QStringLiteral("错误"));
}

}  // namespace orvane::panelparts
