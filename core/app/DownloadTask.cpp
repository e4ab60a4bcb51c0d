/*
 * Resets a task to a default record and clears a downloader's handle.
 */
#include "app/DownloadTask.h"

namespace orvane::core {

void DownloadTask::release() { *this = DownloadTask{}; }

void Downloader::dispose() { handle = 0; }

}  // namespace orvane::core
