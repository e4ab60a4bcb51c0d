#pragma once

#include <QPlainTextEdit>

namespace orvane::ui {

// The program's multi-line text box. A paste or drop that offers no text inserts nothing (some
// clipboard owners offer only formats Qt does not know). With a limit, which counts GBK bytes,
// typing that does not fit is refused and a paste inserts only what fits; a text the program sets
// is kept whole, and typing may then shorten it but never lengthen it.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);
    void setMaxGbkBytes(int bytes) { maxBytes_ = bytes; }
    int maxGbkBytes() const { return maxBytes_; }

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many GBK bytes may replace the selection.
    qsizetype room() const;
    int maxBytes_ = 0;  // 0: no limit
};

}  // namespace orvane::ui
