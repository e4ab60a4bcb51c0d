/*
 * Binds the Desktop, FolderDialog and FileDialogs interfaces to Qt. QtDesktop overrides only the
 * four pure methods, so availableArea and desktopFolder keep the base defaults: the whole screen
 * and the empty text.
 */
#pragma once

#include "services/Desktop.h"

namespace orvane::services {

// The primary screen, the pointer and the local clock.
class QtDesktop : public Desktop {
public:
    int screenWidth() const override;
    int screenHeight() const override;
    QPoint cursorPosition() const override;
    QDateTime now() const override;
};

class QtFolderDialog : public FolderDialog {
public:
    QString browseForFolder(QWidget* parent, const QString& title) override;
};

class QtFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
};

}  // namespace orvane::services
