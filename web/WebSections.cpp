/*
 * Lists the main window's web sections: here only the search section.
 */
#include "WebSections.h"

#include "search/SearchSection.h"

namespace orvane::web {

core::MainWindowSections webSections() { return {std::make_shared<search::SearchSection>()}; }

}  // namespace orvane::web
