#pragma once

namespace orvane::resources {

// Registers the compiled-in pictures and defaults; safe to call more than once.
void initialize();

}  // namespace orvane::resources
