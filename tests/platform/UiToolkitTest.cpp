/*
 * Drives the toolkit's widgets with synthetic key, mouse and clipboard input, and checks what they
 * paint by rendering them into QImages. SkinnedWindow turns the pure red pixels of its background
 * into a window shape, and keeps its visibility when flags change. GbkLineEdit and PlainTextBox
 * hold text to a GBK byte limit, and the LimitedBox table runs the same limit cases against both.
 * PlainTextBox splits very long lines into pieces and still gives the text back whole. The rest
 * covers how GraphicButton and TransparentLabel paint, and how loadPicture renders, caches, scales
 * and refuses pictures.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <memory>

#include "Resources.h"
#include "support/TempFolder.h"
#include "text/Gbk.h"
#include "ui/GbkLineEdit.h"
#include "ui/GraphicButton.h"
#include "ui/PlainTextBox.h"
#include "ui/SkinnedWindow.h"

namespace {

using orvane::ui::GbkLineEdit;
using orvane::ui::GraphicButton;
using orvane::ui::PasteTooLongNotice;
using orvane::ui::PlainTextBox;
using orvane::ui::SkinnedWindow;
using orvane::ui::TransparentLabel;

// kRed is the key colour that shapeOf cuts away. kBlue is a colour it keeps.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Runs events for up to 20 ms between checks of the condition, and gives up after three seconds.
// It returns whether the condition came true, for work a widget defers to the event loop.
bool waitFor(const std::function<bool()>& condition) {
    QDeadlineTimer deadline(3000);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Every pixel must be inside the shape exactly when it is not pure red.
void expectShapeMatchesPixels(const QImage& image, const QRegion& shape) {
    // ASSERT_EQ leaves this helper at the first mismatching pixel, instead of reporting every
    // pixel of a large picture.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(shape.contains(QPoint(x, y)), image.pixel(x, y) != kRed) << "pixel " << x << "," << y;
}

QImage blueImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBlue);
    return image;
}

// The picture has a one-pixel red border and a red 4x4 block in the top-left corner. The bounding
// rectangle (1,1,18,8) shows the border gone, (3,3) is the corner block's last pixel, and (4,3)
// and (1,4) are the first kept pixels beside and below it.
TEST(ShapeOf, RedBorderAndCornerAreCutAway) {
    QImage image = blueImage(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool border = x == 0 || x == 19 || y == 0 || y == 9;
            const bool corner = x <= 3 && y <= 3;
            if (border || corner) image.setPixel(x, y, kRed);
        }

    const QRegion shape = SkinnedWindow::shapeOf(QPixmap::fromImage(image));

    EXPECT_EQ(shape.boundingRect(), QRect(1, 1, 18, 8));
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_TRUE(shape.contains(QPoint(4, 3)));
    EXPECT_TRUE(shape.contains(QPoint(1, 4)));
    EXPECT_TRUE(shape.contains(QPoint(18, 8)));
    // Column 19 is the red right border.
    EXPECT_FALSE(shape.contains(QPoint(19, 8)));
    expectShapeMatchesPixels(image, shape);
}

TEST(ShapeOf, PictureWithoutRedIsTheWholeRectangle) {
    const QImage image = blueImage(31, 17);
    EXPECT_EQ(SkinnedWindow::shapeOf(QPixmap::fromImage(image)), QRegion(0, 0, 31, 17));
}

// Only a fully opaque red pixel is cut. Pixel 1 is red at half alpha, stored premultiplied with
// its red scaled down as well, and pixel 3 is fully transparent black. Both stay, so transparency
// alone never cuts; the expected region covers pixels 1 to 3.
TEST(ShapeOf, OnlyOpaqueRedIsCutAwayFromAPremultipliedPicture) {
    QImage image(4, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qPremultiply(qRgba(255, 0, 0, 128)));
    image.setPixel(2, 0, qRgba(0, 0, 255, 255));
    image.setPixel(3, 0, qRgba(0, 0, 0, 0));
    const QRegion shape = SkinnedWindow::shapeOf(QPixmap::fromImage(image));
    EXPECT_EQ(shape, QRegion(1, 0, 3, 1));
}

TEST(ShapeOf, AllRedPictureIsEmpty) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(kRed);
    EXPECT_TRUE(SkinnedWindow::shapeOf(QPixmap::fromImage(image)).isEmpty());
}

// Each near-red pixel differs from pure red by one in a single channel, and each must stay in the
// shape.
TEST(ShapeOf, OnlyPureRedIsTransparent) {
    QImage image = blueImage(6, 6);
    image.setPixel(1, 1, qRgb(254, 0, 0));
    image.setPixel(2, 2, qRgb(255, 1, 0));
    image.setPixel(3, 3, qRgb(255, 0, 1));
    image.setPixel(4, 4, kRed);
    const QRegion shape = SkinnedWindow::shapeOf(QPixmap::fromImage(image));
    expectShapeMatchesPixels(image, shape);
    EXPECT_FALSE(shape.contains(QPoint(4, 4)));
}

TEST(ShapeOf, HolesAndRepeatedRowsMatchEveryPixel) {
    // Repeated rows are where bands get merged; holes give several runs in a row.
    QImage image = blueImage(40, 30);
    // Red blocks 5 wide and 4 tall fall on every third diagonal, so rows 0 to 3 repeat and hold
    // several runs. Row 0, for example, is red at x 0..4, 15..19 and 30..34. Red dots on the last
    // column every seventh row break otherwise identical rows.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if ((y / 4 + x / 5) % 3 == 0 || (x == 39 && y % 7 == 0)) image.setPixel(x, y, kRed);
    expectShapeMatchesPixels(image, SkinnedWindow::shapeOf(QPixmap::fromImage(image)));
}

class SkinnedWindowTest : public ::testing::Test {
protected:
    // A picture with a red left half.
    QString halfRedPicture() {
        // The red columns are x 0..4, so the shape is x 5..9 over the full height.
        QImage image = blueImage(10, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 5; ++x) image.setPixel(x, y, kRed);
        const QString path = folder_.file("half.png");
        image.save(path);
        return path;
    }

    orvane::testing::TempFolder folder_;
    SkinnedWindow window_;
};

TEST_F(SkinnedWindowTest, IsAFramelessTopLevelWindow) {
    EXPECT_TRUE(window_.isWindow());
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SkinnedWindowTest, ApplyShapeSetsTheMaskOfThePicture) {
    window_.setBackgroundPicture(halfRedPicture());
    // Setting the background resizes the window to the picture's size.
    EXPECT_EQ(window_.size(), QSize(10, 10));
    window_.applyShape();
    EXPECT_EQ(window_.mask(), SkinnedWindow::shapeOf(window_.backgroundPicture()));
    EXPECT_EQ(window_.mask(), QRegion(5, 0, 5, 10));
}

TEST_F(SkinnedWindowTest, ScaledBitmapKeepsItsExactKeyColour) {
    // Scaled to 20x30, columns 0..9 must stay pure red. A smoothed boundary column would blend red
    // and blue, stay in the shape, and move the mask's left edge.
    window_.setBackgroundPicture(halfRedPicture(), QSize(20, 30));
    EXPECT_EQ(window_.size(), QSize(20, 30));
    window_.applyShape();
    EXPECT_EQ(window_.mask(), QRegion(10, 0, 10, 30));
}

TEST_F(SkinnedWindowTest, FlagsToggleAndAVisibleWindowStaysVisible) {
    window_.resize(50, 40);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    // Qt's setWindowFlags hides a visible widget. The window must still be visible after each flag
    // change here.
    window_.setAlwaysOnTop(true);
    EXPECT_TRUE(window_.alwaysOnTop());
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window_.isVisible());

    // Without a taskbar button the window becomes a Qt::Tool, and the on-top flag survives the
    // change of type.
    window_.setTaskbarButton(false);
    EXPECT_FALSE(window_.taskbarButton());
    EXPECT_EQ(window_.windowType(), Qt::Tool);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.alwaysOnTop());

    // Turning both back gives a plain Qt::Window that is still frameless.
    window_.setTaskbarButton(true);
    window_.setAlwaysOnTop(false);
    EXPECT_TRUE(window_.taskbarButton());
    EXPECT_EQ(window_.windowType(), Qt::Window);
    EXPECT_FALSE(window_.alwaysOnTop());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_TRUE(window_.isWindow());
    EXPECT_TRUE(window_.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(SkinnedWindowTest, HiddenWindowStaysHiddenWhenFlagsChange) {
    // A hidden window must not be shown by these changes: only a window that was visible is put
    // back on screen.
    window_.setAlwaysOnTop(true);
    window_.setTaskbarButton(false);
    EXPECT_FALSE(window_.isVisible());
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The global position comes from the widget's current place on screen. sendEvent delivers the
    // event at once, so its effect can be checked on the next line.
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(SkinnedWindowTest, DragAnywhereMovesTheWindowWithTheMouse) {
    window_.setGeometry(100, 100, 80, 60);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.setDragAnywhere(true);

    // Pressing at (10,10) and moving to (40,30) shifts the window by (30,20), from (100,100) to
    // (130,120). The grabbed point stays under the mouse at screen (140,130).
    sendMouse(&window_, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&window_, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_.pos(), QPoint(130, 120));
    // The release is given at screen point (140,130), where the mouse ended, in the window's new
    // local coordinates.
    sendMouse(&window_, QEvent::MouseButtonRelease, window_.mapFromGlobal(QPoint(140, 130)), Qt::LeftButton,
              Qt::NoButton);

    const QPoint after = window_.pos();
    // After the release, a move with no button held must not move the window.
    sendMouse(&window_, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_.pos(), after);
}

TEST_F(SkinnedWindowTest, WithoutDragAnywhereTheWindowStays) {
    window_.setGeometry(100, 100, 80, 60);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    // With dragging off, the same press and move leave the window at (100,100).
    sendMouse(&window_, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    sendMouse(&window_, QEvent::MouseMove, QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(window_.pos(), QPoint(100, 100));
}

// QTest::keyClicks only knows ASCII characters.
void type(QWidget* widget, const QString& text) {
    for (const QChar character : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, {});
}

class GbkLineEditTest : public ::testing::Test {
protected:
    // With a limit of 4, the cases below count each ASCII character as one byte and each Chinese
    // character as two.
    GbkLineEditTest() { edit_.setMaxGbkBytes(4); }
    GbkLineEdit edit_;
};

TEST_F(GbkLineEditTest, TypingStopsAtTheByteLimit) {
    // "ab中" is 1+1+2 = 4 bytes, which fills the box, so 文 is refused.
    type(&edit_, QString::fromUtf8("ab中"));
    EXPECT_EQ(edit_.text(), QString::fromUtf8("ab中"));
    type(&edit_, QString::fromUtf8("文"));
    EXPECT_EQ(edit_.text(), QString::fromUtf8("ab中"));
    QTest::keyClick(&edit_, Qt::Key_Backspace);
    // Backspace frees the two bytes of 中. Then c fits (3 bytes), 文 needs two with one left and is
    // refused, and d fits (4), giving "abcd".
    type(&edit_, QString::fromUtf8("c文d"));
    EXPECT_EQ(edit_.text(), QString::fromUtf8("abcd"));
}

struct InsertCase {
    const char* before;
    int cursor;
    const char* inserted;
    const char* after;
};

class GbkLineEditInsertTest : public GbkLineEditTest, public ::testing::WithParamInterface<InsertCase> {};

// insert keeps the longest beginning of the inserted text that fits, placed at the cursor. For
// "x中文", x and 中 take 3 bytes and 文 would make 5, so "x中" goes in. "中" after "abc" would make 5
// and adds nothing.
TEST_P(GbkLineEditInsertTest, OnlyTheFittingBeginningOfAnInsertGoesIn) {
    const InsertCase& c = GetParam();
    edit_.setText(QString::fromUtf8(c.before));
    edit_.setCursorPosition(c.cursor);
    edit_.insert(QString::fromUtf8(c.inserted));
    EXPECT_EQ(edit_.text(), QString::fromUtf8(c.after));
}

INSTANTIATE_TEST_SUITE_P(Cases, GbkLineEditInsertTest,
                         ::testing::Values(InsertCase{"", 0, "中文字", "中文"}, InsertCase{"", 0, "x中文", "x中"},
                                           InsertCase{"", 0, "abcdef", "abcd"}, InsertCase{"ab", 2, "cd", "abcd"},
                                           InsertCase{"ab", 1, "中中", "a中b"}, InsertCase{"abc", 3, "中", "abc"}));

// The two kinds of limited box, driven alike.
struct LimitedBox {
    // make builds a box with a byte limit, set puts in text and a cursor position the way the
    // program does, and text and cursor read the box back.
    const char* kind;
    std::function<QWidget*(int limit)> make;
    std::function<void(QWidget*, const QString&, int cursor)> set;
    std::function<QString(QWidget*)> text;
    std::function<int(QWidget*)> cursor;
};

const LimitedBox LimitedBoxes[] = {
    {"line",
     [](int limit) {
         auto* edit = new GbkLineEdit;
         edit->setMaxGbkBytes(limit);
         return static_cast<QWidget*>(edit);
     },
     [](QWidget* w, const QString& text, int cursor) {
         // setWholeText lets the program set a value longer than the limit, which the "123456"
         // cases need.
         static_cast<GbkLineEdit*>(w)->setWholeText(text);
         static_cast<GbkLineEdit*>(w)->setCursorPosition(cursor);
     },
     [](QWidget* w) { return static_cast<GbkLineEdit*>(w)->text(); },
     [](QWidget* w) { return static_cast<GbkLineEdit*>(w)->cursorPosition(); }},
    {"multi-line",
     [](int limit) {
         auto* box = new PlainTextBox;
         box->setMaxGbkBytes(limit);
         return static_cast<QWidget*>(box);
     },
     [](QWidget* w, const QString& text, int cursor) {
         auto* box = static_cast<PlainTextBox*>(w);
         box->setPlainText(text);
         // The multi-line box has no setCursorPosition, so the cursor is placed through a
         // QTextCursor.
         QTextCursor c = box->textCursor();
         c.setPosition(cursor);
         box->setTextCursor(c);
     },
     [](QWidget* w) { return static_cast<PlainTextBox*>(w)->toPlainText(); },
     [](QWidget* w) { return static_cast<PlainTextBox*>(w)->textCursor().position(); }},
};

struct LimitCase {
    const char* before;
    int cursor;
    const char* typed;  // typed, or pasted when paste is set
    bool paste;
    const char* after;
    int cursorAfter;
};

// Limit 4 bytes; a box set longer than its limit by the program keeps its value.
const LimitCase LimitCases[] = {
    {"1234", 0, "9", false, "1234", 0},      // full: a key at the start changes nothing
    {"1234", 2, "9", false, "1234", 2},      // nor in the middle
    {"abc", 1, "中", false, "abc", 1},       // two bytes, one free
    {"ab", 1, "中", false, "a中b", 2},       // fits: the text after the cursor stays
    {"ab", 1, "中", true, "a中b", 2},        // a paste that fits goes in whole
    {"ab", 1, "中中", true, "ab", 1},        // one that does not fit whole is refused
    {"abc", 0, "xyz", true, "abc", 0},       //
    {"1234", 0, "5", true, "1234", 0},       //
    {"123456", 0, "9", false, "123456", 0},  // set longer by the program: shown whole, kept
    {"123456", 6, "9", true, "123456", 6},   //
};

class LimitedBoxTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitedBoxTest, AnInsertThatDoesNotFitLeavesTheOtherTextAndTheCursor) {
    const LimitCase& c = GetParam();
    for (const LimitedBox& kind : LimitedBoxes) {
        SCOPED_TRACE(kind.kind);
        // Each kind gets a fresh box with a 4-byte limit, deleted at the end of each loop pass.
        std::unique_ptr<QWidget> box(kind.make(4));
        kind.set(box.get(), QString::fromUtf8(c.before), c.cursor);
        box->show();
        // A known tooltip is shown first, so a refused paste can be seen to replace it with
        // PasteTooLongNotice.
        QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), box.get());
        if (c.paste) {
            QApplication::clipboard()->setText(QString::fromUtf8(c.typed));
            // Ctrl+V takes the keyboard paste path, unlike a direct call to paste().
            QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
        } else {
            type(box.get(), QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(kind.text(box.get()), QString::fromUtf8(c.after));
        EXPECT_EQ(kind.cursor(box.get()), c.cursorAfter);
        // A refused paste says why; refused typing stays silent.
        if (c.paste && c.after == c.before) {
            EXPECT_EQ(QToolTip::text(), PasteTooLongNotice);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitedBoxTest, ::testing::ValuesIn(LimitCases));

// Every line edit has a character limit besides its byte limit (Qt's default one included): a paste
// beyond it is refused whole too, never cut.
TEST(LineEditLimitTest, PasteBeyondTheCharacterLimitIsRefusedWhole) {
    GbkLineEdit edit;
    // A character limit of 5 with "ab" in the box leaves room for three characters. "cdef" (four)
    // is refused and the text stays "ab"; "cde" fits and gives "abcde".
    edit.setMaxLength(5);
    edit.show();
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(2);
    for (const auto& [pasted, after] : {std::pair{"cdef", "ab"}, std::pair{"cde", "abcde"}}) {
        QToolTip::showText(QPoint(0, 0), QStringLiteral("before"), &edit);
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), QString::fromLatin1(after)) << pasted;
    }
    // The tooltip is still "before": a paste refused for the character limit shows no notice.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("before"));
    // 40000 characters exceed Qt's default line-edit maxLength of 32767. The whole paste is
    // refused, not cut to that length.
    QApplication::clipboard()->setText(QString(40000, QLatin1Char('x')));
    GbkLineEdit unlimited;
    QTest::keyClick(&unlimited, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(unlimited.text().isEmpty()) << "cut to " << unlimited.text().size();
}

// A line far longer than a piece, with a surrogate pair across a piece's end, short lines and a CR
// LF around it.
QString longLineText() {
    // After "short\r\n", the long line has piece-1 'a's and then the emoji's two UTF-16 units at
    // offsets piece-1 and piece, so a cut after exactly piece units would split the pair. The
    // whole line is 3*piece+8 units.
    const qsizetype piece = PlainTextBox::LongLinePiece;
    return QStringLiteral("short\r\n") + QString(piece - 1, QLatin1Char('a')) + QString::fromUtf8("😀") +
           QString(2 * piece + 7, QLatin1Char('b')) + QStringLiteral("\nend");
}

// The box's text as it gives it a part at a time, put together.
QString textInParts(const PlainTextBox& box) {
    QString text;
    // NextPart returns the parts one call at a time; an empty part ends them.
    const PlainTextBox::NextPart next = box.textInParts();
    for (QString part = next(); !part.isEmpty(); part = next()) text += part;
    return text;
}

// What the clipboard holds after the box's whole text is copied.
QString copiedWhole(PlainTextBox& box) {
    box.selectAll();
    box.copy();
    return QApplication::clipboard()->text();
}

// Pastes the clipboard's text into a box that holds "[]", between the brackets.
void pasteBetweenBrackets(PlainTextBox& box) {
    box.setPlainText(QStringLiteral("[]"));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(1);
    box.setTextCursor(cursor);
    box.paste();
}

TEST(PlainTextBoxTest, LongLinesAreShownInPiecesAndGivenBackWhole) {
    const QString text = longLineText();
    // The box gives line breaks back as LF, so the expected text has each CR LF turned into LF.
    const QString expected = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    PlainTextBox box;
    box.setPlainText(text);
    EXPECT_EQ(box.toPlainText(), expected);
    // The long line needs at least four blocks, since 3*piece+8 is more than three blocks of
    // piece+1 units. With more of the text around it, the count is at least five.
    EXPECT_GE(box.blockCount(), 5);
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        EXPECT_LE(block.length() - 1, PlainTextBox::LongLinePiece + 1);
    EXPECT_EQ(textInParts(box), expected);
    // A new font marks the whole text for a new layout; the pieces stay the box's own.
    box.setFont(QFont(QStringLiteral("Monospace"), 20));
    EXPECT_EQ(box.toPlainText(), expected);

    EXPECT_EQ(copiedWhole(box), expected);

    // Pasted into another box, the text is cut into pieces as well, and given back as it came.
    PlainTextBox other;
    // The clipboard still holds the whole text copied just above, and that text is what goes
    // between the brackets.
    pasteBetweenBrackets(other);
    EXPECT_EQ(other.toPlainText(), QLatin1Char('[') + expected + QLatin1Char(']'));
    EXPECT_GE(other.blockCount(), 5);

    // A line break the user types is a line break; one typed before a piece keeps the others.
    other.moveCursor(QTextCursor::Start);
    // Return at the very start adds a real "\n" ahead of the bracket. Backspace takes it away and
    // leaves the pieces joined as before.
    QTest::keyClick(&other, Qt::Key_Return);
    EXPECT_EQ(other.toPlainText(), QStringLiteral("\n[") + expected + QLatin1Char(']'));
    QTest::keyClick(&other, Qt::Key_Backspace);
    EXPECT_EQ(other.toPlainText(), QLatin1Char('[') + expected + QLatin1Char(']'));
}

// A deleted break between pieces that comes back by undo or redo is again a break between pieces.
TEST(PlainTextBoxTest, AnUndoneDeletionBringsBackABreakBetweenPieces) {
    const QString text = longLineText();
    const QString expected = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    PlainTextBox box;
    box.setPlainText(text);
    const int blocks = box.blockCount();
    // Backspace at the start of block 2 removes the break before it. The block count drops by one
    // while the plain text stays the same, so that break was between pieces and not a line break.
    QTextCursor cursor(box.document()->findBlockByNumber(2));
    const int pieceStart = cursor.position();
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.blockCount(), blocks - 1);
    EXPECT_EQ(box.toPlainText(), expected);

    box.undo();
    EXPECT_EQ(box.blockCount(), blocks);
    EXPECT_EQ(box.toPlainText(), expected);
    // Redo deletes the break again and the second undo restores it. The text reads the same after
    // each step.
    box.redo();
    box.undo();
    EXPECT_EQ(box.toPlainText(), expected);

    // A line break typed into a piece emptied stays a line break.
    cursor.setPosition(pieceStart);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, QStringLiteral("x"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.toPlainText(), QString(expected).replace(expected.indexOf(QLatin1Char('b')),
                                                           PlainTextBox::LongLinePiece, QStringLiteral("x\n")));
}

// Texts of many short lines, with no-break spaces and line separators of their own among them.
// What the box gives back, whole, in parts or copied, is the text as it came, each CR LF pair and
// each lone CR a line break.
TEST(PlainTextBoxTest, ManyShortLinesShareBlocksAndComeBackCharacterForCharacter) {
    // The no-break space and U+2028 belong to the text itself. The expected text keeps them as
    // they are, so the box must give them back unchanged instead of treating them as spacing or
    // breaks.
    const QString own = QStringLiteral("a\u00a0b\u2028c");
    const struct {
        const char* shape;
        QString line;
        QString lineBreak;
    } shapes[] = {
        {"only LF", {}, QStringLiteral("\n")},
        {"only CR", {}, QStringLiteral("\r")},
        {"only CR LF", {}, QStringLiteral("\r\n")},
        {"short lines", own + QString(70, QLatin1Char('x')), QStringLiteral("\n")},
        {"short CR LF lines", own, QStringLiteral("\r\n")},
        {"only line separators of the text's own", {}, QStringLiteral("\u2028")},
    };
    // With 20000 lines, fewer than 5000 blocks means several short lines share each block.
    constexpr int Lines = 20000;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.shape);
        QString text;
        for (int i = 0; i < Lines; ++i) text += shape.line + shape.lineBreak;
        text += own;
        // CR LF pairs must become LF before lone CRs do. In the other order, each pair would turn
        // into two breaks.
        const QString expected = QString(text)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .replace(QLatin1Char('\r'), QLatin1Char('\n'));

        PlainTextBox box;
        box.setPlainText(text);
        EXPECT_EQ(box.toPlainText(), expected);
        EXPECT_LT(box.blockCount(), Lines / 4) << "a block a line";
        EXPECT_EQ(textInParts(box), expected);
        EXPECT_EQ(copiedWhole(box), expected);
        QTextCursor part = box.textCursor();
        part.setPosition(3);
        // characterCount counts the last block's separator as well, so the selection runs from 3
        // to expected.size()-3. That gives expected.mid(3, expected.size()-6).
        part.setPosition(box.document()->characterCount() - 4, QTextCursor::KeepAnchor);
        box.setTextCursor(part);
        box.copy();
        EXPECT_EQ(QApplication::clipboard()->text(), expected.mid(3, expected.size() - 6));

        PlainTextBox pasted;
        QApplication::clipboard()->setText(text);
        pasteBetweenBrackets(pasted);
        EXPECT_EQ(pasted.toPlainText(), QLatin1Char('[') + expected + QLatin1Char(']'));
        EXPECT_LT(pasted.blockCount(), Lines / 4);

        // Typed after a line separator of the text's own: a typed line separator (Shift+Enter) is
        // a line break, and so is Enter.
        pasted.moveCursor(QTextCursor::End);
        // Two steps back from the end put the cursor between the text's own U+2028 and the final
        // c. The expected tail keeps that U+2028, while the typed Shift+Enter and Enter each come
        // back as "\n" ahead of "dc]".
        for (int i = 0; i < 2; ++i) pasted.moveCursor(QTextCursor::PreviousCharacter);
        QTest::keyClick(&pasted, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClick(&pasted, Qt::Key_Return);
        QTest::keyClicks(&pasted, QStringLiteral("d"));
        EXPECT_EQ(pasted.toPlainText().right(own.size() + 4), own.chopped(1) + QStringLiteral("\n\ndc]"));
    }
}

// Bytes decoded a slice at a time read as the whole bytes read: characters and CR LF pairs across
// the slices' ends, and a character the end cuts off.
TEST(PlainTextBoxTest, DecodedPartsReadAsTheWholeBytes) {
    // Each run is 65535 bytes, so the first run's following character begins on the last byte of
    // the first 64 KiB. The GBK case ends with a lone first byte, and the UTF-8 case with two of a
    // character's three bytes.
    const QByteArray longRun(64 * 1024 - 1, 'a');
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* charset;
        bool readCutEnd;
        QString expected;
    } cases[] = {
        {"GBK character across slices", longRun + "\xBA\xBA" + longRun + "\r\nz\xBA", "GBK", true, {}},
        {"UTF-8 character across slices", longRun + "\xE6\xB1\x89" + longRun + "\xE6\xB1", "UTF-8", false, {}},
    };
    // The whole bytes, decoded in one go with CR LF turned into LF, are the reference that the
    // decoding part by part must match.
    cases[0].expected = orvane::text::fromGbk(cases[0].bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // A single decode call holds back the incomplete last character, so this reference ends in
    // 'a'. That matches readCutEnd being false, where the cut-off end is not read.
    cases[1].expected = QStringDecoder(QStringDecoder::Utf8).decode(cases[1].bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.expected.endsWith(c.readCutEnd ? QChar(QChar::ReplacementCharacter) : QChar(u'a')));
        PlainTextBox box;
        QStringDecoder decoder(c.charset);
        box.setPlainTextInParts(PlainTextBox::decodedParts(c.bytes, decoder, c.readCutEnd));
        EXPECT_EQ(box.toPlainText(), c.expected);
        // More than 128K characters split into pieces give at least 32 blocks.
        EXPECT_GE(box.blockCount(), 32);
    }
}

TEST(LimitedBox, AValueSetLongerMayBeShortenedButNeverLengthened) {
    for (const LimitedBox& kind : LimitedBoxes) {
        SCOPED_TRACE(kind.kind);
        std::unique_ptr<QWidget> box(kind.make(4));
        // Six bytes are set into a 4-byte box. Backspace leaves "12345", still over the limit and
        // allowed, while typing a 6 would lengthen it and is refused.
        kind.set(box.get(), QStringLiteral("123456"), 6);
        QTest::keyClick(box.get(), Qt::Key_Backspace);
        EXPECT_EQ(kind.text(box.get()), QStringLiteral("12345"));
        type(box.get(), QStringLiteral("6"));
        EXPECT_EQ(kind.text(box.get()), QStringLiteral("12345"));
    }
    GbkLineEdit edit;
    edit.setMaxGbkBytes(4);
    edit.setWholeText(QStringLiteral("123456"));
    EXPECT_EQ(edit.cursorPosition(), 0);  // shown from its start
}

// Some clipboard owners offer only formats Qt does not know; pasting that must not reach Qt's
// own insertion, and inserts nothing.
TEST(PlainTextBox, APasteWithoutTextInsertsNothing) {
    // The same must hold both with a limit of 0 and with a limit of 8.
    for (const int limit : {0, 8}) {
        SCOPED_TRACE(limit);
        PlainTextBox box;
        box.setMaxGbkBytes(limit);
        box.setPlainText(QStringLiteral("keep"));
        box.selectAll();
        for (const QString& format : {QString(), QStringLiteral("application/x-tk-unknown")}) {
            // A fresh QMimeData is made each pass because the clipboard takes ownership of the one
            // it is given. The first holds nothing and the second holds only an unknown format.
            auto* mime = new QMimeData;
            if (!format.isEmpty()) mime->setData(format, "\x01\x02");
            QApplication::clipboard()->setMimeData(mime);
            box.paste();
            EXPECT_EQ(box.toPlainText(), QStringLiteral("keep"));
        }
        // A real text paste then replaces the selected "keep", so paste itself still works.
        QApplication::clipboard()->setText(QStringLiteral("new"));
        box.paste();
        EXPECT_EQ(box.toPlainText(), QStringLiteral("new"));
    }
}

TEST_F(GbkLineEditTest, PastedTextIsCut) {
    QApplication::clipboard()->setText(QString::fromUtf8("x中文"));
    // Through paste() the line edit keeps the fitting beginning: x and 中 make 3 bytes and 文 is
    // dropped. The Ctrl+V cases of LimitCases refuse a paste that does not fit whole.
    edit_.paste();
    EXPECT_EQ(edit_.text(), QString::fromUtf8("x中"));
}

TEST_F(GbkLineEditTest, LoweringTheLimitCutsTheText) {
    edit_.setText(QString::fromUtf8("中文"));
    // Lowering the limit to 3 bytes drops whole characters from the end: "中文" is 4 bytes, and "中"
    // (2) is what fits.
    edit_.setMaxGbkBytes(3);
    EXPECT_EQ(edit_.text(), QString::fromUtf8("中"));
}

// Typed, inserted or pasted: a character GBK cannot hold never enters the box.
TEST(GbkLineEdit, CharactersGbkCannotHoldAreRefusedAtInput) {
    const QString refused[] = {QStringLiteral("\u200D"), QStringLiteral("\uFE0F"), QStringLiteral("\uFEFF"),
                               QStringLiteral("\u200B"), QStringLiteral("\u00AD"), QStringLiteral("😀")};
    for (const QString& c : refused) {
        SCOPED_TRACE(QString::number(c.at(0).unicode(), 16).toStdString());
        GbkLineEdit edit;
        type(&edit, QStringLiteral("口令"));
        type(&edit, c);
        type(&edit, QStringLiteral("a"));
        EXPECT_EQ(edit.text(), QStringLiteral("口令a"));
        // A refused character takes the whole insert or paste with it: the b before it and the c
        // after it do not go in either.
        edit.insert(QStringLiteral("b") + c);
        EXPECT_EQ(edit.text(), QStringLiteral("口令a"));
        QApplication::clipboard()->setText(c + QStringLiteral("c"));
        edit.paste();
        EXPECT_EQ(edit.text(), QStringLiteral("口令a"));
    }
    GbkLineEdit edit;
    // Characters outside ASCII that GBK holds go in unchanged.
    edit.insert(QStringLiteral("€·—　x"));
    EXPECT_EQ(edit.text(), QStringLiteral("€·—　x"));
}

TEST(GbkLineEdit, WithoutALimitTextIsKept) {
    GbkLineEdit edit;
    const QString text = QString::fromUtf8("中文字很长很长的一段文字");
    edit.setText(text);
    EXPECT_EQ(edit.text(), text);
}

class FocusTest : public ::testing::Test {
protected:
    // Both edits are children of window_, which deletes them with itself.
    FocusTest() : edit_(new GbkLineEdit(&window_)), other_(new GbkLineEdit(&window_)) {
        edit_->setGeometry(0, 0, 100, 22);
        other_->setGeometry(0, 30, 100, 22);
        window_.resize(120, 60);
        window_.show();
        window_.activateWindow();
    }

    bool ready() { return QTest::qWaitForWindowActive(&window_); }
    // True once the events posted so far have run, and with them any work the click deferred.
    bool postedEventsRan() {
        auto ran = std::make_shared<bool>(false);
        // The flag lives in a shared_ptr, so a timer that fires after waitFor has given up still
        // writes to a live bool. window_ as the context drops the call if the window goes first.
        QTimer::singleShot(0, &window_, [ran] { *ran = true; });
        return waitFor([ran] { return *ran; });
    }

    QWidget window_;
    GbkLineEdit* edit_;
    GbkLineEdit* other_;
};

TEST_F(FocusTest, ClickGivingFocusSelectsAllAndReportsIt) {
    ASSERT_TRUE(ready());
    other_->setFocus();
    edit_->setText("hello");
    edit_->setSelectAllOnFocus(true);
    QSignalSpy gotFocus(edit_, &GbkLineEdit::gotFocus);

    // The click at (10,11) falls inside edit_, so the focus comes from the mouse.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(10, 11));

    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(gotFocus.count(), 1);
    // The selection may be made after the click's own events, so it is waited for rather than read
    // at once.
    EXPECT_TRUE(waitFor([&] { return edit_->selectedText() == "hello"; })) << edit_->selectedText().toStdString();
}

TEST_F(FocusTest, WithoutSelectAllTheClickPlacesTheCursor) {
    ASSERT_TRUE(ready());
    other_->setFocus();
    edit_->setText("hello");
    QTest::mouseClick(edit_, Qt::LeftButton, {}, QPoint(10, 11));
    // Waiting for the posted events first means a deferred select-all, had there been one, would
    // already show.
    ASSERT_TRUE(postedEventsRan());
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_TRUE(edit_->selectedText().isEmpty());
}

TEST_F(FocusTest, OnFocusRunsTheHandlerOnEveryFocusIn) {
    ASSERT_TRUE(ready());
    int calls = 0;
    // The handler is attached to other_ only. Three focus changes give it two focus-ins, and the
    // focus-ins of edit_ do not count.
    orvane::ui::onFocus(other_, [&] { ++calls; });
    edit_->setFocus();
    EXPECT_EQ(calls, 0);
    other_->setFocus();
    EXPECT_EQ(calls, 1);
    edit_->setFocus();
    other_->setFocus();
    EXPECT_EQ(calls, 2);
}

class GraphicButtonTest : public ::testing::Test {
protected:
    GraphicButtonTest() {
        QImage face = blueImage(40, 20);
        path_ = folder_.file("face.png");
        face.save(path_);
        button_.setPicture(path_);
        button_.resize(40, 20);
    }

    // The widget is rendered into a fully transparent image, so any pixel it does not paint keeps
    // alpha 0.
    QImage rendered() {
        QImage image(button_.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button_.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    }

    orvane::testing::TempFolder folder_;
    QString path_;
    GraphicButton button_;
};

TEST_F(GraphicButtonTest, ClickEmitsClicked) {
    QSignalSpy clicked(&button_, &GraphicButton::clicked);
    QTest::mouseClick(&button_, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(GraphicButtonTest, DisabledButtonDoesNotClick) {
    QSignalSpy clicked(&button_, &GraphicButton::clicked);
    button_.setEnabled(false);
    QTest::mouseClick(&button_, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(GraphicButtonTest, SizeHintIsThePictureSizeAndCursorIsAHand) {
    EXPECT_EQ(button_.sizeHint(), QSize(40, 20));
    EXPECT_EQ(button_.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(GraphicButtonTest, LooksFollowTheState) {
    const QPoint centre(20, 10);
    EXPECT_EQ(rendered().pixel(centre), qRgba(0, 0, 255, 255));

    // Hover lightens the face: red rises above zero while blue stays at 255.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button_, &enter);
    const QRgb hovered = rendered().pixel(centre);
    EXPECT_GT(qRed(hovered), 0);
    EXPECT_EQ(qBlue(hovered), 255);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button_, &leave);
    EXPECT_EQ(rendered().pixel(centre), qRgba(0, 0, 255, 255));

    // Pressed, the centre is darker and pixel (0,0) is left unpainted, because the face is drawn
    // shifted down and right.
    button_.setDown(true);
    const QImage pressed = rendered();
    EXPECT_LT(qBlue(pressed.pixel(centre)), 255);
    EXPECT_EQ(qAlpha(pressed.pixel(0, 0)), 0) << "pressed face moves down and right";
    button_.setDown(false);

    // Disabled, the face is drawn in grey (equal channels) and partly transparent, with alpha
    // between 1 and 199.
    button_.setEnabled(false);
    const QColor disabled = QColor::fromRgba(rendered().pixel(centre));
    EXPECT_EQ(disabled.red(), disabled.green());
    EXPECT_EQ(disabled.green(), disabled.blue());
    EXPECT_GT(disabled.alpha(), 0);
    EXPECT_LT(disabled.alpha(), 200);
}

// Where the keyboard is shows as a dotted line just inside the edge, in the colour a caption takes on
// the face (white on this blue one); the face without the focus has no such line.
TEST_F(GraphicButtonTest, KeyboardFocusShowsAsAnOutlineInsideTheEdge) {
    const auto lightOnLeftEdge = [this] {
        const QImage image = rendered();
        int light = 0;
        // Counts the light pixels in column 3, rows 5..14, where the focus outline runs just
        // inside the left edge.
        for (int y = 5; y < 15; ++y) light += qGray(image.pixel(3, y)) > 200 ? 1 : 0;
        return light;
    };
    button_.show();
    button_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&button_));
    // Clearing the focus after activation gives the baseline without an outline.
    button_.clearFocus();
    EXPECT_EQ(lightOnLeftEdge(), 0);
    // The centre colour is taken before focusing, so the outline can be shown to leave the face
    // unchanged.
    const QRgb face = rendered().pixel(20, 10);
    button_.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button_.hasFocus());
    EXPECT_GE(lightOnLeftEdge(), 3);
    EXPECT_EQ(rendered().pixel(20, 10), face) << "the face itself stays as it is";
}

int lightest(const QImage& image) {
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::max(best, qGray(image.pixel(x, y)));
    return best;
}

int darkest(const QImage& image) {
    int best = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) best = std::min(best, qGray(image.pixel(x, y)));
    return best;
}

struct FaceCase {
    const char* name;
    QRgb face;
    bool darkCaption;
};

// gtest names each parameter by its case name.
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

class GraphicButtonCaptionTest : public GraphicButtonTest, public ::testing::WithParamInterface<FaceCase> {};

// Each face in a file of its own: the picture is made once per file and size.
TEST_P(GraphicButtonCaptionTest, CaptionContrastsWithTheFaceAtEverySize) {
    QImage face(40, 20, QImage::Format_RGB32);
    face.fill(GetParam().face);
    const QString path = folder_.file(QString::fromLatin1(GetParam().name) + QStringLiteral(".png"));
    face.save(path);
    GraphicButton button;
    button.setPicture(path);
    button.setText(QString::fromUtf8("确定"));
    // The caption is checked both at the picture's own size and scaled up to 48x24.
    for (const QSize size : {QSize(40, 20), QSize(48, 24)}) {
        button.resize(size);
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button.render(&image, {}, {}, QWidget::DrawChildren);
        // A light face needs a caption darker than grey 120, and a dark face one lighter than grey
        // 200.
        if (GetParam().darkCaption)
            EXPECT_LT(darkest(image), 120) << "dark caption on a light face, " << size.width();
        else
            EXPECT_GT(lightest(image), 200) << "light caption on a dark face, " << size.width();
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, GraphicButtonCaptionTest,
                         ::testing::Values(FaceCase{"blue", qRgb(0, 0, 255), false},
                                           FaceCase{"slate", qRgb(40, 60, 80), false},
                                           FaceCase{"pale", qRgb(235, 240, 245), true},
                                           FaceCase{"white", qRgb(255, 255, 255), true}));

// A disabled button (a locked section for a restricted user) still shows what it is: its caption
// stays dark on the pale face over a light panel.
TEST_F(GraphicButtonTest, DisabledCaptionStaysReadable) {
    QImage light(40, 20, QImage::Format_RGB32);
    light.fill(qRgb(235, 240, 245));
    light.save(path_);
    button_.setPicture(path_);
    button_.setText(QString::fromUtf8("其它"));
    button_.setEnabled(false);
    QImage onPanel(button_.size(), QImage::Format_RGB32);
    // The panel is close to the face colour, so a readable caption has to be clearly darker than
    // both.
    onPanel.fill(qRgb(240, 244, 248));
    button_.render(&onPanel, {}, {}, QWidget::DrawChildren);
    EXPECT_LT(darkest(onPanel), 140);
}

TEST(TransparentLabel, PaintsOnlyItsTextInItsColour) {
    TransparentLabel label;
    label.resize(80, 40);
    label.setText("Wm");
    label.setTextColor(QColor(0, 200, 0));
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    label.render(&image, {}, {}, QWidget::DrawChildren);

    // The bottom-right corner stays fully transparent: the label paints no background.
    EXPECT_EQ(qAlpha(image.pixel(79, 39)), 0);
    bool green = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) green = green || image.pixel(x, y) == qRgb(0, 200, 0);
    EXPECT_TRUE(green);
}

TEST(TransparentLabel, CarriageReturnLineFeedBreaksTheLine) {
    TransparentLabel label;
    label.setText("first");
    const QSize oneLine = label.sizeHint();
    label.setText("first\r\nsecond");
    // CR LF makes two lines, at least twice the one-line height less 2 pixels. A space keeps a
    // single line.
    EXPECT_GE(label.sizeHint().height(), 2 * oneLine.height() - 2);
    label.setText("first second");
    EXPECT_EQ(label.sizeHint().height(), oneLine.height());
}

struct PictureCase {
    const char* name;
    QSize size;
};

// Each resource name comes with its SVG default size. The list is also the exact set of files at
// the top level of :/pictures.
const PictureCase kPictures[] = {
    {"login.svg", {358, 238}},        {"main.svg", {389, 538}},       {"panel.svg", {363, 466}},
    {"panel_framed.svg", {358, 444}}, {"box.svg", {270, 74}},         {"programs.svg", {48, 48}},
    {"lostchildren.svg", {48, 48}},   {"quickquery.svg", {48, 48}},   {"settings.svg", {48, 48}},
    {"softwareinfo.svg", {48, 48}},   {"applications.svg", {48, 48}}, {"xptools.svg", {48, 48}},
    {"security.svg", {48, 48}},       {"password.svg", {48, 48}},     {"mypages.svg", {48, 48}},
    {"commontools.svg", {48, 48}},    {"specialtools.svg", {48, 48}}, {"music.svg", {48, 48}},
    {"phonebook.svg", {48, 48}},      {"shopping.svg", {48, 48}},     {"websearch.svg", {48, 48}},
    {"notepad.svg", {48, 48}},        {"mailbox.svg", {48, 48}},      {"weather.svg", {48, 48}},
    {"feedback.svg", {48, 48}},       {"help.svg", {48, 48}},         {"power.svg", {48, 48}},
    {"lock.svg", {13, 18}},           {"close.svg", {19, 19}},        {"minimize.svg", {19, 17}},
    {"mainmenu.svg", {48, 22}},       {"version.svg", {16, 16}},      {"okbutton.svg", {136, 38}},
    {"smallbutton.svg", {48, 24}},    {"folder.svg", {37, 37}},       {"categorybar.svg", {363, 32}},
    {"addsite.svg", {270, 74}},       {"hintstrip.svg", {351, 18}},   {"panel_plain.svg", {363, 466}},
};

class PicturesTest : public ::testing::Test {
protected:
    // The resources are registered once for the whole suite, before any picture is read.
    static void SetUpTestSuite() { orvane::resources::initialize(); }
};

TEST_F(PicturesTest, EveryPictureLoadsWithItsSize) {
    QStringList expected;
    for (const auto& [name, size] : kPictures) {
        const QString path = QStringLiteral(":/pictures/") + QLatin1String(name);
        expected << QLatin1String(name);
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid()) << name;
        EXPECT_EQ(renderer.defaultSize(), size) << name;
        EXPECT_EQ(orvane::ui::loadPicture(path).size(), size) << name;
    }
    QStringList present = QDir(":/pictures").entryList(QDir::Files);
    present.sort();
    expected.sort();
    EXPECT_EQ(present, expected);
}

class WindowPictureTest : public PicturesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowPictureTest, ShapeIsOneSolidOutlineWithTheCornersCut) {
    const QPixmap picture = orvane::ui::loadPicture(QStringLiteral(":/pictures/") + QLatin1String(GetParam()));
    const QRegion shape = SkinnedWindow::shapeOf(picture);
    const QRect all = picture.rect();

    EXPECT_EQ(shape.boundingRect(), all);
    for (const QPoint corner : {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    // No stray red inside the outline (each row is a single run), and the outline is symmetric, so
    // no decoration has spilled onto the cut-away corners.
    for (int y = 0; y < all.height(); ++y) {
        const QRegion row = shape & QRect(0, y, all.width(), 1);
        ASSERT_EQ(row.rectCount(), 1) << "row " << y;
        // In each row the left margin equals the right margin, measured from the picture's last
        // column.
        EXPECT_EQ(row.boundingRect().left(), all.right() - row.boundingRect().right()) << "row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, WindowPictureTest,
                         ::testing::Values("login.svg", "main.svg", "addsite.svg", "users/window.svg"));

TEST_F(PicturesTest, VectorPictureIsMadeOnceForItsSizeWhateverTheScalingMode) {
    using orvane::ui::loadPicture;
    const QString login = QStringLiteral(":/pictures/login.svg");
    // An equal cacheKey means the same cached pixmap. At the picture's own size the scaling mode
    // makes no difference, while 179x119 is a different pixmap.
    const qint64 atItsSize = loadPicture(login).cacheKey();
    EXPECT_EQ(loadPicture(login, {}, Qt::FastTransformation).cacheKey(), atItsSize);
    const QPixmap small = loadPicture(login, {179, 119}, Qt::FastTransformation);
    EXPECT_EQ(small.size(), QSize(179, 119));
    EXPECT_EQ(loadPicture(login, {179, 119}).cacheKey(), small.cacheKey());
    EXPECT_NE(small.cacheKey(), atItsSize);
}

TEST_F(PicturesTest, PictureDrawnAheadIsTheOneDrawnWhenAskedFor) {
    using orvane::ui::loadPicture;
    const QString main = QStringLiteral(":/pictures/main.svg");
    // The cache is cleared so the first picture is drawn fresh. The one prepared ahead must then
    // have the same pixels, and later loads must reuse it.
    QPixmapCache::clear();
    const QImage drawnWhenAsked = loadPicture(main, {200, 300}).toImage();
    QPixmapCache::clear();
    orvane::ui::preparePicture(main, {200, 300});
    const QPixmap ahead = loadPicture(main, {200, 300}, Qt::FastTransformation);
    EXPECT_EQ(ahead.toImage(), drawnWhenAsked);
    EXPECT_EQ(loadPicture(main, {200, 300}).cacheKey(), ahead.cacheKey());
}

// A pipe planted where a picture is read would hold the interface up for good if it were opened
// to be read: it gives no picture.
TEST_F(PicturesTest, PipeInAPicturesPlaceGivesNoPicture) {
    orvane::testing::TempFolder folder;
    for (const char* name : {"skin.png", "skin.svg"}) {
        const QString pipe = folder.file(QString::fromLatin1(name));
        // A named pipe with mode 0600 stands where the picture would be. loadPicture must return a
        // null pixmap without opening it, or the test would block.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        EXPECT_TRUE(orvane::ui::loadPicture(pipe, {20, 20}).isNull()) << name;
    }
}

TEST_F(PicturesTest, BitmapKeepsItsScalingMode) {
    orvane::testing::TempFolder folder;
    QImage checks(2, 1, QImage::Format_RGB32);
    checks.setPixel(0, 0, qRgb(0, 0, 0));
    checks.setPixel(1, 0, qRgb(255, 255, 255));
    const QString path = folder.file("checks.png");
    ASSERT_TRUE(checks.save(path));
    // A 2x1 black-and-white picture scaled to 8x1 puts pixel 3 in the black half. Fast scaling
    // leaves it pure black; smooth scaling blends it toward white.
    const QImage fast = orvane::ui::loadPicture(path, {8, 1}, Qt::FastTransformation).toImage();
    const QImage smooth = orvane::ui::loadPicture(path, {8, 1}, Qt::SmoothTransformation).toImage();
    EXPECT_EQ(fast.pixel(3, 0), qRgb(0, 0, 0)) << "exact colours when scaled fast";
    EXPECT_NE(smooth.pixel(3, 0), qRgb(0, 0, 0)) << "blended when scaled smoothly";
}

TEST_F(PicturesTest, PanelsAndButtonsPaintTheirPictureAtTheirSize) {
    QWidget host;
    host.resize(200, 100);
    auto* box = new orvane::ui::PictureBox(&host);
    box->setPicture(QStringLiteral(":/pictures/panel.svg"));
    box->setGeometry(0, 0, 120, 90);
    // The button's rectangle is half the face's own 136x38.
    auto* button = orvane::ui::addGraphicButton(&host, QStringLiteral("b"), QStringLiteral(":/pictures/okbutton.svg"),
                                                {130, 10, 68, 19});
    // picture() keeps the full SVG size, and sizeHint stays the picture size, though both widgets
    // are laid out smaller.
    EXPECT_EQ(box->picture().size(), QSize(363, 466));
    EXPECT_EQ(button->sizeHint(), QSize(136, 38));

    QImage shown(host.size(), QImage::Format_ARGB32);
    shown.fill(Qt::transparent);
    host.render(&shown, {}, {}, QWidget::DrawChildren);
    const QImage panel = orvane::ui::loadPicture(QStringLiteral(":/pictures/panel.svg"), {120, 90}).toImage();
    const QImage face = orvane::ui::loadPicture(QStringLiteral(":/pictures/okbutton.svg"), {68, 19}).toImage();
    // The painted pixels match the picture rendered at each widget's own size, not a shrunken
    // full-size copy.
    EXPECT_EQ(shown.pixel(60, 45), panel.pixel(60, 45));
    // The button's centre pixel (34,9) is offset by its position (130,10) in the host.
    EXPECT_EQ(shown.pixel(130 + 34, 10 + 9), face.pixel(34, 9));
}

TEST_F(PicturesTest, FolderStandsOnPureWhite) {
    const QImage folder = orvane::ui::loadPicture(":/pictures/folder.svg").toImage();
    // Two opposite corners must be pure white, and a point near the middle must not be.
    EXPECT_EQ(folder.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(folder.pixel(36, 36), qRgb(255, 255, 255));
    EXPECT_NE(folder.pixel(18, 20), qRgb(255, 255, 255));
}

}  // namespace
