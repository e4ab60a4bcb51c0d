#pragma once

#include "services/MessageBoxes.h"
#include "users/UserWindow.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace orvane::core {

// Asks, before the account file is first written, for the initial passwords of the default
// accounts whose digest is still the shipped one: nobody knows those, so an account written with
// one could never be used. Each password is typed twice into boxes that take what the login
// window's takes.
class InitialPasswordsWindow : public UserWindow {
    Q_OBJECT
public:
    InitialPasswordsWindow(ProgramState& state, const QStringList& accounts);

    // Runs the window modally: the digests of the passwords chosen, one per account in order, or
    // nothing when the user cancelled.
    static std::optional<QStringList> ask(ProgramState& state, const QStringList& accounts);

    void InitialPasswordsWindowCreated();
    void InitialPasswordsOkButtonClick();
    void InitialPasswordsCancelButtonClick();

protected:
    void created() override { InitialPasswordsWindowCreated(); }

private:
    struct AccountBoxes {
        QString account;
        ui::GbkLineEdit* password = nullptr;
        ui::GbkLineEdit* confirm = nullptr;
    };
    void refuse(const QString& text, services::MessageStyle style, ui::GbkLineEdit* focus);

    QList<AccountBoxes> boxes_;
    ui::GraphicButton* okButton_ = nullptr;
    ui::GraphicButton* cancelButton_ = nullptr;
    // Where the OK button leaves the digests: the caller's, as the window deletes itself.
    std::optional<QStringList>* answer_ = nullptr;
};

}  // namespace orvane::core
