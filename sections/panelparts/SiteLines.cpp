#include "panelparts/SiteLines.h"

#include "services/MessageBoxes.h"

namespace orvane::panelparts {

namespace {

bool hasLineBreak(const QString& text) {
    const QString line = text.trimmed();
    return line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'));
}

}  // namespace

bool acceptSiteLines(services::MessageBoxes& boxes, QWidget* parent, const QString& address, const QString& name) {
    if (!hasLineBreak(address) && !hasLineBreak(name)) return true;
    boxes.show(parent, SiteLineBreakText, services::MessageStyle::Information, QStringLiteral("错误"));
    return false;
}

}  // namespace orvane::panelparts
