/*
 * Builds a hidden feedback panel: a suggestion box, e-mail and name fields outlined by one-pixel
 * frame lines, a submit button, and a result box that lies over the form. The main menu's feedback
 * button shows the panel and disables the main menu button until the panel is closed. Submitting
 * builds one mail from the fields and the deployment settings, then sends it on a QThread; inputs
 * stay disabled until the user closes the result box that sent() fills in. worker_ is shared by
 * submit, the thread's finished handler and the destructor: non-null means a send is in flight.
 */
#include "feedback/FeedbackPanel.h"

#include "mainwindow/MainWindow.h"
#include "panelparts/FormUnits.h"
#include "program/DeploymentSettings.h"
#include "program/ProgramState.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/WhiteBoxes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <memory>

namespace orvane::web {

namespace {

// One static label of the form: its object name, its UTF-8 text and its geometry inside content_.
struct LabelRow {
    const char* name;
    const char* text;
    QRect place;
};

// The row count must equal the size of labels_, which the static_assert in the constructor checks.
const LabelRow Labels[] = {
    {"透明标签36", "请填写您的意见或建议：", {8, 8, 136, 16}},
    {"透明标签37", "提交人邮箱：", {8, 274, 72, 16}},
    {"透明标签38", "提交人姓名：", {8, 314, 72, 16}},
};

// One-pixel lines that outline the three edit boxes. The first four, at x 80 and 192 and y 312 and
// 331, surround name_ at (81, 312, 111, 20), whose last row is 312 + 20 - 1 = 331.
const desk::form::FrameLine BoxFrames[] = {
    {"图片框26", {80, 312, 1, 20}},  {"图片框27", {80, 312, 112, 1}}, {"图片框28", {192, 312, 1, 20}},
    {"图片框29", {80, 331, 112, 1}}, {"图片框30", {80, 272, 1, 20}},  {"图片框31", {80, 272, 261, 1}},
    {"图片框32", {341, 272, 1, 20}}, {"图片框33", {80, 292, 261, 1}}, {"图片框34", {6, 32, 1, 222}},
    {"图片框35", {6, 32, 340, 1}},   {"图片框36", {346, 32, 1, 222}}, {"图片框37", {6, 254, 340, 1}},
};

// Converts a UTF-8 table entry; QStringLiteral cannot take the table's const char* fields.
QString u(const char* text) { return QString::fromUtf8(text); }

// Reads every mail setting from the deployment settings of programFolder. toInt() gives 0 for text
// that is not a number, so "abc", "0" and "-1" all fall back to port 25.
services::MailAccount feedbackAccount(const QString& programFolder) {
    auto value = [&](core::DeploymentKey key) { return core::deploymentValue(programFolder, key); };
    services::MailAccount account;
    account.server = value(core::deployment::MailServer);
    account.port = value(core::deployment::MailPort).toInt();
    if (account.port <= 0) account.port = 25;
    account.login = value(core::deployment::MailLogin);
    account.password = value(core::deployment::MailPassword);
    account.address = value(core::deployment::MailAddress);
    return account;
}

}  // namespace

// The panel is created hidden at (400, 36). ShowFeedbackPanel later moves it to (16, 36).
FeedbackPanel::FeedbackPanel(core::MainWindow& window) : ui::PictureBox(&window), window_(window) {
    setObjectName(QStringLiteral("信息反馈图片框"));
    setPicture(QStringLiteral(":/pictures/panel_framed.svg"));
    setGeometry(400, 36, 358, 444);
    hide();

    auto* title = new ui::TransparentLabel(this);
    title->setObjectName(QStringLiteral("透明标签16"));
    title->setText(QStringLiteral("信息反馈"));
    title->setTextColor(Qt::white);
    title->setGeometry(154, 8, 60, 20);

    close_ = window_.addButton(this, QStringLiteral("信息反馈关闭按钮"), QStringLiteral(":/pictures/close.svg"),
                               {328, 4, 19, 17});
    connect(close_, &QAbstractButton::clicked, this, [this] { FeedbackCloseButtonClick(); });

    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("图片框25"));
    content_->setGeometry(3, 38, 352, 404);
    window_.registerSectionPanel(content_, core::PanelGroup::ClosedWithAppList);

    // Adding a row to Labels also needs labels_ in the header to grow, or this fails to compile.
    static_assert(std::size(Labels) == std::tuple_size_v<decltype(labels_)>);
    for (std::size_t i = 0; i < std::size(Labels); ++i) {
        const LabelRow& l = Labels[i];
        auto* label = new ui::TransparentLabel(content_);
        label->setObjectName(u(l.name));
        label->setText(u(l.text));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(l.place);
        labels_[i] = label;
    }

    // Each edit box sits one pixel inside its BoxFrames outline.
    suggestion_ = new ui::PlainTextBox(content_);
    suggestion_->setObjectName(QStringLiteral("意见或建议编辑框"));
    suggestion_->setGeometry(7, 32, 339, 222);
    ui::makeWhiteBox(suggestion_);
    email_ = new QLineEdit(content_);
    email_->setObjectName(QStringLiteral("意见提交人邮箱编辑框"));
    email_->setGeometry(81, 272, 260, 20);
    ui::makeWhiteBox(email_);
    name_ = new QLineEdit(content_);
    name_->setObjectName(QStringLiteral("意见提交人编辑框"));
    name_->setGeometry(81, 312, 111, 20);
    ui::makeWhiteBox(name_);
    frameLines_ = desk::form::FrameLines(window_, content_, BoxFrames);

    submit_ = window_.addButton(content_, QStringLiteral("提交按钮"), QStringLiteral(":/pictures/smallbutton.svg"),
                                {154, 362, 39, 22});
    submit_->setText(QStringLiteral("提交"));
    QFont font = submit_->font();
    font.setPixelSize(12);
    submit_->setFont(font);
    connect(submit_, &QAbstractButton::clicked, this, [this] { FeedbackSubmitButtonClick(); });

    // The result box covers part of the suggestion box and stays hidden until showResult.
    result_ = new ui::PictureBox(content_);
    result_->setObjectName(QStringLiteral("信息反馈网络检查图片框"));
    result_->setPicture(QStringLiteral(":/pictures/box.svg"));
    result_->setGeometry(40, 160, 270, 74);
    result_->hide();
    auto* resultTitle = new ui::TransparentLabel(result_);
    resultTitle->setObjectName(QStringLiteral("透明标签17"));
    resultTitle->setText(QStringLiteral("信息"));
    resultTitle->setTextColor(Qt::white);
    resultTitle->setGeometry(8, 3, 29, 20);
    message_ = new ui::TransparentLabel(result_);
    message_->setObjectName(QStringLiteral("透明标签18"));
    message_->setGeometry(16, 32, 237, 34);
    resultClose_ = window_.addButton(result_, QStringLiteral("信息反馈网络检查图片框按钮"),
                                     QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    connect(resultClose_, &QAbstractButton::clicked, this, [this] { FeedbackResultCloseButtonClick(); });

    connect(window_.menuButton(core::MenuButton::Feedback), &QAbstractButton::clicked, this,
            [this] { MainMenuFeedbackButtonClick(); });
}

// The boxes come in a fixed order (suggestion, e-mail, name) that the enable, show and hide loops
// rely on.
std::array<QWidget*, 3> FeedbackPanel::editBoxes() const { return {suggestion_, email_, name_}; }

// Blocks until mailer->send returns, however long that takes, because a QThread must not be
// deleted while it runs. It deletes the thread directly because the finished handler, which would
// call deleteLater and clear worker_, has not run yet.
FeedbackPanel::~FeedbackPanel() {
    if (!worker_) return;
    worker_->wait();
    delete worker_;
}

void FeedbackPanel::MainMenuFeedbackButtonClick() { ShowFeedbackPanel(); }

// Hides any result box left from an earlier send. The main menu button stays disabled until
// FeedbackCloseButtonClick or setInputsEnabled(true) enables it again.
void FeedbackPanel::ShowFeedbackPanel() {
    core::MainWindow::showAt(this, 16, 36);
    content_->show();
    for (QWidget* label : labels_) label->show();
    for (QWidget* box : editBoxes()) box->show();
    result_->hide();
    frameLines_.show();
    window_.mainMenuButton()->setEnabled(false);
}

void FeedbackPanel::setInputsEnabled(bool enabled) {
    // What a shown result box holds back until it is closed.
    for (QWidget* box : editBoxes()) box->setEnabled(enabled);
    // Includes the main menu button, so closing the result box enables that button again as well.
    for (QWidget* button : {close_, submit_, window_.mainMenuButton()}) button->setEnabled(enabled);
}

void FeedbackPanel::FeedbackSubmitButtonClick() {
    // A second click while a send is running would overwrite worker_, so it is ignored.
    if (worker_) return;
    // A pasted address often brings the blanks or the line break around it along.
    const QString email = email_->text().trimmed();
    // The name is used as typed, without trimming.
    const QString name = name_->text();
    QString suggestion = suggestion_->toPlainText();
    // Matches the CRLF line ends the body is built with, for example "a\nb" becomes "a\r\nb".
    suggestion.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));

    const QString programFolder = window_.state().folders().programFolder;
    services::MailMessage mail;
    mail.to = core::deploymentValue(programFolder, core::deployment::MailRecipient);
    mail.subject = QStringLiteral("Orvane");
    mail.body = QStringLiteral("Orvane\r\n意见提交人邮箱：") + email + QStringLiteral("\r\n意见提交人：") + name +
                QStringLiteral("\r\n意见或建议：") + suggestion;
    // A reply goes back to the submitter's address. If the field was empty, both values are empty.
    mail.fromName = email;
    mail.replyTo = email;

    // The server may take its time to answer, or never answer: the mail goes on a thread of its
    // own, and the result box says so meanwhile.
    showResult(QStringLiteral("正在提交您的意见或建议，请稍候..."));
    setInputsEnabled(false);
    // Keeps the result box from being closed, which would enable the inputs again, while the mail
    // is still being sent.
    resultClose_->setEnabled(false);
    services::Mail* mailer = window_.state().services().mail.get();
    // The worker thread writes the result and the finished handler reads it. Both lambdas hold the
    // shared_ptr, and finished is emitted only after the lambda returns.
    auto result = std::make_shared<services::MailResult>();
    worker_ = QThread::create(
        [mailer, account = feedbackAccount(programFolder), mail, result] { *result = mailer->send(account, mail); });
    // With this as the context object, the handler runs on the panel's thread. deleteLater avoids
    // deleting the thread inside its own signal. worker_ is cleared before sent() so that
    // sending() is already false.
    connect(worker_, &QThread::finished, this, [this, result] {
        worker_->deleteLater();
        worker_ = nullptr;
        sent(*result);
    });
    // Started only after the connect, so the finished signal cannot be missed.
    worker_->start();
}

void FeedbackPanel::showResult(const QString& text) {
    core::MainWindow::showAt(result_, 40, 160);
    message_->setText(text);
}

// Only the result box's close button is enabled here; the inputs wait until
// FeedbackResultCloseButtonClick. Any failure not listed in the switch, including none at all,
// shows the network message.
void FeedbackPanel::sent(const services::MailResult& result) {
    resultClose_->setEnabled(true);
    if (result.accepted) {
        showResult(QStringLiteral("您的意见或建议已提交，感谢您给我们提出宝贝的意见或建议！"));
        return;
    }
    switch (result.failure) {
        case services::MailFailure::LoginRefused:
            showResult(QStringLiteral("邮件服务器拒绝了登录，请检查反馈邮箱的帐号设置。"));
            break;
        case services::MailFailure::MailRefused:
            showResult(QStringLiteral("邮件服务器拒绝了这封邮件，意见或建议没有提交。"));
            break;
        case services::MailFailure::NoMailModule:
            showResult(QStringLiteral("意见或建议没有提交。"));
            // This case also shows the mail service's own error text in a warning message box.
            window_.state().services().messageBoxes->show(&window_, result.error, services::MessageIcon::Warning,
                                                          QStringLiteral("Orvane"));
            break;
        default:
            showResult(QStringLiteral("连接服务器失败，请检查网络。"));
            break;
    }
}

void FeedbackPanel::FeedbackResultCloseButtonClick() {
    result_->hide();
    setInputsEnabled(true);
}

// Clears all three fields, so the next ShowFeedbackPanel starts with an empty form. worker_ is not
// touched.
void FeedbackPanel::FeedbackCloseButtonClick() {
    hide();
    content_->hide();
    for (QWidget* box : editBoxes()) box->hide();
    suggestion_->clear();
    email_->clear();
    name_->clear();
    window_.mainMenuButton()->setEnabled(true);
}

}  // namespace orvane::web
