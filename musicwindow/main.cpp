#include "MusicProgram.h"
#include "modules/BuildMarkRecord.h"
#include "music/OnlineMusicWindow.h"

namespace {

// The updater reads the build of the program from its bytes before it installs it.
const char Record[] = ORVANE_BUILD_MARK_RECORD(ORVANE_BUILD_MARK);

}  // namespace

int main(int argc, char** argv) {
    const QString build = QString::fromLatin1(Record + sizeof(ORVANE_BUILD_MARK_PREFIX) - 1);
    return orvane::music::MusicProgramEntry(argc, argv, build,
                                            [](const auto& host) { return new orvane::web::OnlineMusicWindow(host); });
}
