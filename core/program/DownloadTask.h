#pragma once

#include "net/DownloadEngine.h"

namespace orvane::core {

// The download engine's request and downloader, as the globals hold them.
using DownloadRequest = net::DownloadRequest;
using Downloader = net::Downloader;

}  // namespace orvane::core
