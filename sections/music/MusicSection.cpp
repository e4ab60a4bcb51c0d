/*
 * Wires the online-music request into the main window and calls the opener from the menu button,
 * from other sections' requests and at start-up when the setting is on. The opener is MusicProcess
 * by default.
 */
#include "music/MusicSection.h"

#include "mainwindow/MainWindow.h"
#include "music/MusicProcess.h"
#include "program/ProgramState.h"
#include "program/Settings.h"

#include <QAbstractButton>

namespace orvane::web {

MusicSection::MusicSection(Opener open) : open_(std::move(open)) {}

void MusicSection::install(core::MainWindow& window) {
    core::MainWindow* host = &window;
    // The opener is copied into the connection so that it outlives the section; the menu button
    // only makes the request, so every opening goes through onlineMusicRequested.
    QObject::connect(&window, &core::MainWindow::onlineMusicRequested, &window, [host, open = open_] { open(*host); });
    QObject::connect(window.menuButton(core::MenuButton::OnlineMusic), &QAbstractButton::clicked, &window,
                     &core::MainWindow::requestOnlineMusic);
}

void MusicSection::mainWindowCreated(core::MainWindow& window) {
    if (!core::settings::isOn(window.state().folders(), core::settings::StartMusicAtStart)) return;
    // Starting the music program takes a while; the main window does not wait for it.
    window.afterFirstPaint([window = &window, open = open_] { open(*window); });
}

// Makes the window's MusicProcess at its first use.
void MusicSection::openMusicProgram(core::MainWindow& window) { MusicProcess::of(window).open(); }

core::MainWindowSections musicSections() { return {std::make_shared<MusicSection>()}; }

}  // namespace orvane::web
