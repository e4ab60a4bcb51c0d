/*
 * Decides which main-window section buttons a lock keeps disabled, and keeps the lock pictures and
 * buttons in step with the [Lock] settings. A user holding the permission passes every lock. The
 * other users see a locked section's button disabled beneath its lock picture. When the logged-in
 * user changes, applyRightsOfLogin closes every open window and panel, returns to the main menu
 * and reapplies the locks through applyLockRule.
 */
#include "mainwindow/SectionLocks.h"

#include "account/AccountFile.h"
#include "launcher/ProgramsPanel.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "mainwindow/SettingsPanel.h"
#include "program/ProgramState.h"
#include "program/Settings.h"

#include <QPointer>

namespace orvane::core {

bool sectionUnlocked(ProgramState& state, const QString& key) {
    return settings::isOn(state.folders(), settings::sectionLock(key));
}

std::vector<HostButton> lockedSectionButtons(ProgramState& state) {
    std::vector<HostButton> locked;
    QString category;
    // The category filled in by HasPermission is not used here. A user with the right gets an
    // empty list whatever the settings say.
    if (HasPermission(state, state.globals().CurrentUser, category)) return locked;
    for (const layout::SectionLock& lock : layout::sectionLocks()) {
        if (!sectionUnlocked(state, QString::fromUtf8(lock.key))) locked.push_back(lock.button);
    }
    return locked;
}

void MainWindow::addLockPictures(QWidget* panel, bool appCentre) {
    const std::span<const layout::SectionLock> locks = layout::sectionLocks();
    // Sized to the lock table so that index i matches locks[i] in applySectionLocks. The method is
    // called per panel group, and each call fills only the entries whose button belongs to that
    // group.
    lockPictures_.resize(locks.size());
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (std::holds_alternative<AppCentreButton>(locks[i].button) != appCentre) continue;
        lockPictures_[i] = addButton(panel, QString::fromUtf8(locks[i].picture), QStringLiteral(":/pictures/lock.svg"),
                                     QRect(locks[i].place, QSize(13, 18)));
    }
}

void MainWindow::applySectionLocks(bool permitted) {
    const std::span<const layout::SectionLock> locks = layout::sectionLocks();
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const bool unlocked = sectionUnlocked(state_, QString::fromUtf8(locks[i].key));
        // The picture follows the setting alone, while the button is also enabled for a permitted
        // user. For example, a locked section with permitted false shows the picture over a
        // disabled button; with permitted true it shows the picture over an enabled one.
        lockPictures_[i]->setVisible(!unlocked);
        button(locks[i].button)->setEnabled(permitted || unlocked);
    }
}

void MainWindow::ApplySectionLocksRestricted() { applySectionLocks(false); }

void MainWindow::ApplySectionLocksPrivileged() { applySectionLocks(true); }

void MainWindow::applyRightsOfLogin() {
    const QString& user = state_.globals().CurrentUser;
    // Logging in again as the same user leaves every open window as it is.
    if (rightsUser_ == user) return;
    rightsUser_ = user;
    closeWhatIsOpen();
    applyLockRule();
}

void MainWindow::closeWhatIsOpen() {
    // Each window closes as its own close does, which may close others it owns or refresh this one.
    std::vector<QPointer<QWidget>> windows;
    // The windows are gathered first and held as QPointer, because closing one may close or delete
    // others. The check below skips any window that is already gone or hidden.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->isWindow() && widget->isVisible()) windows.emplace_back(widget);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (window && window->isVisible()) window->close();
    }
    // The launcher's command boxes hold its list and the main-menu button until they close.
    programsPanel_->ProgramsRenameCloseButtonClick();
    programsPanel_->ProgramsPropertiesCloseButtonClick();
    programsPanel_->ProgramsDeleteCloseButtonClick();
    programsPanel_->ProgramsPurgeBoxCloseButtonClick();
    hideSectionPanels(PanelGroup::ClosedWithAppList);
    hideSectionPanels(PanelGroup::MainMenu);
    // Every panel is a picture box of this window.
    for (QObject* child : children()) {
        auto* panel = qobject_cast<ui::PictureBox*>(child);
        // The main menu and the frame cover are kept; every other visible panel is hidden through
        // hidePanel.
        if (panel && panel != mainMenuPanel_ && panel != framedPanelCover_ && !panel->isHidden()) hidePanel(panel);
    }
    hideNoPermissionNotice();
    dateStrip_->show();
    showAt(mainMenuPanel_, 13, 24);
    mainMenuButton_->show();
    mainMenuButton_->setEnabled(true);
}

void MainWindow::DisableSectionButtons() {
    // Disables the same section group that EnableSectionButtons re-enables, together with the
    // main-menu button.
    for (MenuButton which : layout::sectionButtonGroup()) menuButton(which)->setEnabled(false);
    mainMenuButton_->setEnabled(false);
}

void MainWindow::EnableSectionButtons() {
    for (MenuButton which : layout::sectionButtonGroup()) menuButton(which)->setEnabled(true);
    mainMenuButton_->setEnabled(true);
    // The locks still hold: a restricted user's locked sections stay closed.
    applyLockRule();
}

}  // namespace orvane::core
