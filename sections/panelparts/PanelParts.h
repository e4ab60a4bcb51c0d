#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace orvane::core {
class MainWindow;
}

// Pieces the desk panels share.
namespace orvane::desk {

// Replaces the file's whole content with the bytes, atomically; without bytes (a text the file's
// encoding cannot hold) or when the write fails, says "保存文件失败！" and returns false.
bool saveTextFile(core::MainWindow& window, const QString& file, const std::optional<QByteArray>& bytes);

}  // namespace orvane::desk
