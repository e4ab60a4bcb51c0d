#include "account/AccountFile.h"

#include "account/ProtectedIni.h"
#include "app/ProgramState.h"
#include "services/MessageBoxes.h"

namespace orvane::core {

namespace {

const QString kCategorySection = QStringLiteral("分类信息");
const QString kPasswordKey = QStringLiteral("口令");
const QString kCategoryKey = QStringLiteral("所属分类");
const QString kSavePasswordKey = QStringLiteral("保存口令");
const QString kTrue = QStringLiteral("真");
const QString kFalse = QStringLiteral("假");

}  // namespace

AccountFile::AccountFile(ProgramState& state) : state_(state) {}

QString AccountFile::readValue(const QString& section, const QString& key, const QString& defaultValue) {
    return ReadProtectedIniValue(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, section,
                                 key, defaultValue);
}

bool AccountFile::IsPasswordSaved(const QString& user) { return readValue(user, kSavePasswordKey, kFalse) == kTrue; }

QString AccountFile::ReadStoredPasswordDigest(const QString& user) { return readValue(user, kPasswordKey); }

void AccountFile::LoadCategoryNames() {
    Globals& globals = state_.globals();
    ReadProtectedIniKeys(globals.AccountFilePath, state_.deployment().accountFilePassword, kCategorySection,
                         globals.CategoryNames);
}

int AccountFile::LoadUserNames() {
    Globals& globals = state_.globals();
    globals.UserNames.clear();
    ReadProtectedIniSections(globals.AccountFilePath, state_.deployment().accountFilePassword, globals.UserNames);
    globals.UserNames.removeOne(kCategorySection);
    return static_cast<int>(globals.UserNames.size());
}

void AccountFile::WriteDefaultAccounts(const QStringList& users, const QStringList& digests,
                                       const QStringList& userCategories, const QStringList& categories,
                                       const QStringList& flags) {
    QString& file = state_.globals().AccountFilePath;
    const QString& password = state_.deployment().accountFilePassword;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        WriteProtectedIniValue(file, password, kCategorySection, categories[i], flags.value(i));
    }
    for (qsizetype i = 0; i < users.size(); ++i) {
        WriteProtectedIniValue(file, password, users[i], kPasswordKey, digests.value(i));
        WriteProtectedIniValue(file, password, users[i], kCategoryKey, userCategories.value(i));
    }
}

void AccountFile::WriteRememberPasswordFlag(const QString& user, bool ticked) {
    WriteProtectedIniValue(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, user,
                           kSavePasswordKey, ticked ? kTrue : kFalse);
}

void AccountFile::SetCurrentUserPasswordDigest(const QString& user, const QString& digest) {
    WriteProtectedIniValue(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, user,
                           kPasswordKey, digest);
}

void AccountFile::StoreNewUser(const QString& name, const QString& digest, const QString& category) {
    QString& file = state_.globals().AccountFilePath;
    const QString& password = state_.deployment().accountFilePassword;
    WriteProtectedIniValue(file, password, name, kPasswordKey, digest);
    WriteProtectedIniValue(file, password, name, kCategoryKey, category);
}

void AccountFile::DeleteUserSection(const QString& name) {
    DeleteProtectedIniSection(state_.globals().AccountFilePath, state_.deployment().accountFilePassword, name);
}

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
    state.services().messageBoxes->show(parent, permissionRefusalText(category), services::MessageStyle::Information,
                                        QString());
    return false;
}

}  // namespace orvane::core
