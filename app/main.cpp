#include "DeskSections.h"
#include "WebPagesSections.h"
#include "WebSections.h"
#include "app/ProgramEntry.h"
#include "music/MusicSection.h"

#include <QCoreApplication>

namespace {

orvane::core::MainWindowSections allSections() {
    orvane::core::MainWindowSections sections;
    for (auto list : {orvane::webpages::webPagesSections(), orvane::web::webSections(), orvane::desk::deskSections()})
        sections.insert(sections.end(), list.begin(), list.end());
    for (const auto& section : orvane::web::musicSections()) sections.push_back(section);
    return sections;
}

}  // namespace

int main(int argc, char** argv) {
    // The music window's web engine shares OpenGL contexts, which must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return orvane::core::ProgramEntry(argc, argv, allSections());
}
