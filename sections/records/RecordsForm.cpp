#include "records/RecordsForm.h"

#include "records/BusinessStore.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/SkinnedWindow.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace orvane::desk::form {

namespace {

// Numbers-only boxes refuse typed keys other than digits; text set by the program or pasted
// passes, as the platform's number-only edit style does.
class DigitKeysOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            const bool printable = !text.isEmpty() && text.at(0).isPrint();
            const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (printable && !shortcut) {
                for (const QChar c : text) {
                    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
                }
            }
        }
        if (event->type() == QEvent::InputMethod) {
            const auto* im = static_cast<QInputMethodEvent*>(event);
            for (const QChar c : im->commitString()) {
                if (c < QLatin1Char('0') || c > QLatin1Char('9')) return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Enter on a focused button presses it, as on the platform's own buttons.
class PressOnEnter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QAbstractButton*>(watched)->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

const char* const TypeItems[] = {"家人", "朋友",   "同学",   "同事", "政府",   "军警",   "检疫海关", "医院",  "学校",
                                 "银行", "生产商", "进出口", "外商", "批发商", "零售商", "货运",     "维修商"};

const QString EditStyle = QStringLiteral(
    "QLineEdit, QPlainTextEdit { border: 1px solid #8FB3CB; background: white; padding: 0 2px; font-size: 12px; }"
    "QComboBox { font-size: 12px; padding: 0 2px; }");

}  // namespace

void buildEditUnits(QWidget* form, bool typeAsCombo) {
    form->setStyleSheet(EditStyle);
    QFont font = form->font();
    font.setPixelSize(12);
    form->setFont(font);
    const auto columns = businessColumns();
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const BusinessColumn& c = columns[i];
        const QString caption = QString::fromUtf8(c.caption) + QStringLiteral("：");
        const int captionLeft = c.place.x() >= 284 ? 246 : c.place.x() >= 164 ? 126 : 4;
        auto* captionLabel =
            ui::addTransparentLabel(form, {}, caption, {captionLeft, c.place.y(), c.place.x() - 2 - captionLeft, 18});
        captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (i == 3 && typeAsCombo) {
            auto* combo = new QComboBox(form);
            combo->setObjectName(QStringLiteral("类型组合框"));
            combo->setEditable(true);
            // The same limit as the change form's type box: what is typed counts GBK bytes.
            auto* typed = new ui::GbkLineEdit(combo);
            typed->setMaxGbkBytes(c.maxGbkBytes);
            combo->setLineEdit(typed);
            for (const char* item : TypeItems) combo->addItem(QString::fromUtf8(item));
            combo->setEditText(QStringLiteral("家人"));
            combo->setGeometry(c.place);
            continue;
        }
        if (c.place.height() > 20) {
            auto* edit = new ui::PlainTextBox(form);
            edit->setObjectName(QString::fromUtf8(c.recordsEdit));
            edit->setMaxGbkBytes(c.maxGbkBytes);
            edit->setGeometry(c.place);
            continue;
        }
        auto* edit = new ui::GbkLineEdit(form);
        edit->setObjectName(QString::fromUtf8(c.recordsEdit));
        edit->setMaxGbkBytes(c.maxGbkBytes);
        edit->setGeometry(c.place);
        if (c.digitsOnly) edit->installEventFilter(new DigitKeysOnly(edit));
    }
}

QString editText(QWidget* form, int column) {
    const BusinessColumn& c = businessColumns()[column];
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
            combo->setEditText(text);
            return;
        }
    }
    QWidget* w = form->findChild<QWidget*>(QString::fromUtf8(c.recordsEdit));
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
        textLeft = 52;
    }
    m.text = ui::addTransparentLabel(box, QString::fromUtf8(d.textLabel), {}, {textLeft, 32, 192 - textLeft, 34});
    m.text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m.ok = button(box, QString::fromUtf8(d.okButton), QStringLiteral(":/pictures/smallbutton.svg"), {208, 37, 48, 24},
                  QStringLiteral("确定"));
    m.close = button(box, QString::fromUtf8(d.closeButton), QStringLiteral(":/pictures/close.svg"), {240, 3, 19, 19});
    m.ok->installEventFilter(new PressOnEnter(m.ok));
    return m;
}

void showMessageBox(const MessageBox& box, int left, int top) {
    box.box->move(left, top);
    box.box->show();
    box.box->raise();
    QWidget* window = box.box->window();
    window->raise();
    window->activateWindow();
    box.ok->setFocus();
}

}  // namespace orvane::desk::form
