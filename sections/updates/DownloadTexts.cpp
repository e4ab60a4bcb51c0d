/*
 * Builds the Chinese status lines of a download: progress in percent or megabytes, speed, time
 * left, final size and total time. It also builds the message for each download failure and for
 * each refusal to start a program. Numbers are rounded with roundTo and printed through
 * numberText, so whole values show no decimal point.
 */
#include "updates/DownloadTexts.h"

#include <cmath>

namespace orvane::download {

// Prints six decimals, then strips trailing zeros and a bare point. For example, 12.5 becomes
// 12.500000 and then 12.5, and 100 stops at 100. before losing the point, so it keeps its own
// zeros. A tiny negative value prints as -0.000000, ends as -0 and is shown as 0.
QString numberText(double value) {
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Scales by 10 to the given power, rounds half away from zero and scales back. For example, 1.5 at
// 0 decimals gives 2, and 0.123 at 2 decimals gives 12.3, then 12, then 0.12.
double roundTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// position counts tenths of a percent: 375 gives 已下载：37.5%, and 1000 gives 已下载：100%.
QString progressText(int position) {
    return QStringLiteral("已下载：") + numberText(position / 10.0) + QStringLiteral("%");
}

// Megabytes of 1048576 bytes, two decimals. For example, 1572864 of 3145728 bytes gives
// 进度：1.5M/3M.
QString sizeProgressText(qint64 received, qint64 total) {
    return QStringLiteral("进度：") + numberText(roundTo(received / 1048576.0, 2)) + QStringLiteral("M/") +
           numberText(roundTo(total / 1048576.0, 2)) + QStringLiteral("M");
}

// Kilobytes of 1024 bytes, one decimal, ending in a space. For example, 51200 gives 速度：50KB/秒.
QString speedText(qint64 bytesPerSecond) {
    return QStringLiteral("速度：") + numberText(roundTo(bytesPerSecond / 1024.0, 1)) + QStringLiteral("KB/秒 ");
}

// Returns empty when the speed is zero or less, which also avoids dividing by zero. Seconds are
// truncated, and less than one second left also gives empty. For example, 1048576 bytes left at
// 300000 bytes per second is 3.49, shown as 剩余时间：3秒.
QString remainingText(qint64 total, qint64 received, qint64 bytesPerSecond) {
    if (bytesPerSecond <= 0) return {};
    const auto seconds = static_cast<qint64>(std::trunc(static_cast<double>(total - received) / bytesPerSecond));
    if (seconds == 0) return {};
    return QStringLiteral("剩余时间：") + QString::number(seconds) + QStringLiteral("秒");
}

QString finalSizeText(qint64 total) {
    return QStringLiteral("文件大小：") + numberText(roundTo(total / 1048576.0, 2)) + QStringLiteral("M");
}

QString totalTimeText(qint64 milliseconds) {
    return QStringLiteral("总耗时：") + numberText(roundTo(milliseconds / 1000.0, 2)) + QStringLiteral("秒");
}

// Each failure text starts with the file name when one is given, and otherwise with the plain
// failure prefix. The address and key cases instead name the setting to fix and carry no file.
QString failureText(net::DownloadFailure failure, int httpStatus, const QString& file) {
    using F = net::DownloadFailure;
    const QString kept = QStringLiteral("原有文件未改动。");
    const QString failed = file.isEmpty() ? QStringLiteral("下载失败：") : QStringLiteral("下载 %1 失败：").arg(file);
    switch (failure) {
        case F::None:
            return {};
        case F::NotWebAddress:
            return QStringLiteral("下载失败：没有设置更新服务器地址（orvane.conf 的 [Update]）。");
        case F::Unreachable:
            return failed + QStringLiteral("无法连接更新服务器，请检查网络后重试。") + kept;
        case F::HttpStatus:
            // A 404 or 410 says the file is missing, any status of 500 or more blames the server,
            // and every other status reads as a refused request.
            if (httpStatus == 404 || httpStatus == 410)
                return failed + QStringLiteral("服务器上没有这个文件（HTTP %1）。").arg(httpStatus) + kept;
            if (httpStatus >= 500)
                return failed + QStringLiteral("更新服务器出错（HTTP %1），请稍后重试。").arg(httpStatus) + kept;
            return failed + QStringLiteral("服务器拒绝了下载请求（HTTP %1）。").arg(httpStatus) + kept;
        case F::InvalidAddress:
            return QStringLiteral(
                "下载失败：更新服务器地址无效（orvane.conf 的 [Update] ServerAddress 须以 http:// 或 https:// "
                "开头）。");
        case F::RedirectRefused:
            return failed + QStringLiteral("服务器把下载转到了不安全的地址或循环转向，已拒绝。") + kept;
        case F::Stalled:
            return failed + QStringLiteral("下载速度过慢，几乎停滞，已停止，请稍后重试。") + kept;
        case F::WrongProgram:
            return failed + QStringLiteral("服务器上的文件是为另一个程序签名的，文件未安装。") + kept;
        case F::OlderVersion:
            return failed + QStringLiteral("服务器上的版本比已安装的版本旧，文件未安装。") + kept;
        case F::OtherRelease:
            return failed + QStringLiteral("服务器上的文件不属于同一版本，文件未安装。") + kept;
        case F::OtherBuild:
            return failed + QStringLiteral("服务器上的文件不属于同一版本（是另一次构建的），文件未安装。") + kept;
        case F::Truncated:
            return failed + QStringLiteral("文件没有下载完整，请重试。") + kept;
        case F::SizeMismatch:
            return failed +
                   QStringLiteral("收到的文件大小与签名说明的不符（文件不完整或不是签名的文件），文件未安装。") + kept;
        case F::WrongContent:
            return failed + QStringLiteral("收到的文件内容与签名说明的不符，文件未安装。") + kept;
        case F::TooLarge:
            return failed + QStringLiteral("文件大小超出限制。") + kept;
        case F::TimedOut:
            return failed + QStringLiteral("服务器长时间没有响应，请稍后重试。") + kept;
        case F::WriteFailed:
            return failed + QStringLiteral("无法保存文件（磁盘已满或没有写入权限）。") + kept;
        case F::NoKey:
            return QStringLiteral(
                       "没有配置更新公钥（orvane.conf 的 [Update] PublicKey），下载的文件无法验证，"
                       "不会被安装或运行。") +
                   kept;
        case F::MissingSignature:
            return failed + QStringLiteral("服务器上没有这个文件的签名说明，文件未安装。") + kept;
        case F::StatementTooLarge:
            return failed + QStringLiteral("服务器上这个文件的签名说明过大，不是有效的签名说明，文件未安装。") + kept;
        case F::BadSignature:
            return failed + QStringLiteral("文件的签名无效，文件未安装。") + kept;
        case F::InstallFailed:
            // The only file failure that does not add the line saying the existing file was left
            // unchanged.
            return failed + QStringLiteral("无法替换原有文件。");
    }
    return {};
}

// An empty page gives no hint. A missing program gets the hint to download, while an unsigned
// program or a bad signature gets the hint to download again. NoKey and StartFailed carry no hint.
QString startRefusalText(StartOutcome outcome, const QString& program, const QString& page) {
    const QString download = page.isEmpty() ? QString() : QStringLiteral("请先在软件信息->%1中下载。").arg(page);
    const QString again = page.isEmpty() ? QString() : QStringLiteral("请先在软件信息->%1中重新下载。").arg(page);
    switch (outcome) {
        case StartOutcome::Started:
            return {};
        case StartOutcome::NoKey:
            return QStringLiteral("没有配置更新公钥（orvane.conf 的 [Update] PublicKey），无法验证%1，没有启动。")
                .arg(program);
        case StartOutcome::Missing:
            return QStringLiteral("找不到%1。").arg(program) + download;
        case StartOutcome::Unsigned:
            return QStringLiteral("%1没有签名，无法验证，没有启动。").arg(program) + again;
        case StartOutcome::BadSignature:
            return QStringLiteral("%1的签名无效，没有启动。").arg(program) + again;
        case StartOutcome::StartFailed:
            return QStringLiteral("%1无法启动。").arg(program);
    }
    return {};
}

}  // namespace orvane::download
