#include "panelparts/PanelParts.h"

#include "app/ProgramState.h"
#include "main/MainWindow.h"

#include <QSaveFile>

namespace orvane::desk {

bool saveTextFile(core::MainWindow& window, const QString& file, const std::optional<QByteArray>& bytes) {
    QSaveFile out(file);
    // Flushed before the commit: a write cut short (ulimit -f, a full disk) shows there, while the
    // commit would rename the shortened file into place.
    if (bytes && out.open(QIODevice::WriteOnly) && out.write(*bytes) == bytes->size() && out.flush() && out.commit())
        return true;
    window.state().services().messageBoxes->show(&window, QStringLiteral("保存文件失败！"), 16, QStringLiteral("错误"));
    return false;
}

}  // namespace orvane::desk
