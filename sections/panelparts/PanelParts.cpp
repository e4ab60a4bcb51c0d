/*
 * Writes a desk panel's text file and reports any failure in a stop box over the main window.
 */
#include "panelparts/PanelParts.h"

#include "files/FileReplacement.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"

namespace orvane::desk {

bool saveTextFile(core::MainWindow& window, const QString& file, const std::optional<QByteArray>& bytes) {
    // Without bytes the write is skipped entirely, and only the error box follows.
    if (bytes && files::saveAtomically(file, *bytes)) return true;
    window.state().services().messageBoxes->show(&window, QStringLiteral("保存文件失败！"), services::MessageIcon::Stop,
                                                 QStringLiteral("错误"));
    return false;
}

}  // namespace orvane::desk
