/*
 * Gathers the main window's sections from the web pages, web, music and desk subsystems into one
 * list, appending them in that order.
 */
#include "AllSections.h"

#include "DeskSections.h"
#include "WebPagesSections.h"
#include "WebSections.h"
#include "music/MusicSection.h"

namespace orvane::app {

core::MainWindowSections allSections() {
    core::MainWindowSections sections;
    for (const auto& list :
         {webpages::webPagesSections(), web::webSections(), web::musicSections(), desk::deskSections()})
        sections.insert(sections.end(), list.begin(), list.end());
    return sections;
}

}  // namespace orvane::app
