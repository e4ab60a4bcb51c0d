#include "WebSections.h"

#include "feedback/FeedbackSection.h"

namespace orvane::web {

core::MainWindowSections webSections() {
    return {
        std::make_shared<FeedbackSection>(),
    };
}

}  // namespace orvane::web
