#pragma once

#include "ui/SkinnedWindow.h"

class QComboBox;
class QTabWidget;

namespace orvane::core {

class MainWindow;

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

private:
    void buildOptionsPage(QWidget* page);
    void buildLocksPage(QWidget* page);
    void buildUsersPage(QWidget* page);
    void hidePanel();
    QComboBox* combo(const QString& name) const;
    // Writes each row's combo box index under its key, then applies the settings and closes.
    template <typename Rows>
    void savePage(const QString& section, const Rows& rows);

    MainWindow& window_;
    QTabWidget* tabs_ = nullptr;
};

}  // namespace orvane::core
