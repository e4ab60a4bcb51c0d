/*
 * Implements the recording fakes: each call is appended to a public list. Where a test queued
 * answers, the oldest is taken and removed, with a fixed default once the queue is empty.
 * FakePower alone answers later, through the event loop. make builds every fake, keeps a raw
 * pointer to each, then moves ownership into the returned Services.
 */
#include "testing/FakeServices.h"

#include <QTimer>

namespace orvane::testing {

services::MessageAnswer FakeMessageBoxes::show(QWidget* parent, const QString& text, services::MessageStyle style,
                                               const QString& title) {
    // Recorded before the callback runs, so the callback gets the stored entry and can inspect it.
    shown.append({text, style, title, parent});
    if (onShow_) onShow_(shown.last());
    if (answers_.empty()) return services::MessageAnswer::Ok;
    const services::MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

QDateTime FakeDesktop::now() const {
    if (!clock.isValid()) qFatal("FakeDesktop::now: the fake clock holds no time; a test must set one");
    return clock;
}

bool FakeShell::openUrl(const QString& url) {
    openedUrls.append(url);
    return answer;
}

bool FakeShell::openPath(const QString& path, const QString& workingFolder) {
    openedPaths.append({path, workingFolder});
    return answer;
}

bool FakeShell::startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) {
    startedPrograms.append({program, arguments, workingFolder});
    return answer;
}

int FakeHotkeys::registerHotkey(QKeyCombination combination) {
    // Identifier 0 means refused; refusedKeys matches the key alone, whatever the modifiers.
    if (refuse || refusedKeys.contains(combination.key())) return 0;
    // Identifiers start at 1 and only grow, so one freed by unregisterHotkey is never handed out
    // again.
    const int id = nextId_++;
    active.append({id, combination});
    return id;
}

bool FakeHotkeys::unregisterHotkey(int identifier) {
    // Logged even for an identifier that is not active, in which case the call returns false.
    unregistered.append(identifier);
    for (qsizetype i = 0; i < active.size(); ++i) {
        if (active[i].identifier == identifier) {
            active.removeAt(i);
            return true;
        }
    }
    return false;
}

QString FakeFolderDialog::browseForFolder(QWidget*, const QString& title) {
    titles.append(title);
    // An empty queue means the dialog was cancelled.
    if (next_.empty()) return {};
    QString folder = next_.front();
    next_.pop_front();
    return folder;
}

QString FakeFileDialogs::openFileName(QWidget*, const QString& title, const QString& folder, const QString& filter) {
    return answer(false, title, folder, filter);
}

QString FakeFileDialogs::saveFileName(QWidget*, const QString& title, const QString& folder, const QString& filter) {
    return answer(true, title, folder, filter);
}

QString FakeFileDialogs::answer(bool save, const QString& title, const QString& folder, const QString& filter) {
    calls.append({save, title, folder, filter});
    // Open and save dialogs draw from one queue, so the test must queue names in the order the
    // dialogs appear.
    if (next_.empty()) return {};
    QString fileName = next_.front();
    next_.pop_front();
    return fileName;
}

services::MailResult FakeMail::send(const services::MailAccount& account, const services::MailMessage& message) {
    accounts.append(account);
    sent.append(message);
    // Without a queued result the send succeeds.
    if (results_.empty()) return {true, {}};
    services::MailResult result = results_.front();
    results_.pop_front();
    return result;
}

void FakePower::request(services::PowerAction action, QObject* context, services::PowerDone done) {
    static const char* const names[] = {"PowerOff", "Reboot", "Suspend", "LogOff"};
    // The action's integer value indexes the names.
    calls.append(QString::fromLatin1(names[static_cast<int>(action)]));
    // The outcome is copied now, so changing answer after the request does not alter it. If
    // context is destroyed before the next loop turn, done never runs.
    QTimer::singleShot(0, context, [done = std::move(done), outcome = answer] { done(outcome); });
}

void FakeTray::show(const QString& shownPicture, const QString& shownTip, std::function<void(int)> notify) {
    shown = true;
    picture = shownPicture;
    tip = shownTip;
    // Only the latest notify is kept; FakeTray::notify calls it.
    notify_ = std::move(notify);
}

services::Services FakeServices::make() {
    services::Services s;
    auto m = std::make_unique<FakeMessageBoxes>();
    auto e = std::make_unique<FakeProgramEnd>();
    auto sh = std::make_unique<FakeShell>();
    auto h = std::make_unique<FakeHotkeys>();
    auto d = std::make_unique<FakeDesktop>();
    auto f = std::make_unique<FakeFolderDialog>();
    auto fd = std::make_unique<FakeFileDialogs>();
    // Raw pointers are taken before the fakes move into Services, which owns them from then on.
    messageBoxes = m.get();
    programEnd = e.get();
    shell = sh.get();
    hotkeys = h.get();
    desktop = d.get();
    folderDialog = f.get();
    fileDialogs = fd.get();
    auto st = std::make_unique<FakeSystemTools>();
    systemTools = st.get();
    s.systemTools = std::move(st);
    s.messageBoxes = std::move(m);
    s.programEnd = std::move(e);
    s.shell = std::move(sh);
    s.hotkeys = std::move(h);
    s.desktop = std::move(d);
    s.folderDialog = std::move(f);
    s.fileDialogs = std::move(fd);
    auto mailFake = std::make_unique<FakeMail>();
    mail = mailFake.get();
    s.mail = std::move(mailFake);
    auto pw = std::make_unique<FakePower>();
    auto t = std::make_unique<FakeTray>();
    auto so = std::make_unique<FakeSound>();
    power = pw.get();
    tray = t.get();
    sound = so.get();
    s.power = std::move(pw);
    s.tray = std::move(t);
    s.sound = std::move(so);
    return s;
}

}  // namespace orvane::testing
