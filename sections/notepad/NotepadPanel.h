#pragma once

#include "panelparts/FormUnits.h"
#include "ui/SkinnedWindow.h"

#include <QByteArray>
#include <optional>

class QLineEdit;

namespace orvane::core {
class MainWindow;
}

namespace orvane::ui {
class PlainTextBox;
}

namespace orvane::desk {

inline const QString NotepadTooLargeText = QStringLiteral("文件超过 16 MB，记事本无法打开！");
inline const QString NotepadSaveTooLargeText = QStringLiteral("文本超过 16 MB，记事本无法保存！");
inline const QString NotepadUnsavedText = QStringLiteral("记事本中的文字已修改，是否保存？");

// A plain-text notepad inside the main window. It remembers only how the file it last opened was
// written (encoding and line breaks), so that saving gives back the same kind of file.
class NotepadPanel : public ui::PictureBox {
    Q_OBJECT
public:
    explicit NotepadPanel(core::MainWindow& window);

    void MainMenuNotepadButtonClick();
    void NotepadNewButtonClick();
    void NotepadOpenButtonClick();
    void NotepadSaveButtonClick();
    void NotepadCloseButtonClick();

    // How a text file is written: UTF-8 (with or without a byte-order mark) or GBK, and its line break.
    struct FileFormat {
        bool utf8 = false;
        bool byteOrderMark = false;
        QByteArray lineBreak = "\r\n";
    };
    static FileFormat formatOf(const QByteArray& bytes);

private:
    QString startFolder() const;
    // Writes the text to a file the user names; false when the user cancels or the write fails.
    bool saveText();
    // Whether the text may go: unchanged since it was opened or saved, saved now, or given up by
    // the user.
    bool mayLeaveText();
    // The file's bytes, or nothing (and a message) for a file that is missing, no regular file,
    // unreadable or too large.
    std::optional<QByteArray> readTextFile(const QString& file);

    core::MainWindow& window_;
    QWidget* content_ = nullptr;
    ui::PlainTextBox* text_ = nullptr;
    QLineEdit* fileName_ = nullptr;
    form::FrameLines textFrame_;
    FileFormat format_;
};

}  // namespace orvane::desk
