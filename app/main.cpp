#include "DeskSections.h"
#include "WebPagesSections.h"
#include "WebSections.h"
#include "app/ProgramEntry.h"

namespace {

orvane::core::MainWindowSections allSections() {
    orvane::core::MainWindowSections sections;
    for (auto list : {orvane::webpages::webPagesSections(), orvane::web::webSections(), orvane::desk::deskSections()})
        sections.insert(sections.end(), list.begin(), list.end());
    return sections;
}

}  // namespace

int main(int argc, char** argv) { return orvane::core::ProgramEntry(argc, argv, allSections()); }
