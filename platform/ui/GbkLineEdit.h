#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>
#include <utility>

namespace orvane::ui {

// An edit box whose text goes through GBK: typing or pasting a character GBK cannot hold is
// refused, and its limit counts GBK bytes, as the program's edit boxes do. Optionally selects its
// whole text when it gets the focus.
class GbkLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit GbkLineEdit(QWidget* parent = nullptr);
    void setMaxGbkBytes(int bytes);
    int maxGbkBytes() const { return maxBytes_; }
    void setSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void trimToLimit();
    int maxBytes_ = 0;                                   // 0: no limit
    std::optional<std::pair<QString, int>> beforeEdit_;  // text and cursor while a typed edit runs
    bool selectAllOnFocus_ = false;
};

// Runs a routine whenever the widget gets the keyboard focus (the program's got-focus events).
void onFocus(QWidget* widget, std::function<void()> handler);

}  // namespace orvane::ui
