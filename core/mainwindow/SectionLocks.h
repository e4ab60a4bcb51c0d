#pragma once

#include <QSet>
#include <QString>

namespace orvane::core {

class ProgramState;

// Whether a [Lock] key of the program settings leaves its section unlocked: only "0" does.
bool sectionUnlocked(ProgramState& state, const QString& key);

// The unit names of the section buttons that a lock keeps disabled for the current user: none for a
// user with the right.
QSet<QString> lockedSectionButtons(ProgramState& state);

}  // namespace orvane::core
