#include "MusicProgram.h"
#include "music/OnlineMusicWindow.h"

int main(int argc, char** argv) {
    return orvane::music::MusicProgramEntry(argc, argv, QStringLiteral(ORVANE_DISPLAY_VERSION),
                                            [](const auto& host) { return new orvane::web::OnlineMusicWindow(host); });
}
