#pragma once

#include <QtGlobal>

// Every module states the build it belongs to; the program checks it before it uses anything of
// the module. The build defines ORVANE_MODULE_BUILD for each module (orvane_module).
#ifndef ORVANE_MODULE_BUILD
#error "ORVANE_MODULE_BUILD names the build the module belongs to"
#endif

#define ORVANE_MODULE_BUILD_MARK \
    extern "C" Q_DECL_EXPORT const char* orvaneModuleBuild() { return ORVANE_MODULE_BUILD; }
