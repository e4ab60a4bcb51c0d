// Alone in its file, so that another release of the same sources (the tests' next release) differs
// from this one in this file only.

#include "modules/BuildMarkRecord.h"
#include "modules/ProgramModules.h"

#ifndef ORVANE_DISPLAY_VERSION
#error "ORVANE_DISPLAY_VERSION names the build's version"
#endif
#ifndef ORVANE_BUILD_MARK
#error "ORVANE_BUILD_MARK names the build"
#endif

namespace orvane::modules {

namespace {

const char Record[] = ORVANE_BUILD_MARK_RECORD(ORVANE_BUILD_MARK);

}  // namespace

QString buildVersion() { return QStringLiteral(ORVANE_DISPLAY_VERSION); }

QString buildMark() { return QString::fromLatin1(Record + sizeof(ORVANE_BUILD_MARK_PREFIX) - 1); }

}  // namespace orvane::modules
