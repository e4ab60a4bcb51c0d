#pragma once

#include "mainwindow/HostUnits.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <span>

// The main window's layout as tables: where each unit lies and what it says.
namespace orvane::core::layout {

struct SectionButton {
    const char* name;     // unit name of the button
    const char* caption;  // text below it
    QPoint place;         // within the main-menu panel
    const char* picture;  // resource picture
};
std::span<const SectionButton> sectionButtons();

struct SectionLock {
    const char* key;      // key in [Lock] of the program settings
    HostButton button;    // the section button it locks
    const char* picture;  // the lock picture's unit name
    QPoint place;         // where the lock picture lies within the button's panel
};
std::span<const SectionLock> sectionLocks();

// The section buttons that the scheduled shutdown switches off and on, with the main-menu button.
std::span<const MenuButton> sectionButtonGroup();

struct AppCentreButton {
    const char* name;
    const char* caption;
    int top;
};
std::span<const AppCentreButton> appCentreButtons();

}  // namespace orvane::core::layout
