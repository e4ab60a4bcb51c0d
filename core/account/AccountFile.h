#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace orvane::core {

class ProgramState;

// The account data as the rest of the program sees it: thin wrappers over the protected INI
// operations on the state's AccountFilePath with the configured password.
class AccountFile {
public:
    explicit AccountFile(ProgramState& state);

    bool IsPasswordSaved(const QString& user);
    QString ReadStoredPasswordDigest(const QString& user);
    void LoadCategoryNames();
    int LoadUserNames();
    // The writes report whether they reached the file.
    bool WriteDefaultAccounts(const QStringList& users, const QStringList& digests, const QStringList& userCategories,
                              const QStringList& categories, const QStringList& flags);
    bool StoreNewUser(const QString& name, const QString& digest, const QString& category);
    bool DeleteUserSection(const QString& name);
    // The changes of users, told apart from a change another running copy of the program made
    // first: a user is added only when the file holds no user of that name in any Latin case, a
    // delete says when the user is gone already, and a user's own values are written only while
    // his section is there (a deleted user never comes back through them), each checked and
    // written under the file's lock.
    enum class UserChange { Done, NameTaken, UserMissing, ValueChanged, Failed };
    UserChange WriteRememberPasswordFlag(const QString& user, bool ticked);
    // With oldDigest, only while the file still holds that digest (ValueChanged otherwise).
    UserChange SetCurrentUserPasswordDigest(const QString& user, const QString& digest,
                                            const std::optional<QString>& oldDigest = std::nullopt);
    UserChange addUser(const QString& name, const QString& digest, const QString& category);
    UserChange removeUser(const QString& name);

    // True when the file exists but cannot be used: it cannot be opened (damaged, foreign, another
    // password, zero bytes), or its first user is the default administrator without his digest or
    // category. Such a file is reported, never replaced.
    bool cannotBeRead(const QString& defaultAdministrator);
    // Removes what writes cut short by the end of their process left beside the file.
    bool removeInterruptedWrites();

    // True when the file opens and holds no user of that name (another running copy of the program
    // deleted him); false when he is there or the file cannot be read.
    bool userMissing(const QString& user);

    // The raw read the permission test uses.
    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {});

private:
    ProgramState& state_;
};

// True when the user's category is flagged "真"; hands the category back.
bool HasPermission(ProgramState& state, const QString& user, QString& category);

// The refusal message for a category without the right.
QString permissionRefusalText(const QString& category);

// The message for a user whom another running copy of the program deleted meanwhile: what could
// not be done, and why.
inline QString UserGoneText(const QString& name, const QString& refused) {
    return QStringLiteral("用户“") + name + QStringLiteral("”已经不存在，") + refused + QStringLiteral("！");
}

// Asks HasPermission for the current user and, when refused, shows the refusal message.
bool checkPermissionOrRefuse(ProgramState& state, QWidget* parent);

// Puts the stored bytes of an account file (a backup) in the file's place as they are, under the
// file's lock like every other write. Only bytes that open with the password and hold a user with
// the right are taken, so that a restore never locks every administrator out; the outcome names
// why anything else was refused, or that the file could not be replaced (its mode allows no
// writing, say).
enum class RestoreOutcome { Restored, TooLarge, NotAnAccountFile, DoesNotOpen, NoPrivilegedUser, WriteFailed };
RestoreOutcome restoreAccountFile(const QString& file, const QString& password, const QByteArray& stored);

// Whether two user names name one section of the account file, which finds sections without
// regard to the case of Latin letters.
bool sameUserSection(const QString& a, const QString& b);

}  // namespace orvane::core
