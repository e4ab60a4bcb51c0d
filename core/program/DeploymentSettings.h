#pragma once

#include <QString>

namespace orvane::core {

// Values an installation configures rather than the program's logic: the account file's
// password, the digests of the two accounts written on first start and the update server. They come from
// "orvane.conf" beside the executable; the defaults shipped in the program's resources apply
// where that file or a key is missing.
struct DeploymentSettings {
    QString accountFilePassword;
    QString defaultAdministratorDigest;
    QString defaultUserDigest;
    // The update server ("http://host[:port]") and the base64 Ed25519 key its programs are signed with.
    QString updateServer;
    QString updatePublicKey;

    static DeploymentSettings load(const QString& programFolder);
    // The defaults the program ships with, whatever the installation's file says.
    static DeploymentSettings shipped();
};

// A key of "orvane.conf". Each is declared once here; its default is the shipped file's value.
struct DeploymentKey {
    const char* section;
    const char* key;
};

namespace deployment {
inline constexpr DeploymentKey AccountFilePassword{"Account", "FilePassword"};
inline constexpr DeploymentKey AdministratorDigest{"Account", "AdministratorDigest"};
inline constexpr DeploymentKey UserDigest{"Account", "UserDigest"};
inline constexpr DeploymentKey UpdateServer{"Update", "ServerAddress"};
inline constexpr DeploymentKey UpdatePublicKey{"Update", "PublicKey"};
// The feedback mail's account (server, port, login, password, sender address) and recipient.
inline constexpr DeploymentKey MailServer{"Mail", "Server"};
inline constexpr DeploymentKey MailPort{"Mail", "Port"};
inline constexpr DeploymentKey MailLogin{"Mail", "Login"};
inline constexpr DeploymentKey MailPassword{"Mail", "Password"};
inline constexpr DeploymentKey MailAddress{"Mail", "Address"};
inline constexpr DeploymentKey MailRecipient{"Mail", "Recipient"};
// The page the online-music window plays.
inline constexpr DeploymentKey MusicPlayerPage{"Music", "PlayerPage"};
}  // namespace deployment

// One value of "orvane.conf" in the program folder, or its shipped default when the file or the
// key is missing.
QString deploymentValue(const QString& programFolder, DeploymentKey key);

}  // namespace orvane::core
