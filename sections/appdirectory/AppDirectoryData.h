#pragma once

#include "links/FixedLinkList.h"

#include <span>

namespace orvane::web {

// The ten categories, in the order of their buttons.
std::span<const FixedCatalogue> directoryCategories();

}  // namespace orvane::web
