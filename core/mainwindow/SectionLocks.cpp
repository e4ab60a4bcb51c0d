#include "mainwindow/SectionLocks.h"

#include "account/AccountFile.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowLayout.h"
#include "program/ProgramState.h"
#include "program/Settings.h"
#include "settings/SettingsPanel.h"

namespace orvane::core {

bool sectionUnlocked(ProgramState& state, const QString& key) {
    return settings::isOn(state.folders(), settings::sectionLock(key));
}

QSet<QString> lockedSectionButtons(ProgramState& state) {
    QSet<QString> locked;
    QString category;
    if (HasPermission(state, state.globals().CurrentUser, category)) return locked;
    for (const layout::SectionLock& lock : layout::sectionLocks()) {
        if (!sectionUnlocked(state, QString::fromUtf8(lock.key))) locked.insert(QString::fromUtf8(lock.button));
    }
    return locked;
}

void MainWindow::ApplySectionLocksRestricted() {
    for (const layout::SectionLock& lock : layout::sectionLocks()) {
        const bool unlocked = sectionUnlocked(state_, QString::fromUtf8(lock.key));
        unit(QString::fromUtf8(lock.picture))->setVisible(!unlocked);
        unit(QString::fromUtf8(lock.button))->setEnabled(unlocked);
    }
}

void MainWindow::ApplySectionLocksPrivileged() {
    for (const layout::SectionLock& lock : layout::sectionLocks()) {
        const bool unlocked = sectionUnlocked(state_, QString::fromUtf8(lock.key));
        unit(QString::fromUtf8(lock.picture))->setVisible(!unlocked);
        unit(QString::fromUtf8(lock.button))->setEnabled(true);
    }
}

void MainWindow::DisableSectionButtons() {
    for (const char* name : layout::sectionButtonGroup()) unit(QString::fromUtf8(name))->setEnabled(false);
}

void MainWindow::EnableSectionButtons() {
    for (const char* name : layout::sectionButtonGroup()) unit(QString::fromUtf8(name))->setEnabled(true);
    // The locks still hold: a restricted user's locked sections stay closed.
    applyLockRule();
}

}  // namespace orvane::core
