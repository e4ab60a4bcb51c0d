#include "program/ProgramState.h"

#include "Resources.h"

namespace orvane::core {

ProgramState::ProgramState(paths::Folders folders, services::Services services)
    : folders_(std::move(folders)), services_(std::move(services)) {
    resources::initialize();
    deployment_ = DeploymentSettings::load(folders_.programFolder);
}

ProgramState::~ProgramState() {
    endTransfers();
    delete mainWindow_.data();
}

// A mail still on its way would hold the program's end until its server gave up.
void ProgramState::endTransfers() {
    if (services_.mail) services_.mail->shutDown();
    for (auto& [owner, action] : std::exchange(endingActions_, {}))
        if (owner) action();
}

void ProgramState::whenEnding(QObject* owner, std::function<void()> action) {
    // Actions of owners already gone are dropped, so windows opened again and again leave nothing.
    std::erase_if(endingActions_, [](const auto& ending) { return ending.first.isNull(); });
    endingActions_.emplace_back(owner, std::move(action));
}

void ProgramState::InitGlobals() { globals_ = std::make_unique<Globals>(); }

void ProgramState::FreeGlobals() {
    if (freeRuns_ > 0) return;
    ++freeRuns_;
    *globals_ = Globals{};
}

void ProgramState::endProgram() {
    if (ending_) return;
    ending_ = true;
    endTransfers();
    FreeGlobals();
    if (services_.programEnd) services_.programEnd->end(0);
}

}  // namespace orvane::core
