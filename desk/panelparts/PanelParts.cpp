#include "panelparts/PanelParts.h"

#include "app/ProgramState.h"
#include "main/MainWindow.h"

#include <QSaveFile>

namespace orvane::desk {

QWidget* addFrameLine(core::MainWindow& window, QWidget* parent, const QString& name) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    line->setStyleSheet(QStringLiteral("background: #7F9DB9;"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->hide();
    window.registerUnit(line);
    return line;
}

bool saveTextFile(core::MainWindow& window, const QString& file, const std::optional<QByteArray>& bytes) {
    QSaveFile out(file);
    if (bytes && out.open(QIODevice::WriteOnly) && out.write(*bytes) == bytes->size() && out.commit()) return true;
    window.state().services().messageBoxes->show(&window, QStringLiteral("保存文件失败！"), 16, QStringLiteral("错误"));
    return false;
}

}  // namespace orvane::desk
