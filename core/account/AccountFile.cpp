/*
 * Reads and writes the program's account file through the protected-ini helpers. Every AccountFile
 * method takes the file's path from the program's globals, and all but removeInterruptedWrites
 * take its password from the deployment. A user section holds a digest and a category, and the
 * category section maps each category to a flag. Section-level results are translated into
 * UserChange by userChange. HasPermission chains two reads: first the user's category, then that
 * category's flag. restoreAccountFile checks the stored bytes first, and lets the replacement
 * stand only when its plain text holds a privileged user.
 */
#include "account/AccountFile.h"

#include "account/ProtectedIni.h"
#include "ini/IniDocument.h"
#include "program/ProgramState.h"
#include "protectedfile/ProtectedFile.h"
#include "services/MessageBoxes.h"
#include "text/LatinCase.h"

#include <QHash>
#include <algorithm>

namespace orvane::core {

namespace {

// Keys of this section are category names whose values are kTrue or kFalse; every other section is
// a user, holding kPasswordKey, kCategoryKey and possibly kSavePasswordKey.
const QString kCategorySection = QStringLiteral("分类信息");
const QString kPasswordKey = QStringLiteral("口令");
const QString kCategoryKey = QStringLiteral("所属分类");
const QString kSavePasswordKey = QStringLiteral("保存口令");
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");

// SectionChange::Failed, and any value the switch does not list, falls through to
// UserChange::Failed.
AccountFile::UserChange userChange(SectionChange change) {
    switch (change) {
        case SectionChange::Done:
            return AccountFile::UserChange::Done;
        case SectionChange::Exists:
            return AccountFile::UserChange::NameTaken;
        case SectionChange::Missing:
            return AccountFile::UserChange::UserMissing;
        case SectionChange::ValueDiffers:
            return AccountFile::UserChange::ValueChanged;
        case SectionChange::Failed:
            break;
    }
    return AccountFile::UserChange::Failed;
}

// Whether a user's category is flagged "真", as HasPermission reads each of them, in one pass over
// the text: a backup may hold tens of thousands of users. The names arrive trimmed, and neither of
// the two holds a Latin letter, so they are found by plain comparison.
bool holdsPrivilegedUser(const ini::Document& doc) {
    // Both maps are keyed by the Latin-uppercased name, so "Admin" and "ADMIN" meet; a later
    // insert for the same uppercased name replaces the earlier value.
    QHash<QString, QString> categoryOfUser;
    QHash<QString, QString> flagOfCategory;
    doc.forEachValue([&](const QString& section, const QString& key, const QString& value) {
        if (section == kCategorySection) {
            flagOfCategory.insert(text::latinUpper(key), value);
        } else if (key == kCategoryKey) {
            categoryOfUser.insert(text::latinUpper(section), value);
        }
    });
    // A category absent from the category section yields an empty flag, which is not kTrue, so it
    // counts as unprivileged.
    const auto privileged = [&](const QString& category) {
        return flagOfCategory.value(text::latinUpper(category)) == kTrue;
    };
    // QHash iterators yield values, so this tests each user's category, not the user's name.
    if (std::any_of(categoryOfUser.cbegin(), categoryOfUser.cend(), privileged)) return true;
    // A user without a category has the empty one, which a key line without a name may flag.
    if (!privileged(QString())) return false;
    // Users never seen with a category key fall into the empty category, which was just found
    // privileged; the lookup uppercases the name to match the map's keys.
    QStringList users = doc.sections();
    users.removeOne(kCategorySection);
    return std::any_of(users.cbegin(), users.cend(),
                       [&](const QString& user) { return !categoryOfUser.contains(text::latinUpper(user)); });
}

}  // namespace

AccountFile::AccountFile(ProgramState& state) : state_(state) {}

// defaultValue is handed to the helper unchanged; callers pass kFalse or rely on the declaration's
// default.
QString AccountFile::readValue(const QString& section, const QString& key, const QString& defaultValue) {
    return ReadProtectedIniValue(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, section,
                                 key, defaultValue);
}

// Only the exact value kTrue counts; an absent key reads as kFalse, and any other text also means
// not saved.
bool AccountFile::IsPasswordSaved(const QString& user) { return readValue(user, kSavePasswordKey, kFalse) == kTrue; }

QString AccountFile::ReadStoredPasswordDigest(const QString& user) { return readValue(user, kPasswordKey); }

void AccountFile::LoadCategoryNames() {
    Globals& globals = state_.globals();
    ReadProtectedIniKeys(globals.AccountFilePath, state_.deployment().accountFilePassword, kCategorySection,
                         globals.CategoryNames);
}

// Cleared first so repeated loads do not accumulate. removeOne drops only the first section named
// like the category section, so sections [admin, 分类信息, bob] give 2.
int AccountFile::LoadUserNames() {
    Globals& globals = state_.globals();
    globals.UserNames.clear();
    ReadProtectedIniSections(globals.AccountFilePath, state_.deployment().accountFilePassword, globals.UserNames);
    globals.UserNames.removeOne(kCategorySection);
    return static_cast<int>(globals.UserNames.size());
}

// The lists run in parallel by index; value(i) writes an empty digest, category or flag where a
// list is shorter than its name list. Categories are queued before users.
bool AccountFile::WriteDefaultAccounts(const QStringList& users, const QStringList& digests,
                                       const QStringList& userCategories, const QStringList& categories,
                                       const QStringList& flags) {
    QList<ProtectedIniEntry> entries;
    for (qsizetype i = 0; i < categories.size(); ++i) entries.append({kCategorySection, categories[i], flags.value(i)});
    for (qsizetype i = 0; i < users.size(); ++i) {
        entries.append({users[i], kPasswordKey, digests.value(i)});
        entries.append({users[i], kCategoryKey, userCategories.value(i)});
    }
    // One write: a start cut short leaves no file or the complete accounts, never an administrator
    // without his category.
    return writeProtectedIniValues(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, entries);
}

// Writes the same kTrue/kFalse pair that IsPasswordSaved compares against.
AccountFile::UserChange AccountFile::WriteRememberPasswordFlag(const QString& user, bool ticked) {
    return userChange(writeProtectedIniValueOfSection(state_.globals().AccountFilePath,
                                                      state_.deployment().accountFilePassword, user, kSavePasswordKey,
                                                      ticked ? kTrue : kFalse));
}

// oldDigest, when given, is passed on to the write helper, whose ValueDiffers result comes back
// here as ValueChanged.
AccountFile::UserChange AccountFile::SetCurrentUserPasswordDigest(const QString& user, const QString& digest,
                                                                  const std::optional<QString>& oldDigest) {
    return userChange(writeProtectedIniValueOfSection(state_.globals().AccountFilePath,
                                                      state_.deployment().accountFilePassword, user, kPasswordKey,
                                                      digest, oldDigest));
}

// Unlike addUser, this reports only success as a bool and goes through the plain multi-value
// write, not the section-adding helper that can answer NameTaken.
bool AccountFile::StoreNewUser(const QString& name, const QString& digest, const QString& category) {
    return writeProtectedIniValues(state_.globals().AccountFilePath, state_.deployment().accountFilePassword,
                                   {{name, kPasswordKey, digest}, {name, kCategoryKey, category}});
}

bool AccountFile::DeleteUserSection(const QString& name) {
    return DeleteProtectedIniSection(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, name);
}

AccountFile::UserChange AccountFile::addUser(const QString& name, const QString& digest, const QString& category) {
    return userChange(addProtectedIniSection(state_.globals().AccountFilePath, state_.deployment().accountFilePassword,
                                             name, {{kPasswordKey, digest}, {kCategoryKey, category}}));
}

AccountFile::UserChange AccountFile::removeUser(const QString& name) {
    return userChange(
        removeProtectedIniSection(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, name));
}

// When the sections cannot be read, the answer falls back to nameExists on the path. A file that
// is present but unreadable then counts as unreadable, while the outcome for an absent one rests
// on nameExists.
bool AccountFile::cannotBeRead(const QString& defaultAdministrator) {
    QString& file = state_.globals().AccountFilePath;
    QStringList sections;
    if (!ReadProtectedIniSections(file, state_.deployment().accountFilePassword, sections)) return nameExists(file);
    // The first user can never be deleted and his category never changed: when he is the default
    // administrator without digest or category, the file is not what the program writes.
    sections.removeOne(kCategorySection);
    // Only a file whose first user is the default administrator is checked further; an empty file
    // or one starting with another user passes.
    if (sections.isEmpty() || sections.first() != defaultAdministrator) return false;
    return readValue(defaultAdministrator, kPasswordKey).isEmpty() ||
           readValue(defaultAdministrator, kCategoryKey).isEmpty();
}

// An unreadable file reports no user missing, and names are matched by sameUserSection rather than
// by exact text.
bool AccountFile::userMissing(const QString& user) {
    QStringList sections;
    if (!ReadProtectedIniSections(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, sections))
        return false;
    sections.removeOne(kCategorySection);
    return std::none_of(sections.cbegin(), sections.cend(),
                        [&user](const QString& section) { return sameUserSection(section, user); });
}

// Leftovers are looked for beside writtenFile of the account path; no password is needed.
bool AccountFile::removeInterruptedWrites() {
    return protectedfile::removeLeftovers(writtenFile(state_.globals().AccountFilePath));
}

// category is set even when permission is refused, so the caller can name it. A user without a
// category reads as the empty category, whose flag key is looked up like any other.
bool HasPermission(ProgramState& state, const QString& user, QString& category) {
    AccountFile accounts(state);
    category = accounts.readValue(user, kCategoryKey);
    return accounts.readValue(kCategorySection, category, kFalse) == kTrue;
}

QString permissionRefusalText(const QString& category) {
    return QStringLiteral("    你所属的分类(级别)是“") + category +
           QStringLiteral("”，无执行此操作的权限，请用默认管理\r\n员或其他有此权限的用户身份重新登录！");
}

bool checkPermissionOrRefuse(ProgramState& state, QWidget* parent) {
    QString category;
    if (HasPermission(state, state.globals().CurrentUser, category)) return true;
    state.services().messageBoxes->show(parent, permissionRefusalText(category), services::MessageIcon::Information,
                                        QString());
    return false;
}

// The size check runs before examine, so an oversized input is never opened.
RestoreOutcome restoreAccountFile(const QString& file, const QString& password, const QByteArray& stored) {
    if (stored.size() > protectedfile::MaximumStoredSize) return RestoreOutcome::TooLarge;
    switch (protectedfile::examine(stored, password)) {
        case protectedfile::StoredKind::Foreign:
            return RestoreOutcome::NotAnAccountFile;
        case protectedfile::StoredKind::DoesNotOpen:
            return RestoreOutcome::DoesNotOpen;
        case protectedfile::StoredKind::Opens:
            break;
    }
    bool privileged = false;
    // The predicate sees the decrypted plain text, records in privileged whether it holds a
    // privileged user, and returns that same answer to replace.
    const bool replaced =
        protectedfile::replace(writtenFile(file), password, stored, [&privileged](const QByteArray& plain) {
            privileged = holdsPrivilegedUser(ini::Document::fromBytes(plain));
            return privileged;
        });
    // Tested before replaced, so plain text without a privileged user reports NoPrivilegedUser
    // rather than WriteFailed.
    if (!privileged) return RestoreOutcome::NoPrivilegedUser;
    return replaced ? RestoreOutcome::Restored : RestoreOutcome::WriteFailed;
}

// User sections compare by the ini layer's own name rule, the one the file uses for sections.
bool sameUserSection(const QString& a, const QString& b) { return ini::sameName(a, b); }

}  // namespace orvane::core
