#pragma once

#include "net/DownloadEngine.h"
#include "updates/ReleaseFiles.h"

#include <QString>

namespace orvane::download {

// The download window's label texts. Numbers are written with at most six decimals and without
// trailing zeros: 3 not 3.00, 12.35, 45.6, 312.194336.
QString numberText(double value);
double roundTo(double value, int decimals);

QString progressText(int position);                       // "已下载：45.6%"
QString sizeProgressText(qint64 received, qint64 total);  // "进度：1.5M/3M"
QString speedText(qint64 bytesPerSecond);                 // "速度：1.5KB/秒 ", one decimal at most
// Empty when the rate is 0 or the whole seconds left are 0: the label then keeps its text.
QString remainingText(qint64 total, qint64 received, qint64 bytesPerSecond);  // "剩余时间：12秒"
QString finalSizeText(qint64 total);                                          // "文件大小：3M"
QString totalTimeText(qint64 milliseconds);                                   // "总耗时：12.35秒"

// Why a download ended without installing anything, for the window's notice; file names the file
// it concerns ("Orvane", "orvane_mail.so"), when there is one.
QString failureText(net::DownloadFailure failure, int httpStatus, const QString& file);

// Why a program was not started (empty when it was); program names it ("在线升级程序"), page is
// the software-information page it is downloaded from, or empty when there is none to name.
QString startRefusalText(StartOutcome outcome, const QString& program, const QString& page);

}  // namespace orvane::download
