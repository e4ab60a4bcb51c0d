#include "records/BusinessStore.h"
#include "sections/BusinessRecordsFixture.h"

#include <QImage>
#include <QMouseEvent>

using namespace records_tests;

namespace {

struct ScreenCase {
    const char* name;
    QSize screen;  // in the program's units: a scale factor divides the pixels
    QRect area;    // the work area; empty: the whole screen
    QPoint place;
};

class RecordsPlaceTest : public BusinessRecordsTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    RecordsWindow* openOn(const ScreenCase& screen) {
        f.fakes().desktop->width = screen.screen.width();
        f.fakes().desktop->height = screen.screen.height();
        f.fakes().desktop->area = screen.area;
        return open();
    }
    QRect area() { return f.fakes().desktop->availableArea(); }
    QRect onScreen(const char* name) {
        QWidget* part = unit(name);
        return QRect(part->mapTo(records, QPoint(0, 0)) + records->pos(), part->size());
    }
    // The pointer moved over a part of a window, with the desktop's pointer there.
    void movePointer(QWidget* over, QPoint to) {
        f.fakes().desktop->cursor = to;
        const QPointF local = over->mapFromGlobal(to);
        QMouseEvent move(QEvent::MouseMove, local, QPointF(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &move);
    }
};

// Beside the main window where the work area has room, else within the area; taller than the
// area, against its bottom edge, so that the close button is in sight.
TEST_P(RecordsPlaceTest, TheWindowOpensInTheWorkAreaWithItsCloseButtonInSight) {
    ASSERT_NE(openOn(GetParam()), nullptr);
    EXPECT_EQ(records->geometry(), QRect(GetParam().place, QSize(389, 538)));
    EXPECT_TRUE(area().contains(onScreen("关闭按钮")));
    EXPECT_GE(records->x(), area().left());
    EXPECT_LE(records->geometry().right(), area().right());
    // After an add the window is placed again, the same way.
    choose("添加");
    addWindow()->close();
    EXPECT_EQ(records->pos(), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Screens, RecordsPlaceTest,
                         ::testing::Values(ScreenCase{"Wide", {1280, 1024}, {}, {462, 50}},
                                           // 800 x 600 pixels at a scale factor of 1.25.
                                           ScreenCase{"Small", {640, 480}, {}, {0, -58}},
                                           // 1366 x 768 pixels at a scale factor of 2.
                                           ScreenCase{"ScaledLaptop", {683, 384}, {}, {0, -154}},
                                           ScreenCase{"PanelBelow", {1024, 600}, {0, 0, 1024, 568}, {206, 30}},
                                           ScreenCase{"DockLeftAndBarAbove", {800, 600}, {48, 24, 752, 576}, {48, 50}},
                                           ScreenCase{"BarAboveLowScreen", {1024, 560}, {0, 32, 1024, 528}, {206, 22}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Over a window taller than the work area, the pointer brings the row under it into view, as
// over the main window: at the area's top row the window's first, at its bottom row its last. The
// add window lies over the lower half wherever the records window goes, and the pointer over it
// moves both.
TEST_F(RecordsPlaceTest, ATooLowWindowShowsTheRowUnderThePointer) {
    ASSERT_NE(openOn({"", {683, 384}, {0, 24, 683, 360}, {}}), nullptr);
    ASSERT_EQ(records->pos(), QPoint(0, 384 - 538));
    const struct {
        QPoint pointer;
        int top;
    } steps[] = {{{100, 24}, 24}, {{100, 383}, 384 - 538}, {{500, 24}, 384 - 538}, {{100, 0}, 24}};
    for (const auto& s : steps) {
        movePointer(unit("超级列表框1"), s.pointer);
        EXPECT_EQ(records->pos(), QPoint(0, s.top)) << s.pointer.x() << "," << s.pointer.y();
    }

    choose("添加");
    AddRecordWindow* add = addWindow();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->pos(), records->pos() + QPoint(13, 187));
    movePointer(add, {100, 383});
    EXPECT_EQ(records->pos(), QPoint(0, 384 - 538));
    EXPECT_EQ(add->pos(), records->pos() + QPoint(13, 187));
    EXPECT_TRUE(area().contains(QRect(add->pos(), add->size())));
}

// A window that fits the area stays where it is, wherever the pointer goes.
TEST_F(RecordsPlaceTest, AWindowThatFitsStaysUnderThePointer) {
    ASSERT_NE(openOn({"", {1280, 1024}, {}, {}}), nullptr);
    for (const QPoint to : {QPoint(500, 0), QPoint(500, 1023), QPoint(470, 60)}) {
        movePointer(unit("超级列表框1"), to);
        EXPECT_EQ(records->pos(), QPoint(462, 50));
    }
}

// The ink of a widget's drawing, in the coordinates of the given ancestor.
QRect inkOn(QWidget* widget, QWidget* ancestor) {
    QImage ink(widget->size(), QImage::Format_ARGB32);
    ink.fill(Qt::transparent);
    widget->render(&ink, {}, {}, QWidget::RenderFlags());
    QRect box;
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(ink.pixel(x, y)) > 0) box |= QRect(x, y, 1, 1);
        }
    }
    return box.translated(widget->mapTo(ancestor, QPoint(0, 0)));
}

// Numbers as long as their boxes take are drawn in the values' own size, as the same text is in a
// wide box, and stand clear of the caption to their right.
TEST_F(BusinessRecordsTest, FullLengthNumbersAreDrawnLikeEveryOtherValue) {
    seed({{QStringLiteral("张三"), QStringLiteral("WWWWWWWW")}});
    ASSERT_NE(open(), nullptr);
    QWidget* panel = unit("我的名片图片框");
    const struct {
        int column;
        const char* value;
    } numbers[] = {
        {6, "0753123456789"}, {7, "0753123456789"}, {8, "138001380001"}, {9, "123456789012"}, {3, "WWWWWWWW"}};
    QTreeWidgetItem* item = list()->topLevelItem(0);
    for (const auto& n : numbers) item->setText(n.column, QString::fromUtf8(n.value));
    select(0);
    records->RecordsListDoubleClick();
    auto* wide = records->findChild<TransparentLabel*>(QStringLiteral("地址透明标签"));
    QList<TransparentLabel*> captions;
    for (auto* label : panel->findChildren<TransparentLabel*>()) {
        if (label->text().endsWith(QStringLiteral("："))) captions << label;
    }
    for (const auto& n : numbers) {
        const char* name = orvane::desk::businessColumns()[n.column].detailLabel;
        SCOPED_TRACE(name);
        QWidget* label = unit(name);
        const QRect ink = inkOn(label, panel);
        wide->setText(QString::fromUtf8(n.value));
        EXPECT_EQ(ink.size(), inkOn(wide, panel).size()) << "drawn in another size";
        for (TransparentLabel* caption : captions) {
            if (caption->geometry().top() != label->geometry().top() || caption->x() < label->x()) continue;
            EXPECT_GE(inkOn(caption, panel).left() - ink.right(), 6) << caption->text().toStdString();
        }
    }
}

int cursorX(QLineEdit* box) { return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(); }

// The change form's type box shows the eight Latin letters its limit takes, even eight of the
// widest: the box never scrolls them.
TEST_F(BusinessRecordsTest, TheChangeFormsTypeShowsEightLatinLettersWhole) {
    for (const char* letters : {"WWWWWWWW", "MMMMMMMM", "Supplier", "维修商店"})
        seed({{QStringLiteral("张三"), QString::fromUtf8(letters)}});
    ASSERT_NE(open(), nullptr);
    auto* type = records->unitAs<QLineEdit>("类型编辑框1");
    for (int row = 0; row < list()->topLevelItemCount(); ++row) {
        select(row);
        choose("修改");
        SCOPED_TRACE(type->text().toStdString());
        type->setCursorPosition(0);
        type->grab();
        const int first = cursorX(type);
        type->end(false);
        type->grab();
        // With the cursor after the last letter, the first stays where it was.
        EXPECT_NEAR(cursorX(type) - first, type->fontMetrics().horizontalAdvance(type->text()), 1);
        EXPECT_LE(cursorX(type), type->width() - 2);
        clickUnit("确定修改关闭按钮");
    }
}

struct EndOfChange {
    const char* name;
    const char* button;   // the button that ends the change
    const char* changed;  // the name shown at the end
};

class ChangeEndTest : public BusinessRecordsTest, public ::testing::WithParamInterface<EndOfChange> {};

// However a change ends, the record it was about stays selected, with its details shown.
TEST_P(ChangeEndTest, TheChangedRecordStaysSelected) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")},
          {QStringLiteral("李四"), QStringLiteral("同事")},
          {QStringLiteral("王五"), QStringLiteral("银行")}});
    ASSERT_NE(open(), nullptr);
    select(1);
    choose("修改");
    setEdit(records, "姓名编辑框", QStringLiteral("李四海"));
    clickUnit(GetParam().button);
    if (unit("修改数据图片框")->isVisible()) {
        ASSERT_EQ(labelText(records, "透明标签5"), QStringLiteral("修改数据成功！"));
        clickUnit("修改数据确定");
    }
    ASSERT_NE(list()->currentItem(), nullptr);
    EXPECT_EQ(list()->currentItem()->text(1), QString::fromUtf8(GetParam().changed));
    EXPECT_TRUE(list()->currentItem()->isSelected());
    EXPECT_EQ(list()->selectedItems().size(), 1);
    // 修改 again starts from that record.
    choose("修改");
    EXPECT_EQ(records->unitAs<QLineEdit>("姓名编辑框")->text(), QString::fromUtf8(GetParam().changed));
}

INSTANTIATE_TEST_SUITE_P(Ends, ChangeEndTest,
                         ::testing::Values(EndOfChange{"Confirmed", "确定修改按钮", "李四海"},
                                           EndOfChange{"GivenUp", "确定修改关闭按钮", "李四"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
