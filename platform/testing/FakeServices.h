#pragma once

#include "services/Services.h"

#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

// Test doubles of the platform services: each records what it was asked and answers as the
// test scripts it.
namespace orvane::testing {

struct ShownMessage {
    QString text;
    services::MessageStyle style;
    QString title;
    QPointer<QWidget> parent;  // the window the box was shown for
};

class FakeMessageBoxes : public services::MessageBoxes {
public:
    services::MessageAnswer show(QWidget* parent, const QString& text, services::MessageStyle style,
                                 const QString& title) override;
    // Answers for the next boxes, in order; without one a box answers OK.
    void setNextAnswer(services::MessageAnswer answer) { answers_.push_back(answer); }
    // Runs while the next box is "open" (for boxes shown inside a modal flow).
    void setOnShow(std::function<void(const ShownMessage&)> callback) { onShow_ = std::move(callback); }
    QList<ShownMessage> shown;

private:
    std::deque<services::MessageAnswer> answers_;
    std::function<void(const ShownMessage&)> onShow_;
};

class FakeProgramEnd : public services::ProgramEnd {
public:
    void end(int exitCode) override {
        ++ends;
        lastExitCode = exitCode;
    }
    int ends = 0;
    int lastExitCode = -1;
};

struct OpenedPath {
    QString path;
    QString workingFolder;
};

struct StartedProgram {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

class FakeShell : public services::Shell {
public:
    bool openUrl(const QString& url) override;
    bool openPath(const QString& path, const QString& workingFolder) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
    QStringList openedUrls;
    QList<OpenedPath> openedPaths;
    QList<StartedProgram> startedPrograms;
    bool answer = true;
};

struct HotkeyRegistration {
    int identifier = 0;
    QKeyCombination combination;
};

class FakeHotkeys : public services::Hotkeys {
public:
    int registerHotkey(QKeyCombination combination) override;
    bool unregisterHotkey(int identifier) override;
    void setActivationHandler(std::function<void(int)> handler) override { handler_ = std::move(handler); }
    // Simulates the user pressing a registered hotkey.
    void press(int identifier) {
        if (handler_) handler_(identifier);
    }
    // Registrations still in force, and every unregistered identifier in order.
    QList<HotkeyRegistration> active;
    QList<int> unregistered;
    // When set, registrations are refused (identifier 0).
    bool refuse = false;
    // Keys whose registrations are refused, as keys another program holds.
    QList<Qt::Key> refusedKeys;

private:
    int nextId_ = 1;
    std::function<void(int)> handler_;
};

class FakeDesktop : public services::Desktop {
public:
    int screenWidth() const override { return width; }
    int screenHeight() const override { return height; }
    QRect availableArea() const override { return area.isNull() ? QRect(0, 0, width, height) : area; }
    QPoint cursorPosition() const override { return cursor; }
    // The time a test set; never the machine's. A cleared clock ends the test program at once.
    QDateTime now() const override;
    QString desktopFolder() const override { return desktop; }
    int width = 1024;
    int height = 768;
    QRect area;  // the work area; the whole screen unless a test gives one
    QPoint cursor{-1000, -1000};
    // A fixed moment (a Monday morning) until a test sets its own.
    QDateTime clock{QDate(2026, 1, 5), QTime(10, 0, 0)};
    QString desktop;  // none unless a test gives one
};

class FakeFolderDialog : public services::FolderDialog {
public:
    QString browseForFolder(QWidget* parent, const QString& title) override;
    void setNextFolder(const QString& folder) { next_.push_back(folder); }
    QStringList titles;

private:
    std::deque<QString> next_;
};

struct FileDialogCall {
    bool save = false;  // the save dialog, else the open dialog
    QString title;
    QString folder;
    QString filter;
};

class FakeFileDialogs : public services::FileDialogs {
public:
    QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override;
    // Answers for the next dialogs, in order; without one a dialog is cancelled (empty text).
    void setNextFileName(const QString& fileName) { next_.push_back(fileName); }
    QList<FileDialogCall> calls;

private:
    QString answer(bool save, const QString& title, const QString& folder, const QString& filter);
    std::deque<QString> next_;
};

class FakeMail : public services::Mail {
public:
    services::MailResult send(const services::MailAccount& account, const services::MailMessage& message) override;
    // The answer of the next sends; without one a mail is accepted.
    void setNextResult(services::MailResult result) { results_.push_back(std::move(result)); }
    void shutDown() override { ++shutDowns; }
    int shutDowns = 0;
    QList<services::MailAccount> accounts;
    QList<services::MailMessage> sent;

private:
    std::deque<services::MailResult> results_;
};

class FakePower : public services::Power {
public:
    // Records the request and answers on the next turn of the event loop, as the system would.
    void request(services::PowerAction action, QObject* context, services::PowerDone done) override;
    // Every request in order, by name ("PowerOff", "Reboot", "Suspend", "LogOff").
    QStringList calls;
    services::PowerOutcome answer = services::PowerOutcome::Accepted;
};

class FakeTray : public services::Tray {
public:
    bool available() const override { return hasTray; }
    void show(const QString& picture, const QString& tip, std::function<void(int)> notify) override;
    void hide() override { shown = false; }
    // Simulates the user acting on the icon (a TrayNotification kind).
    void notify(int kind) {
        if (notify_) notify_(kind);
    }
    bool hasTray = true;
    bool shown = false;
    QString picture;
    QString tip;

private:
    std::function<void(int)> notify_;
};

class FakeSound : public services::Sound {
public:
    void play(const QString& file) override { played.append(file); }
    QString unavailable() override { return unavailableText; }
    QStringList played;
    QString unavailableText;  // empty: sounds can be played
};

struct ToolRun {
    QString commandLine;
    std::optional<int> showMode;
};

class FakeSystemTools : public services::SystemTools {
public:
    services::ToolStart run(const QString& commandLine, std::optional<int> showMode) override {
        runs.append({commandLine, showMode});
        return services::ToolStart::Started;
    }
    QList<ToolRun> runs;
};

// A full set of fakes, with typed pointers to each for the test to script and inspect.
struct FakeServices {
    FakeMessageBoxes* messageBoxes = nullptr;
    FakeProgramEnd* programEnd = nullptr;
    FakeShell* shell = nullptr;
    FakeHotkeys* hotkeys = nullptr;
    FakeDesktop* desktop = nullptr;
    FakeFolderDialog* folderDialog = nullptr;
    FakeFileDialogs* fileDialogs = nullptr;
    FakeMail* mail = nullptr;
    FakePower* power = nullptr;
    FakeTray* tray = nullptr;
    FakeSound* sound = nullptr;
    FakeSystemTools* systemTools = nullptr;

    // Builds the services; the pointers above stay valid while the returned Services live.
    services::Services make();
};

}  // namespace orvane::testing
