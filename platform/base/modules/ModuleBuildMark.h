#pragma once

#include "modules/BuildMarkRecord.h"
#include "modules/ModuleInterfaces.h"

// Every module states the build it belongs to in the name it announces, "<interface>/<build>"; the
// program checks it before it uses anything of the module. The build defines ORVANE_MODULE_BUILD
// for each module (orvane_module): write Q_PLUGIN_METADATA(IID <interface's name> "/"
// ORVANE_MODULE_BUILD) in the module's plugin class. The module carries the same mark among its
// bytes, where the updater reads it before it installs the module.
#ifndef ORVANE_MODULE_BUILD
#error "ORVANE_MODULE_BUILD names the build the module belongs to"
#endif

[[gnu::used]] static const char OrvaneModuleBuildMark[] = ORVANE_BUILD_MARK_RECORD(ORVANE_MODULE_BUILD);
