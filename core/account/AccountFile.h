#pragma once

#include <QString>
#include <QStringList>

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
    void WriteDefaultAccounts(const QStringList& users, const QStringList& digests, const QStringList& userCategories,
                              const QStringList& categories, const QStringList& flags);
    void WriteRememberPasswordFlag(const QString& user, bool ticked);
    void SetCurrentUserPasswordDigest(const QString& user, const QString& digest);
    void StoreNewUser(const QString& name, const QString& digest, const QString& category);
    void DeleteUserSection(const QString& name);

    // The raw read the permission test uses.
    QString readValue(const QString& section, const QString& key, const QString& defaultValue = {});

private:
    ProgramState& state_;
};

// True when the user's category is flagged "真"; hands the category back.
bool HasPermission(ProgramState& state, const QString& user, QString& category);

// The refusal message for a category without the right.
QString permissionRefusalText(const QString& category);

// Asks HasPermission for the current user and, when refused, shows the refusal message.
bool checkPermissionOrRefuse(ProgramState& state, QWidget* parent);

}  // namespace orvane::core
