#pragma once

#include <QPlainTextEdit>
#include <QStringView>
#include <vector>

namespace orvane::ui {

// The program's multi-line text box. A paste or drop that offers no text inserts nothing (some
// clipboard owners offer only formats Qt does not know). With a limit, which counts GBK bytes,
// typing that does not fit is refused, and so is a paste or drop that does not fit whole, with a
// notice; a text the program sets is kept whole, and typing may then shorten it but never
// lengthen it.
//
// Qt lays a wrapped line out in time that grows with the square of its length, so a line longer
// than LongLinePiece characters (a minified page, a file of one line) is shown in pieces of that
// length, each on a line of its own. The breaks between pieces are the box's alone: setPlainText,
// toPlainText and copying leave them out, so an unedited box gives back exactly what it was given.
// Call them through a PlainTextBox: QPlainTextEdit's own versions know nothing of the pieces.
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype LongLinePiece = 4096;

    explicit PlainTextBox(QWidget* parent = nullptr);
    void setMaxGbkBytes(int bytes) { maxBytes_ = bytes; }
    int maxGbkBytes() const { return maxBytes_; }

    void setPlainText(const QString& text);
    QString toPlainText() const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many GBK bytes may replace the selection.
    qsizetype room() const;
    static bool hasLongLine(QStringView text);
    // Inserts the text with its long lines cut into pieces; gives the document positions of the
    // breaks between the pieces.
    static std::vector<int> insertInPieces(QTextCursor& cursor, QStringView text);
    // The document's text from one position to another, without the breaks between pieces.
    QString textBetween(int from, int to) const;
    void followChange(int from, int removed, int added);

    int maxBytes_ = 0;              // 0: no limit
    std::vector<int> pieceBreaks_;  // ascending document positions of the breaks between pieces
};

}  // namespace orvane::ui
