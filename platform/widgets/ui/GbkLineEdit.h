#pragma once

#include <QLineEdit>
#include <functional>

namespace orvane::ui {

// An edit box whose text goes through GBK: typing or pasting a character GBK cannot hold is
// refused, and its limit counts GBK bytes, as the program's edit boxes do, besides the character
// limit every line edit has (maxLength). Typing that does not fit is refused (text and cursor
// stay); a paste or drop that does not fit whole is refused with a notice, and the box keeps what it
// had. Optionally selects its whole text when it gets the focus.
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
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class GbkValidator;
    // How many GBK bytes may replace the selection.
    qsizetype room() const;
    // Whether the text can replace the selection whole; tells the user when it cannot.
    bool takesWhole(const QString& text);
    void pasteWhole();
    int maxBytes_ = 0;  // 0: no limit
    bool selectAllOnFocus_ = false;
    bool settingWhole_ = false;
};

// What a box says when a paste or drop does not fit it whole.
inline const QString PasteTooLongNotice = QStringLiteral("粘贴的内容太长，超出了长度限制！");

// Shows that notice at the box's cursor, as a tool tip.
void tellPasteTooLong(QWidget* box, QRect cursor);

// The longest beginning of the text that takes at most maxBytes in GBK, never splitting a
// surrogate pair.
QString gbkPrefix(const QString& text, qsizetype maxBytes);

// Runs a routine whenever the widget gets the keyboard focus (the program's got-focus events).
void onFocus(QWidget* widget, std::function<void()> handler);

}  // namespace orvane::ui
