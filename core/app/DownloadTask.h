#pragma once

#include <QString>
#include <functional>

namespace orvane::core {

// The download engine's task record with the defaults every instance starts with.
struct DownloadTask {
    int setting0 = 1;
    QString address;
    QString localFile;
    QString loginName = QStringLiteral("anonymous");
    QString loginPassword = QStringLiteral("guest1@orvane.org");  // 17 characters, mail-address form
    int setting20 = 1;
    int setting24 = 0;
    int setting28 = 20000;
    int setting32 = 20000;
    int setting36 = 20000;
    int setting40 = 1000;
    int setting44 = 20480;
    int setting48 = 1024;
    std::function<void()> secondRoutine;
    std::function<void(int event)> statusRoutine;
    QString setting60;
    int setting64 = 1;
    QString extensionList = QStringLiteral(".exe|.rar|.zip|.gif|.jpg|.mp3|.rm");
    QString setting72;
    QString setting76;

    void release();
};

// A downloader handle: 0 until the download button creates one. Disposing is safe whether or
// not it was ever used.
struct Downloader {
    int handle = 0;
    void dispose();
};

}  // namespace orvane::core
