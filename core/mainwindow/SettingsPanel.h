#pragma once

#include "ui/SkinnedWindow.h"

#include <QString>

class QAbstractButton;
class QComboBox;
class QTabWidget;

namespace orvane::core {

class MainWindow;
class ProgramState;

// What the panel says when the program settings file cannot be written.
inline const QString SettingsSaveFailedText = QStringLiteral("程序设置保存失败！");

// The settings panel of the main window (程序设置图片框): start-up options, section locks and
// the users page.
class SettingsPanel : public ui::PictureBox {
    Q_OBJECT
public:
    explicit SettingsPanel(MainWindow& window);

    void MainMenuSettingsButtonClick();
    void SettingsOptionsOkButtonClick();
    void SettingsLocksOkButtonClick();
    void SettingsCloseButtonClick();
    void SettingsReloginButtonClick();
    void SettingsAddUserButtonClick();
    void SettingsDeleteUserButtonClick();
    void SettingsChangePasswordButtonClick();
    void SettingsBackupUserInfoButtonClick();
    void SettingsRestoreUserInfoButtonClick();

private:
    void buildOptionsPage(QWidget* page);
    void buildLocksPage(QWidget* page);
    void buildUsersPage(QWidget* page);
    void hidePanel();
    QComboBox* combo(const QString& name) const;
    // Writes each row's combo box index as its setting, then applies the settings and closes. The
    // current user must hold the right, and a failed write is reported with the panel left open.
    template <typename Rows>
    void savePage(const Rows& rows);

    MainWindow& window_;
    QTabWidget* tabs_ = nullptr;
    QAbstractButton* closeButton_ = nullptr;
};

}  // namespace orvane::core
