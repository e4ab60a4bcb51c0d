#pragma once

#include "launcher/ProgramsPanel.h"
#include "program/ProgramState.h"
#include "support/ProgramFixture.h"
#include "support/TempFolder.h"
#include "testing/FakeServices.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QList>
#include <QMenu>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace orvane::testing {

struct ShortcutEntry {
    QString category;
    QString name;
    QString path;
    double hotkey = 0;
    bool operator==(const ShortcutEntry&) const = default;
};

struct HotkeyEntry {
    int identifier = 0;
    QString path;
    bool operator==(const HotkeyEntry&) const = default;
};

void PrintTo(const ShortcutEntry& entry, std::ostream* out);
void PrintTo(const HotkeyEntry& entry, std::ostream* out);

// A fresh program folder with the launcher's tables open, fake services, and a stand-in main
// window holding the units the panel works with.
class LauncherFixture : public ::testing::Test {
protected:
    LauncherFixture();
    ~LauncherFixture() override;

    core::ProgramState& state() { return *state_; }
    core::Globals& globals() { return state_->globals(); }
    core::LauncherList* list() const { return panel_->programList(); }
    QRadioButton* radio(const QString& word) const;
    QMenu* menu(const QString& title) const;
    QWidget* unit(const QString& name) const;
    template <typename T>
    T* unitAs(const QString& name) const {
        return host_->findChild<T*>(name);
    }

    // Appends a launcher entry; its record number.
    int addEntry(const QString& category, const QString& name, const QString& path, double hotkey = 0);
    int addHotkeyRecord(int identifier, const QString& path);
    QList<ShortcutEntry> shortcutEntries();
    QList<HotkeyEntry> hotkeyEntries();

    QStringList captions() const;
    QList<int> rowRecords() const;
    QList<int> rowImages() const;
    // Selects the row showing this caption; fails the test when there is none.
    void selectRow(const QString& caption);
    // Creates a file in the temporary folder; its full path.
    QString existingFile(const QString& relative);

    // Writes the account file and logs in as a user whose category has the right or not.
    void logInWithPermission(bool permitted);
    void closeMenus();

    ProgramFixture program_;
    const TempFolder& folder_ = program_.folder();
    FakeServices& fakes_ = program_.fakes();
    core::ProgramState* state_ = &program_.state();
    std::unique_ptr<QWidget> host_;
    core::ProgramsPanel* panel_ = nullptr;
    // How often the panel had the host hide its no-permission notice.
    int noPermissionNoticeHidden_ = 0;
};

}  // namespace orvane::testing
