/*
 * Builds the parts that the records window and the add window share: the 15 edit boxes with their
 * captions, tab order and limits, and the small message boxes with their keys. Reading and setting
 * a box goes by its object name, so both forms must name their boxes as buildEditUnits does. A
 * question box gets a QuestionGuard. The guard is an application-wide event filter that lives as
 * the box's child, fences input until the box is hidden, and then removes and deletes itself.
 */
#include "records/RecordsForm.h"

#include "records/BusinessStore.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/SkinnedWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

namespace orvane::desk::form {

namespace {

// Numbers-only boxes refuse typed keys other than digits; text set by the program or pasted
// passes, as the platform's number-only edit style does.
class DigitKeysOnly : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event, so the box never sees a refused key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool printable = !text.isEmpty() && text.at(0).isPrint();
            // With Ctrl or Alt held the key passes, so Ctrl+V and other shortcuts still work; keys
            // such as Backspace carry no printable text and pass too.
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (printable && !shortcut) {
                for (const QChar c : text) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
                }
            }
        }
        // Text committed by an input method is checked the same way, as it arrives without a key
        // press.
        if (event->type() == QEvent::InputMethod) {
            const auto* im = static_cast<QInputMethodEvent*>(event);
            for (const QChar c : im->commitString()) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// The keys of a box's buttons, as on the platform's own boxes: Enter presses the focused button,
// Escape the close button.
class BoxKeys : public QObject {
public:
    BoxKeys(QObject* parent, QAbstractButton* close) : QObject(parent), close_(close) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The filter is only installed on the box's buttons, so watched is always a
                // button.
                static_cast<QAbstractButton*>(watched)->click();
                return true;
            }
            if (key == Qt::Key_Escape) {
                close_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* close_;
};

bool belongsTo(const QWidget* widget, const QWidget* window) {
    for (; widget; widget = widget->parentWidget()) {
        if (widget == window) return true;
    }
    return false;
}

// Keeps a question's window from taking what the question is about while it is up; see
// askQuestion. Ends itself when the box hides.
class QuestionGuard : public QObject {
public:
    explicit QuestionGuard(const MessageBox& question)
        : QObject(question.box), question_(question), before_(question.box->window()->focusWidget()) {
        // An application filter sees the events of every object before they arrive, so clicks into
        // any widget can be stopped.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A spontaneous hide is the window's going out of sight (minimised): the question stays.
        if (watched == question_.box && event->type() == QEvent::Hide && !event->spontaneous()) {
            giveTheKeyboardBack();
            deleteLater();
            QCoreApplication::instance()->removeEventFilter(this);
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets inside the question's window, or in windows whose parent chain leads to it,
        // are dealt with; everything else passes.
        if (!widget || !belongsTo(widget, question_.box->window())) return false;
        // A click gives the keyboard to what it lands on before any filter sees the click.
        if (event->type() == QEvent::FocusIn && widget->window() == question_.box->window() &&
            !question_.box->isAncestorOf(widget)) {
            question_.ok->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (!isInput(event->type())) return false;
        // Any input to a widget outside the box is swallowed; inside it, only the keys that move
        // the keyboard are handled.
        if (!question_.box->isAncestorOf(widget)) return true;
        if (event->type() == QEvent::KeyPress) return keepKeyboard(static_cast<QKeyEvent*>(event)->key());
        return false;
    }

private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                return true;
            default:
                return false;
        }
    }

    // The keys that move the keyboard move it between the box's two buttons only.
    bool keepKeyboard(int key) {
        switch (key) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                (question_.ok->hasFocus() ? static_cast<QWidget*>(question_.close) : question_.ok)
                    ->setFocus(Qt::TabFocusReason);
                return true;
            default:
                return false;
        }
    }

    // Unless the answer gave the keyboard to something else (the box that tells the outcome).
    void giveTheKeyboardBack() {
        QWidget* now = question_.box->window()->focusWidget();
        // After a delete, the result box already holds the keyboard when the question hides, so
        // now lies outside the box and before_ is left alone.
        if (before_ && before_->isVisible() && (!now || question_.box->isAncestorOf(now))) before_->setFocus();
    }

    MessageBox question_;
    QPointer<QWidget> before_;
};

const char* const TypeItems[] = {"家人", "朋友",   "同学",   "同事", "政府",   "军警",   "检疫海关", "医院",  "学校",
                                 "银行", "生产商", "进出口", "外商", "批发商", "零售商", "货运",     "维修商"};

struct UnitPlace {
    QRect box;
    int captionLeft;
};

// The change form's type is a plain box that shows the eight Latin letters its limit takes, even
// eight of the widest; the name and the duty of its row give it the room.
const std::pair<int, UnitPlace> ChangeFormRow[] = {
    {1, {{44, 43, 62, 16}, 4}},
    {2, {{148, 43, 62, 16}, 110}},
    {3, {{250, 41, 106, 20}, 212}},
};

// Outside the change form's first row, the caption's left follows the box's column: a box at x 284
// or more gets 246, at 164 or more 126, else 4. The 传真 box at 284 thus gets a caption 284 - 2 -
// 246 = 36 wide.
UnitPlace unitPlace(int column, bool changeForm) {
    if (changeForm) {
        for (const auto& [c, place] : ChangeFormRow) {
            if (c == column) return place;
        }
    }
    const QRect box = businessColumns()[column].place;
    return {box, box.x() >= 284 ? 246 : box.x() >= 164 ? 126 : 4};
}

const QString EditStyle = QStringLiteral(
    "QLineEdit, QPlainTextEdit { border: 1px solid #8FB3CB; background: white; padding: 0 2px; font-size: 12px; }"
    "QComboBox { font-size: 12px; padding: 0 2px; }");

}  // namespace

QWidget* buildEditUnits(QWidget* form, bool typeAsCombo, std::function<void()> confirm) {
    form->setStyleSheet(EditStyle);
    QFont font = form->font();
    font.setPixelSize(12);
    form->setFont(font);
    const auto columns = businessColumns();
    std::vector<std::pair<QWidget*, QRect>> units;
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const BusinessColumn& c = columns[i];
        // The change-form places apply only when the type is not a combo, that is, in the records
        // window.
        const UnitPlace place = unitPlace(static_cast<int>(i), !typeAsCombo);
        const QString caption = QString::fromUtf8(c.caption) + QStringLiteral("：");
        auto* captionLabel = ui::addTransparentLabel(
            form, {}, caption, {place.captionLeft, place.box.y(), place.box.x() - 2 - place.captionLeft, 18});
        captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Column 3 is the type; only the add form builds it as a combo.
        if (i == 3 && typeAsCombo) {
            auto* combo = new QComboBox(form);
            combo->setObjectName(QStringLiteral("类型组合框"));
            combo->setEditable(true);
            // Enter confirms the form; it does not add the typed type to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            // The same limit as the change form's type box: what is typed counts GBK bytes.
            auto* typed = new ui::GbkLineEdit(combo);
            typed->setMaxGbkBytes(c.maxGbkBytes);
            combo->setLineEdit(typed);
            QObject::connect(typed, &QLineEdit::returnPressed, form, confirm);
            for (const char* item : TypeItems) combo->addItem(QString::fromUtf8(item));
            combo->setEditText(QStringLiteral("家人"));
            combo->setGeometry(place.box);
            units.emplace_back(combo, place.box);
            continue;
        }
        // Only 备注, at 81 high, exceeds 20 and becomes the multi-line box; the type's 20-high box
        // stays single-line.
        if (place.box.height() > 20) {
            auto* edit = new ui::PlainTextBox(form);
            edit->setObjectName(QString::fromUtf8(c.recordsEdit));
            edit->setMaxGbkBytes(c.maxGbkBytes);
            edit->setTabChangesFocus(true);
            edit->setGeometry(place.box);
            units.emplace_back(edit, place.box);
            continue;
        }
        auto* edit = new ui::GbkLineEdit(form);
        edit->setObjectName(QString::fromUtf8(c.recordsEdit));
        edit->setMaxGbkBytes(c.maxGbkBytes);
        edit->setGeometry(place.box);
        if (c.digitsOnly) edit->installEventFilter(new DigitKeysOnly(edit));
        QObject::connect(edit, &QLineEdit::returnPressed, form, confirm);
        units.emplace_back(edit, place.box);
    }
    // The table lists the columns in the store's order; the keyboard reads the form row by row.
    std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
        const QPoint p = a.second.center(), q = b.second.center();
        // Rows are ordered by centre y, then by x. 单位名称 (centre 23) comes first, then 姓名, 职务 and
        // 类型, which share centre 50, from left to right.
        return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
    });
    for (std::size_t i = 1; i < units.size(); ++i) QWidget::setTabOrder(units[i - 1].first, units[i].first);
    // units always holds 15 boxes here, one for each of columns 1 to 15; the front one is the
    // top-most after sorting.
    return units.front().first;
}

QString editText(QWidget* form, int column) {
    const BusinessColumn& c = businessColumns()[column];
    // The records window has no combo, so its type falls through to the line box 类型编辑框1.
    if (column == 3) {
        if (auto* combo = form->findChild<QComboBox*>(QStringLiteral("类型组合框"))) return combo->currentText();
    }
    QWidget* w = form->findChild<QWidget*>(QString::fromUtf8(c.recordsEdit));
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    if (auto* text = qobject_cast<ui::PlainTextBox*>(w)) return text->toPlainText();
    return {};
}

void setEditText(QWidget* form, int column, const QString& text) {
    const BusinessColumn& c = businessColumns()[column];
    if (column == 3) {
        if (auto* combo = form->findChild<QComboBox*>(QStringLiteral("类型组合框"))) {
            // The combo path returns before the blocker, so the combo's signals still fire.
            combo->setEditText(text);
            return;
        }
    }
    QWidget* w = form->findChild<QWidget*>(QString::fromUtf8(c.recordsEdit));
    // The box's signals are held back while the program fills it, so textChanged and the like do
    // not fire.
    const QSignalBlocker block(w);
    if (auto* line = qobject_cast<ui::GbkLineEdit*>(w)) line->setWholeText(text);
    if (auto* edit = qobject_cast<ui::PlainTextBox*>(w)) edit->setPlainText(text);
}

MessageBox buildMessageBox(QWidget* parent, const MessageBoxLayout& d) {
    MessageBox m;
    QWidget* box =
        pictureBox(parent, QString::fromUtf8(d.box), QStringLiteral(":/pictures/box.svg"), {400, 0, 270, 74});
    m.box = box;
    auto* title =
        ui::addTransparentLabel(box, QString::fromUtf8(d.titleLabel), QString::fromUtf8(d.title), {8, 3, 120, 18});
    title->setTextColor(Qt::white);
    int textLeft = 16;
    if (d.warning) {
        pictureBox(box, {}, QStringLiteral(":/pictures/desk/warning.svg"), {14, 33, 28, 28}, false);
        // With the warning picture the text starts to the right of it, leaving 192 - 52 = 140
        // pixels instead of 176.
        textLeft = 52;
    }
    m.text = ui::addTransparentLabel(box, QString::fromUtf8(d.textLabel), {}, {textLeft, 32, 192 - textLeft, 34});
    m.text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m.ok = button(box, QString::fromUtf8(d.okButton), QStringLiteral(":/pictures/smallbutton.svg"), {208, 37, 48, 24},
                  QStringLiteral("确定"));
    m.close = button(box, QString::fromUtf8(d.closeButton), QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    // Each button gets its own filter, owned by that button, with close as the Escape target.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(m.ok), static_cast<QAbstractButton*>(m.close)})
        b->installEventFilter(new BoxKeys(b, m.close));
    return m;
}

void showMessageBox(const MessageBox& box, int left, int top) {
    box.box->move(left, top);
    // raise puts the box above its siblings; the window is then brought forward and activated
    // before the focus is set.
    box.box->show();
    box.box->raise();
    QWidget* window = box.box->window();
    window->raise();
    window->activateWindow();
    box.ok->setFocus();
}

void askQuestion(const MessageBox& box, int left, int top) {
    // A box that is already showing keeps its one guard; asking again only moves it and refocuses
    // it.
    if (box.box->isHidden()) box.box->installEventFilter(new QuestionGuard(box));
    showMessageBox(box, left, top);
}

}  // namespace orvane::desk::form
