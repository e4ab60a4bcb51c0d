/*
 * Builds every declared setting from its file, section and key, and reads and writes them through
 * the INI layer. Switches all live in the program settings file with the off value as their
 * default, so a key that is absent reads as off. Both read() and FileSettings::read turn an empty
 * stored value into the declaration's default. A write of several values must name one file and
 * one section, and it hands all their keys to a single storeValues call.
 */
#include "program/Settings.h"

#include "ini/IniDocument.h"

namespace orvane::core::settings {

namespace {

// The default is OffValue, and isOn compares against OnValue, so a missing key reads as off.
Switch programSwitch(const QString& section, const QString& key) {
    return {{SettingsFile::Program, section, key, Switch::OffValue}};
}

// The key comes in as a UTF-8 literal and becomes a QString, and each switch built here sits in
// section "Config".
Switch configSwitch(const char* key) { return programSwitch(QStringLiteral("Config"), QString::fromUtf8(key)); }

}  // namespace

const Switch HideStartWindow = configSwitch("隐藏启动窗口");
const Switch PurgeInvalidShortcuts = configSwitch("失效快捷方式自动删除");
const Switch AlwaysOnTop = configSwitch("总在最前");
const Switch StartMusicAtStart = configSwitch("启动");

// The section's own name is the key under [Lock]. With the off default, a section that has no key
// stays locked.
Switch sectionLock(const QString& section) { return programSwitch(QStringLiteral("Lock"), section); }

const Setting LauncherCategory{SettingsFile::Setup, QStringLiteral("Label"), QStringLiteral("当前标签")};
const Setting QuickQueryHome{SettingsFile::Setup, QStringLiteral("Home"), QStringLiteral("Inquiry")};
const Setting AppSitesHome{SettingsFile::Setup, QStringLiteral("Home"), QStringLiteral("My Navigator_Internet")};

const Setting ShortcutStartFolder{SettingsFile::Shortcut, QStringLiteral("Config"), QStringLiteral("RecordDir")};
const Setting ShortcutProgram{SettingsFile::Shortcut, QStringLiteral("Config"), QStringLiteral("L")};
const Setting ShortcutIcon{SettingsFile::Shortcut, QStringLiteral("Config"), QStringLiteral("P")};
const Setting NotepadFolder{SettingsFile::Notepad, QStringLiteral("Config"), QStringLiteral("RecordDir")};
const Setting BackgroundFolder{SettingsFile::Background, QStringLiteral("background"), QStringLiteral("RecordDir")};

// Slot 3 gives key "w3" in section "w". No range check is made here, so slot 0 or 57 still yields
// a key.
Setting webPageAddress(int slot) {
    return {SettingsFile::WebPages, QStringLiteral("w"), QStringLiteral("w%1").arg(slot)};
}
// Slot 3 gives key "t3" in the same section "w" as its address.
Setting webPageCaption(int slot) {
    return {SettingsFile::WebPages, QStringLiteral("w"), QStringLiteral("t%1").arg(slot)};
}

const Setting SearchCategory{SettingsFile::Search, QStringLiteral("Current label"), QStringLiteral("Menu")};
const Setting SearchEngine{SettingsFile::Search, QStringLiteral("Current label"), QStringLiteral("Engine")};

const Setting UpdaterVersion{SettingsFile::Version, QStringLiteral("v1"), QStringLiteral("bbsbd")};
const Setting HelpVersion{SettingsFile::Version, QStringLiteral("v2"), QStringLiteral("help")};

// There are sixteen fixed declarations, then two per slot, so 16 + 2 × 56 = 128 entries. Section
// locks are left out because their keys come from the main window's sections.
QList<Setting> declared() {
    QList<Setting> all{HideStartWindow.setting,
                       PurgeInvalidShortcuts.setting,
                       AlwaysOnTop.setting,
                       StartMusicAtStart.setting,
                       LauncherCategory,
                       QuickQueryHome,
                       AppSitesHome,
                       ShortcutStartFolder,
                       ShortcutProgram,
                       ShortcutIcon,
                       NotepadFolder,
                       BackgroundFolder,
                       SearchCategory,
                       SearchEngine,
                       UpdaterVersion,
                       HelpVersion};
    // Each slot adds its address and then its caption, giving the order w1, t1, w2, t2 and so on.
    for (int slot = 1; slot <= WebPageSlotCount; ++slot) all << webPageAddress(slot) << webPageCaption(slot);
    return all;
}

namespace {

// An empty stored value cannot be told apart from a missing key, so writing "" makes the setting
// read as its default again.
QString orDefault(const QString& value, const Setting& setting) {
    return value.isEmpty() ? setting.defaultValue : value;
}

}  // namespace

// The file is read once, here. Changes made to it afterwards are not seen by this object.
FileSettings::FileSettings(const paths::Folders& folders, SettingsFile file) : values_(settingsFile(file, folders)) {}

// The value comes from the cached file. setting.file is not checked against the file this object
// loaded.
QString FileSettings::read(const Setting& setting) const {
    return orDefault(values_.value(setting.section, setting.key), setting);
}

// The file is opened and parsed again on every call.
QString read(const paths::Folders& folders, const Setting& setting) {
    return orDefault(ini::readValue(settingsFile(setting.file, folders), setting.section, setting.key), setting);
}

// Only the exact OnValue text counts as on. Any other stored text reads as off, including text
// that is not a number.
bool isOn(const paths::Folders& folders, const Switch& setting) {
    return read(folders, setting.setting) == Switch::OnValue;
}

// This returns a reference to a static member, so the reference stays valid after the call.
const QString& switchValue(bool on) { return on ? Switch::OnValue : Switch::OffValue; }

bool tooLarge(const paths::Folders& folders, SettingsFile file) { return ini::isTooLarge(settingsFile(file, folders)); }

// A single value goes through the list overload as a one-entry list.
ini::Stored write(const paths::Folders& folders, const Setting& setting, const QString& value) {
    return write(folders, {{setting, value}});
}

// An empty list stores nothing and reports Done without touching the file.
ini::Stored write(const paths::Folders& folders, const QList<std::pair<Setting, QString>>& values) {
    if (values.isEmpty()) return ini::Stored::Done;
    const Setting& first = values.first().first;
    QList<std::pair<QString, QString>> keys;
    // Every entry is checked before anything is written, so a mismatch returns Failed with the
    // file unchanged. Keys keep their order in the list.
    for (const auto& [setting, value] : values) {
        // One replacement of one file can only hold keys of one section of that file.
        if (setting.file != first.file || !ini::sameName(setting.section, first.section)) return ini::Stored::Failed;
        keys.append({setting.key, value});
    }
    // The section is written with the spelling of the first entry, even when later entries spell
    // it in a different case.
    return ini::storeValues(settingsFile(first.file, folders), first.section, keys);
}

}  // namespace orvane::core::settings
