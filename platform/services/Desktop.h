#pragma once

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

namespace orvane::services {

// The screen, the pointer and the clock, as the program reads them.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // The part of the screen that windows may take (without panels and docks), in the units of the
    // screen's width and height.
    virtual QRect availableArea() const { return QRect(0, 0, screenWidth(), screenHeight()); }
    virtual QPoint cursorPosition() const = 0;
    virtual QDateTime now() const = 0;
    // The user's desktop folder; the empty text when there is none to use.
    virtual QString desktopFolder() const { return {}; }
};

// The shell's browse-for-folder dialog; the empty text when cancelled.
class FolderDialog {
public:
    virtual ~FolderDialog() = default;
    virtual QString browseForFolder(QWidget* parent, const QString& title) = 0;
};

// The open-file and save-file dialogs; the empty text when cancelled. The filter is in Qt's form
// ("文本文件 (*.txt);;所有文件 (*)").
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
};

}  // namespace orvane::services
