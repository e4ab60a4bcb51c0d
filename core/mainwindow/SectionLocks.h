#pragma once

#include "mainwindow/HostUnits.h"

#include <QString>
#include <vector>

namespace orvane::core {

class ProgramState;

// Whether a [Lock] key of the program settings leaves its section unlocked: only "0" does.
bool sectionUnlocked(ProgramState& state, const QString& key);

// The section buttons that a lock keeps disabled for the current user: none for a user with the
// right.
std::vector<HostButton> lockedSectionButtons(ProgramState& state);

}  // namespace orvane::core
