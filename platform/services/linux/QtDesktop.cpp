/*
 * Answers desktop queries through Qt: the primary screen's size and free area, the pointer
 * position, the local time and the desktop folder, plus thin wrappers over Qt's folder and file
 * dialogs. Each screen query reads the primary screen afresh and gives an empty rectangle, so a
 * width and height of 0, when there is none.
 */
#include "services/linux/QtDesktop.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

namespace orvane::services {

namespace {

// A default QRect has width and height 0, so callers get zeros rather than a null screen.
QRect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace

int QtDesktop::screenWidth() const { return primaryScreenGeometry().width(); }

int QtDesktop::screenHeight() const { return primaryScreenGeometry().height(); }

// Example: a screen at (1920,0) sized 1920x1080 with a 40-pixel panel on top has available
// geometry (1920,40,1920,1040), returned as (0,40,1920,1040).
QRect QtDesktop::availableArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    // Relative to the screen's own corner, like the width and height.
    return screen->availableGeometry().translated(-screen->geometry().topLeft());
}

// Global coordinates across all screens, not relative to the primary screen as availableArea is.
QPoint QtDesktop::cursorPosition() const { return QCursor::pos(); }

QDateTime QtDesktop::now() const { return QDateTime::currentDateTime(); }

QString QtDesktop::desktopFolder() const {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The user's folder settings name the home itself when the desktop folder is switched off.
    if (QDir::cleanPath(folder) == QDir::cleanPath(QDir::homePath())) return {};
    return folder;
}

// Empty text when the user cancels the dialog.
QString QtFolderDialog::browseForFolder(QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

QString QtFileDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtFileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

}  // namespace orvane::services
