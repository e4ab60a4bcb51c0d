/*
 * Builds a small modal window with address and name boxes, an OK button and a close button; the
 * layout passed in supplies its object names and title. OK checks the two lines, hands them to the
 * Store callback, and closes only when storing succeeds. From construction until close, the main
 * window's drag-anywhere setting is switched off, and closeEvent puts back the saved value.
 */
#include "sites/AddSiteWindow.h"

#include "mainwindow/MainWindow.h"
#include "panelparts/SiteLines.h"
#include "program/ProgramState.h"
#include "ui/GraphicButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace orvane::web {

namespace {

ui::TransparentLabel* label(QWidget* parent, const QString& name, const QString& text, QRect place) {
    auto* l = ui::addTransparentLabel(parent, name, text, place);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLineEdit* edit(QWidget* parent, const QString& name, QRect place) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(place);
    e->setTextMargins(1, 0, 1, 0);
    // Zero padding together with one-pixel text margins fits the text inside the 18-pixel-high
    // boxes.
    e->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #7FA7C2; background: white; padding: 0px; }"));
    return e;
}

}  // namespace

AddSiteWindow::AddSiteWindow(core::MainWindow& mainWindow, const AddSiteLayout& layout, Store store)
    : ui::SkinnedWindow(&mainWindow), mainWindow_(mainWindow), store_(std::move(store)) {
    setObjectName(QString::fromUtf8(layout.windowName));
    setWindowTitle(QString::fromUtf8(layout.title));
    setAttribute(Qt::WA_DeleteOnClose);
    // ApplicationModal blocks input to every other window of the program until this one closes.
    setWindowModality(Qt::ApplicationModal);
    setBackgroundPicture(QStringLiteral(":/pictures/addsite.svg"), QSize(270, 74));
    QFont font = this->font();
    font.setPixelSize(12);
    // The labels, boxes and buttons made below inherit this 12-pixel font from the window.
    setFont(font);

    auto* title =
        label(this, QStringLiteral("透明标签45"), QString::fromUtf8(layout.title), {8, 3, layout.titleWidth, 20});
    title->setTextColor(Qt::white);
    label(this, QStringLiteral("透明标签44"), QStringLiteral("网址："), {8, 32, 36, 16});
    address_ = edit(this, QStringLiteral("网址编辑框"), {48, 30, 144, 18});
    label(this, QStringLiteral("透明标签43"), QStringLiteral("名称："), {8, 54, 36, 16});
    name_ = edit(this, QStringLiteral("名称编辑框"), {48, 51, 144, 18});

    auto* ok = new ui::GraphicButton(this);
    ok->setObjectName(QString::fromUtf8(layout.okButton));
    ok->setPicture(QStringLiteral(":/pictures/smallbutton.svg"));
    ok->setText(QStringLiteral("确定"));
    ok->setGeometry(208, 37, 48, 24);
    connect(ok, &QAbstractButton::clicked, this, &AddSiteWindow::AddSiteOkButtonClick);

    auto* close = new ui::GraphicButton(this);
    close->setObjectName(QString::fromUtf8(layout.closeButton));
    close->setPicture(QStringLiteral(":/pictures/close.svg"));
    close->setGeometry(240, 3, 19, 19);
    connect(close, &QAbstractButton::clicked, this, &AddSiteWindow::AddSiteCloseButtonClick);

    // It runs from the constructor, so the drag setting is saved and turned off before the window
    // can be shown.
    AddSiteWindowCreated();
}

void AddSiteWindow::AddSiteWindowCreated() {
    // The value is saved before it is changed, so closeEvent restores what the main window had.
    mainWindowDragged_ = mainWindow_.dragAnywhere();
    mainWindow_.setDragAnywhere(false);
    applyShape();
    resize(270, 74);
}

void AddSiteWindow::open() {
    // Over the main window's upper part, where the eye already is.
    const QRect main = mainWindow_.frameGeometry();
    // Centred horizontally, 120 pixels below the frame's top. For example, a 270-wide window over
    // a frame at x 100 that is 800 wide lands at x 365.
    move(main.x() + (main.width() - width()) / 2, main.y() + 120);
    show();
    raise();
    activateWindow();
    address_->setFocus();
}

void AddSiteWindow::AddSiteOkButtonClick() {
    services::MessageBoxes& boxes = *mainWindow_.state().services().messageBoxes;
    // When acceptSiteLines refuses, the window stays open with the text as typed.
    if (!panelparts::acceptSiteLines(boxes, this, address_->text(), name_->text())) return;
    // An empty Store skips storing and the window simply closes. A Store that fails shows the
    // message and keeps the window open for another try.
    if (store_ && !store_(name_->text(), address_->text())) {
        boxes.show(this, AddSiteFailedText, services::MessageIcon::Information, QStringLiteral("错误"));
        return;
    }
    close();
}

void AddSiteWindow::AddSiteCloseButtonClick() { close(); }

void AddSiteWindow::closeEvent(QCloseEvent* event) {
    // However the window goes, the main window drags as it did before.
    mainWindow_.setDragAnywhere(mainWindowDragged_);
    ui::SkinnedWindow::closeEvent(event);
}

void AddSiteWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        AddSiteCloseButtonClick();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter adds the site once both boxes hold it; until then it leads to the box still empty,
        // so that an Enter typed after the address does not store a site without a name.
        for (QLineEdit* box : {address_, name_}) {
            if (box->text().trimmed().isEmpty()) {
                box->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // Both boxes hold text at this point, so Enter acts like OK.
        AddSiteOkButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

}  // namespace orvane::web
