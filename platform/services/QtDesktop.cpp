/*
 * Implements the screen, pointer, clock and dialog services with Qt. Sizes come from the primary
 * screen, the pointer from QCursor and the time from QDateTime. The dialogs are Qt's static
 * QFileDialog calls, which run modally and give an empty string when cancelled.
 */
#include "services/QtDesktop.h"

#include <QCursor>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace orvane::services {

namespace {

// Without a primary screen, the null QRect gives a width and height of 0.
QRect primaryScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

}  // namespace

int QtDesktop::screenWidth() const { return primaryScreenGeometry().width(); }

int QtDesktop::screenHeight() const { return primaryScreenGeometry().height(); }

// This is the global position on the desktop, not a position relative to any window.
QPoint QtDesktop::cursorPosition() const { return QCursor::pos(); }

QDateTime QtDesktop::now() const { return QDateTime::currentDateTime(); }

// No start folder is passed, so the dialog opens where Qt chooses by default.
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
