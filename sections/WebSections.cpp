/*
 * Builds the web subsystem's four sections in install order: search, software info, feedback, and
 * last the web directory.
 */
#include "WebSections.h"

#include "WebDirectorySection.h"
#include "feedback/FeedbackSection.h"
#include "search/SearchSection.h"
#include "updates/SoftwareInfoSection.h"

namespace orvane::web {

core::MainWindowSections webSections() {
    core::MainWindowSections sections;
    sections.push_back(std::make_shared<search::SearchSection>());
    sections.push_back(std::make_shared<SoftwareInfoSection>());
    sections.push_back(std::make_shared<FeedbackSection>());
    sections.push_back(std::make_shared<WebDirectorySection>());
    return sections;
}

}  // namespace orvane::web
