#pragma once

#include "ini/IniFile.h"
#include "paths/Paths.h"
#include "program/SettingsFiles.h"

#include <QList>
#include <QString>
#include <utility>

// Every INI setting of the program, declared once: its file, section, key and default. Readers
// and writers name a declaration instead of spelling the file, section and key again.
namespace orvane::core::settings {

struct Setting {
    SettingsFile file;
    QString section;
    QString key;
    // What a missing or empty value reads as.
    QString defaultValue = {};
};

// A setting that is on or off: on only when the stored value is OnValue. The settings panel
// stores the index of the chosen item, its first item being the "on" one and its second the "off"
// one; a missing value reads as OffValue, so a fresh installation runs, and shows, every switch off.
struct Switch {
    static inline const QString OnValue = QStringLiteral("0");
    static inline const QString OffValue = QStringLiteral("1");
    Setting setting;
};

// [Config] of the program settings: the start-up options the settings panel chooses.
extern const Switch HideStartWindow;
extern const Switch PurgeInvalidShortcuts;
extern const Switch AlwaysOnTop;
extern const Switch StartMusicAtStart;
// [Lock] of the program settings: one key per lockable section, named after it; on means
// unlocked, so a missing key leaves the section locked for a restricted user.
Switch sectionLock(const QString& section);

// The launcher's chosen category ([Label] of the setup settings).
extern const Setting LauncherCategory;
// The address each site list last opened ([Home] of the setup settings).
extern const Setting QuickQueryHome;
extern const Setting AppSitesHome;

// Where the program last started, for the desktop shortcut: the folder, the program and its icon.
extern const Setting ShortcutStartFolder;
extern const Setting ShortcutProgram;
extern const Setting ShortcutIcon;
// The folder the notepad opens files in, and the folder of the background pictures.
extern const Setting NotepadFolder;
extern const Setting BackgroundFolder;

// The web-page slots 1 to WebPageSlotCount: the address of slot N under "w<N>" and its caption
// under "t<N>", both in section "w".
inline constexpr int WebPageSlotCount = 56;
Setting webPageAddress(int slot);
Setting webPageCaption(int slot);

// The search window's category and engine.
extern const Setting SearchCategory;
extern const Setting SearchEngine;

// The version texts recorded when the updater and the help program were last fetched.
extern const Setting UpdaterVersion;
extern const Setting HelpVersion;

// Every declaration with its members of a family spelled out, except the section locks, whose
// members are the main window's lockable sections.
QList<Setting> declared();

// The stored value, or the default when there is none.
QString read(const paths::Folders& folders, const Setting& setting);

// One settings file read once, for the many settings of it that a listing shows.
class FileSettings {
public:
    FileSettings(const paths::Folders& folders, SettingsFile file);
    // As read() gives it; the setting is one of this file's.
    QString read(const Setting& setting) const;
    // Whether the file is over the size limit, so that its settings read as their defaults only
    // because it is refused whole.
    bool tooLarge() const { return values_.tooLarge(); }

private:
    ini::FileValues values_;
};
bool isOn(const paths::Folders& folders, const Switch& setting);
// The value that stores the switch on or off.
const QString& switchValue(bool on);
// Whether the setting's file is over the size limit, so that it reads as empty only because it is
// refused whole.
bool tooLarge(const paths::Folders& folders, SettingsFile file);

ini::Stored write(const paths::Folders& folders, const Setting& setting, const QString& value);
// Several settings of one section of one file in one replacement of the file: all of them or none.
ini::Stored write(const paths::Folders& folders, const QList<std::pair<Setting, QString>>& values);

}  // namespace orvane::core::settings
