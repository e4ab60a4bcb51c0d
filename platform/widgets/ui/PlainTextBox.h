#pragma once

#include <QByteArrayView>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QStringView>
#include <functional>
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
// Call them through a PlainTextBox: QPlainTextEdit's own versions know nothing of the pieces. Such
// a break carries a mark of its own in the document, so that an undone deletion brings it back as
// a break between pieces and a line break the user types never becomes one.
//
// A text of many short lines would cost a block and its layout a line: past its first lines, short
// lines share a block, each ending in a line separator (U+2028) that the box gives back as a line
// break. A line separator of the text itself carries a mark and is given back as itself, as is
// every other character (no-break spaces included).
class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype LongLinePiece = 1024;
    // Gives a text's next part, or an empty text after its last.
    using NextPart = std::function<QString()>;

    explicit PlainTextBox(QWidget* parent = nullptr);
    void setMaxGbkBytes(int bytes) { maxBytes_ = bytes; }
    int maxGbkBytes() const { return maxBytes_; }

    void setPlainText(const QString& text);
    // Sets a text that comes a part at a time (decoded bytes, a converted text): each part goes into
    // the document as it comes, so that a long text never stands whole beside the document.
    void setPlainTextInParts(const NextPart& next);
    // The parts of the text the decoder reads from the bytes, a slice of the bytes at a time. A
    // character the bytes' end cuts off reads as U+FFFD with readCutEnd (as text::fromGbk reads it;
    // for charsets that write a line feed as one byte), and is left out without it (as a decoder
    // given the whole bytes leaves it).
    static NextPart decodedParts(QByteArrayView bytes, QStringDecoder& decoder, bool readCutEnd);
    QString toPlainText() const;
    // The box's text as toPlainText gives it, a part of whole lines or pieces at a time, for a tool
    // that reads a long text through without copying it whole.
    NextPart textInParts() const;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // How many GBK bytes may replace the selection.
    qsizetype room() const;
    class PieceWriter;
    // Empties the box and fills it through the writer, as QPlainTextEdit sets a text.
    void setInPieces(const std::function<void(PieceWriter&)>& write);
    // The document's text from one position to another, without the breaks between pieces.
    QString textBetween(int from, int to) const;
    // What the box writes next carries none of the marks the box gives its own characters.
    void unmarkCurrentFormat();

    int maxBytes_ = 0;  // 0: no limit
};

}  // namespace orvane::ui
