#pragma once

class QWidget;

namespace orvane::core {

class ProgramState;

// The users page of the settings and the main menu's password button: the user windows, and
// backup and restore of the account file. The window is the main window, owner of what opens.
void SettingsAddUserButtonClick(ProgramState& state, QWidget* window);
void SettingsDeleteUserButtonClick(ProgramState& state, QWidget* window);
void SettingsChangePasswordButtonClick(ProgramState& state, QWidget* window);
void MainMenuChangePasswordButtonClick(ProgramState& state, QWidget* window);
void SettingsBackupUserInfoButtonClick(ProgramState& state, QWidget* window);
void SettingsRestoreUserInfoButtonClick(ProgramState& state, QWidget* window);

}  // namespace orvane::core
