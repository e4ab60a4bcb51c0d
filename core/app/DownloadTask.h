#pragma once

#include "net/DownloadEngine.h"

namespace orvane::core {

// The download engine's task record and downloader, as the globals hold them.
using DownloadTask = net::DownloadTask;
using Downloader = net::Downloader;

}  // namespace orvane::core
