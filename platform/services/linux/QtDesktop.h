#pragma once

#include "services/Desktop.h"

namespace orvane::services {

// The primary screen, the pointer and the local clock.
class QtDesktop : public Desktop {
public:
    int screenWidth() const override;
    int screenHeight() const override;
    QRect availableArea() const override;
    QPoint cursorPosition() const override;
    QDateTime now() const override;
    // Follows HOME and the user's folder settings (XDG_CONFIG_HOME/user-dirs.dirs).
    QString desktopFolder() const override;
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
