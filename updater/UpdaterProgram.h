#pragma once

#include "net/DownloadEngine.h"
#include "updates/ReleaseFiles.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace orvane::updater {

// The state the updater's windows share, in the order in which it is declared and released.
struct UpdaterGlobals {
    QString MainProgramLocalPath;
    net::DownloadRequest MainProgramTask;
    QString MainProgramUrl;
    net::Downloader MainProgramDownloader;
    std::int64_t MainProgramStartTick = 0;
    std::int64_t MainProgramTotalSize = 0;
};

class UpdaterProgram {
public:
    void UpdaterInitGlobals();
    // The exit routine: runs once, whatever calls it.
    void UpdaterFreeGlobals();
    UpdaterGlobals& globals() { return *globals_; }
    const QStringList& releaseLog() const { return releaseLog_; }

private:
    std::unique_ptr<UpdaterGlobals> globals_ = std::make_unique<UpdaterGlobals>();
    QStringList releaseLog_;
    bool freed_ = false;
};

// The update server and key from orvane.conf beside the program, the shipped defaults where a
// value is missing.
download::UpdateSource readUpdateSource(const QString& programFolder);

// The updater's entry: globals, the exit routine, UpdaterWindow, the message loop; returns 0.
int UpdaterEntry(int argc, char** argv);

}  // namespace orvane::updater
