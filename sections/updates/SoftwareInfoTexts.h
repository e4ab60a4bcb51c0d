#pragma once

#include <QRect>
#include <QString>
#include <span>

namespace orvane::web::softwareinfo {

QString introduction();  // the description on the first page
// The lines of the about page: the name, the maker's contact lines, the web site (pressing it
// opens the site) and the notice.
struct AboutLine {
    const char* unit;
    QString text;
    QRect place;
};
std::span<const AboutLine> aboutLines();
QString versionHistory();  // the main program's history, newest first
QString versionNote();     // the note on each version page

}  // namespace orvane::web::softwareinfo
