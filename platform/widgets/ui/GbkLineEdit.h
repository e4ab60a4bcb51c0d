#pragma once

#include <QLineEdit>
#include <functional>

namespace orvane::ui {

// An edit box whose text goes through GBK: typing or pasting a character GBK cannot hold is
// refused, and its limit counts GBK bytes, as the program's edit boxes do. Typing that does not
// fit is refused (text and cursor stay); a paste or insert brings in only what fits. Optionally
// selects its whole text when it gets the focus.
class GbkLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit GbkLineEdit(QWidget* parent = nullptr);
    // Lowering the limit cuts the text to it.
    void setMaxGbkBytes(int bytes);
    int maxGbkBytes() const { return maxBytes_; }
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
    // A value from the program: kept whole even beyond the limit and shown from its start. Typing
    // may then shorten it, never lengthen it.
    void setWholeText(const QString& text);

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    friend class GbkValidator;
    // How many GBK bytes may replace the selection.
    qsizetype room() const;
    int maxBytes_ = 0;  // 0: no limit
    bool selectAllOnFocus_ = false;
    bool settingWhole_ = false;
};

// The longest beginning of the text that takes at most maxBytes in GBK, never splitting a
// surrogate pair.
QString gbkPrefix(const QString& text, qsizetype maxBytes);

// Runs a routine whenever the widget gets the keyboard focus (the program's got-focus events).
void onFocus(QWidget* widget, std::function<void()> handler);

}  // namespace orvane::ui
