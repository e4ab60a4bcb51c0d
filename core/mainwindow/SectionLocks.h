#pragma once

#include <QString>

namespace orvane::core {

class ProgramState;

// Whether a [Lock] key of the program settings leaves its section unlocked: only "0" does.
bool sectionUnlocked(ProgramState& state, const QString& key);

}  // namespace orvane::core
