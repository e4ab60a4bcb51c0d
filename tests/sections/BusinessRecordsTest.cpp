/*
 * Drives the records window end to end: listing and type filtering, selection into the edit boxes,
 * the detail labels shown on a double-click, the help box, both ways of closing, and the add,
 * modify and delete flows with their result boxes and input limits. Each test seeds the store
 * through the fixture, opens the window and acts on widgets found by unit name. It then checks
 * both the widgets and the rows read back through stored(). A closed window only leaves its parent
 * once posted DeferredDelete events are flushed, so several tests call sendPostedEvents before
 * looking for it. Parameterised suites reuse the fixture for filters, closing paths, screen sizes
 * and invalid keys.
 */
#include "files/FileSizeLimit.h"
#include "notepad/NotepadSection.h"
#include "records/BusinessStore.h"
#include "sections/BusinessRecordsFixture.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <QWindow>

using namespace records_tests;

namespace {

TEST_F(BusinessRecordsTest, ListsEveryRecordWithItsKeyInAZeroWidthColumn) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("维修商")}});
    f.fakes().desktop->width = 1280;
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(records->isVisible());
    // The window sits 818 pixels left of the desktop's right edge, so on a 1280-wide desktop its x
    // is 462. Its size is 389 by 538.
    EXPECT_EQ(records->geometry(), QRect(1280 - 818, 50, 389, 538));
    EXPECT_FALSE(records->mask().isEmpty());
    EXPECT_EQ(listedNames(), QStringList({"张三", "李四"}));
    ASSERT_EQ(list()->columnCount(), 16);
    // Column 0 carries the key at width 0, so it is hidden, yet its text is still readable: row 0
    // holds 1.
    const int widths[] = {0, 125, 100, 120, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(list()->columnWidth(i), widths[i]) << i;
    EXPECT_EQ(list()->headerItem()->text(14), QStringLiteral("备注"));
    EXPECT_EQ(list()->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(list()->topLevelItem(1)->text(3), QStringLiteral("维修商"));
    EXPECT_EQ(unit("在线音乐按钮")->toolTip(), QStringLiteral("在线音乐"));
    EXPECT_EQ(unit("确定修改关闭按钮")->toolTip(), QStringLiteral("关闭修改"));

    // A second press brings the open window forward instead of opening another.
    click(unitOf<QAbstractButton>(*main, QStringLiteral("我的名片按钮")));
    EXPECT_EQ(main->findChildren<RecordsWindow*>().size(), 1);
}

struct FilterCase {
    const char* filter;
    QStringList names;
};

class TypeFilterTest : public BusinessRecordsTest, public ::testing::WithParamInterface<FilterCase> {};

// The five rows give the filter an empty type, apostrophes in both name and type, and two types
// that share 维修. Each filter is typed as keys, and the listed names must match exactly, in store
// order. Clearing the box brings back all five rows.
TEST_P(TypeFilterTest, ListsTheRecordsWhoseTypeHoldsTheText) {
    seed({{QStringLiteral("甲"), QStringLiteral("维修商")},
          {QStringLiteral("乙"), QStringLiteral("朋友")},
          {QStringLiteral("丙"), QStringLiteral("汽车维修")},
          {QStringLiteral("O'Brien"), QStringLiteral("O'Neil's")},
          {QStringLiteral("丁"), QStringLiteral("")}});
    ASSERT_NE(open(), nullptr);
    auto* edit = records->unitAs<QLineEdit>("类型编辑框");
    keys(edit, QString::fromUtf8(GetParam().filter));
    EXPECT_EQ(listedNames(), GetParam().names);
    edit->clear();
    EXPECT_EQ(listedNames().size(), 5);
    // No filter, including those with quotes, may raise a message box.
    EXPECT_TRUE(f.fakes().messageBoxes->shown.isEmpty());
}

// The quote cases show that the text is matched literally. A lone quote and O'Neil's find only
// O'Brien's row, and x' OR '1'='1 finds nothing rather than everything.
INSTANTIATE_TEST_SUITE_P(Filters, TypeFilterTest,
                         ::testing::Values(FilterCase{"维修", {"甲", "丙"}}, FilterCase{"'", {"O'Brien"}},
                                           FilterCase{"O'Neil's", {"O'Brien"}}, FilterCase{"朋", {"乙"}},
                                           FilterCase{"没有", {}}, FilterCase{"x' OR '1'='1", {}}));

TEST_F(BusinessRecordsTest, UnitNamesOfTheRecordsWindowStayItsOwn) {
    ASSERT_NE(open(), nullptr);
    // Both windows have a list of this name: the main window's is the launcher list.
    QWidget* mainList = unitOf(*main, QStringLiteral("超级列表框1"));
    ASSERT_NE(mainList, nullptr);
    // unitOf on the main window must find the main window's own list, not the records window's
    // list of the same name.
    EXPECT_NE(mainList, list());
    EXPECT_EQ(mainList->window(), main);
    EXPECT_EQ(list()->window(), records);
}

TEST_F(BusinessRecordsTest, SelectionFillsTheEditBoxesAndADoubleClickTheDetails) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友"), QStringLiteral("07531234567")},
          {QStringLiteral("李四"), QStringLiteral("同事")}});
    ASSERT_NE(open(), nullptr);
    auto* lastName = records->findChild<TransparentLabel*>(QStringLiteral("姓名透明标签"));
    lastName->setText(QStringLiteral("之前"));
    // A double-click away from any row changes nothing.
    records->RecordsListDoubleClick();
    EXPECT_EQ(lastName->text(), QStringLiteral("之前"));

    // Selecting row 0 fills the edit boxes but leaves the detail label as it was. Only a
    // double-click on a row copies values into the labels.
    select(0);
    EXPECT_EQ(records->unitAs<QLineEdit>("姓名编辑框")->text(), QStringLiteral("张三"));
    EXPECT_EQ(records->unitAs<QLineEdit>("类型编辑框1")->text(), QStringLiteral("朋友"));
    EXPECT_EQ(records->unitAs<QLineEdit>("电话编辑框")->text(), QStringLiteral("07531234567"));
    EXPECT_EQ(records->unitAs<QLineEdit>("电话编辑框")->cursorPosition(), 0);  // shows its beginning
    EXPECT_EQ(records->unitAs<QPlainTextEdit>("业务范围编辑框")->toPlainText(), QStringLiteral("范围"));
    EXPECT_EQ(lastName->text(), QStringLiteral("之前"));

    const QRect row = list()->visualItemRect(list()->topLevelItem(0));
    // An x of 30 lands in column 1, the name column, because column 0 is zero wide. The single
    // click makes row 0 current before the double-click event arrives at the same spot.
    const QPoint at(30, row.center().y());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, list()->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &doubleClick);
    EXPECT_EQ(lastName->text(), QStringLiteral("张三"));
    EXPECT_EQ(labelText(records, "业务范围透明标签"), QStringLiteral("范围"));
    EXPECT_EQ(labelText(records, "单位名称透明标签"), QStringLiteral("公司"));
    EXPECT_EQ(unit("单位名称透明标签")->pos(), QPoint(44, 175));
    EXPECT_EQ(unit("业务范围透明标签")->geometry(), QRect(75, 384, 272, 72));
}

// Each value stays inside its box: no ink in a box's last column or row, where a value running
// on or a line cut through would leave it, and no box over another.
TEST_F(BusinessRecordsTest, LongDetailValuesStayInsideTheirBoxes) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}});
    ASSERT_NE(open(), nullptr);
    QTreeWidgetItem* item = list()->topLevelItem(0);
    const struct {
        int column;
        QString value;
    } values[] = {
        {1, QStringLiteral("欧阳司马长名字很长的人")},
        {4, QStringLiteral("某某市某某区某某街道某某大厦某某层某某国际贸易有限责任公司")},
        {6, QStringLiteral("0753123456789")},
        {7, QStringLiteral("0753987654321")},
        {8, QStringLiteral("138001380001")},
        {10, QStringLiteral("http://www.example-company-with-a-long-name.com.cn/products/index.html?id=1234567890")},
        {12, QStringLiteral("某某国际贸易有限责任公司某某分公司的帐户名称")},
        {13, QStringLiteral("6222021234567890123456789")},
        {14, QString(130, QChar(0x4e1a))},
        {15, QStringLiteral("someone.with.a.long.address@example-company.com.cn")},
    };
    // Values go straight into the list item, not the store, so the labels show whatever the row
    // holds. Selecting and then double-clicking copies them into the detail labels.
    for (const auto& v : values) item->setText(v.column, v.value);
    select(0);
    records->RecordsListDoubleClick();

    QList<QWidget*> boxes;
    for (const auto& v : values) {
        // businessColumns maps each list column to the name of its detail label.
        const char* name = orvane::desk::businessColumns()[v.column].detailLabel;
        SCOPED_TRACE(name);
        auto* label = records->findChild<TransparentLabel*>(QString::fromUtf8(name));
        ASSERT_EQ(label->text(), v.value);
        // Rendering into a fully transparent image leaves alpha above 0 only where the label drew,
        // so each such pixel counts as ink.
        QImage ink(label->size(), QImage::Format_ARGB32);
        ink.fill(Qt::transparent);
        label->render(&ink, {}, {}, QWidget::RenderFlags());
        int inked = 0;
        int atRightEdge = 0;
        int atBottomEdge = 0;
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                const bool inky = qAlpha(ink.pixel(x, y)) > 0;
                inked += inky;
                // Ink in the last column means text reaches the box's right edge. Ink in the last
                // row means a line is cut by the bottom edge.
                atRightEdge += inky && x == ink.width() - 1;
                atBottomEdge += inky && y == ink.height() - 1;
            }
        }
        EXPECT_GT(inked, 0) << "the value is shown";
        EXPECT_EQ(atRightEdge, 0) << "runs on past its box";
        EXPECT_EQ(atBottomEdge, 0) << "a line cut through";
    }
    const QList<TransparentLabel*> labels = unit("我的名片图片框")->findChildren<TransparentLabel*>();
    // Every pair of labels visible inside 我的名片图片框 is checked in both orders, so one overlap is
    // reported twice.
    for (TransparentLabel* a : labels) {
        for (TransparentLabel* b : labels) {
            if (a == b || !a->isVisibleTo(unit("我的名片图片框")) || !b->isVisibleTo(unit("我的名片图片框"))) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->text().toStdString() << " / " << b->text().toStdString();
        }
    }
}

// Numbers as long as their boxes take, and names with underscores beside Chinese, show whole: no
// "…" (which would offer the whole value as a tool tip) and every underscore drawn.
TEST_F(BusinessRecordsTest, FullLengthNumbersAndUnderscoresShowWhole) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}});
    ASSERT_NE(open(), nullptr);
    QTreeWidgetItem* item = list()->topLevelItem(0);
    const struct {
        int column;
        QString value;
        QString withoutUnderscores;  // the same text with blanks for underscores, where it has any
    } values[] = {
        {6, QStringLiteral("0753123456789"), {}},
        {7, QStringLiteral("07531234567"), {}},
        {7, QStringLiteral("0753123456789"), {}},
        {8, QStringLiteral("138001380001"), {}},
        {9, QStringLiteral("123456789012"), {}},
        {1, QStringLiteral("王_五"), QStringLiteral("王 五")},
        {2, QStringLiteral("_经理_"), QStringLiteral(" 经理 ")},
        {4, QStringLiteral("华东_贸易_有限公司"), QStringLiteral("华东 贸易 有限公司")},
    };
    const auto render = [](QWidget* label) {
        QImage ink(label->size(), QImage::Format_ARGB32);
        ink.fill(Qt::transparent);
        label->render(&ink, {}, {}, QWidget::RenderFlags());
        return ink;
    };
    for (const auto& v : values) {
        const char* name = orvane::desk::businessColumns()[v.column].detailLabel;
        SCOPED_TRACE(name + (" " + v.value.toStdString()));
        auto* label = records->findChild<TransparentLabel*>(QString::fromUtf8(name));
        // Each value is written and the row is shown again in turn, so the label always holds the
        // value under test.
        item->setText(v.column, v.value);
        select(0);
        records->RecordsListDoubleClick();
        ASSERT_EQ(label->text(), v.value);
        // The tip from the previous value is hidden and waited for first. Otherwise a tip left
        // visible would fail the check for this value.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        // A label that elides its text offers the whole value as a tool tip. A visible tip after
        // this help event therefore means the value was cut.
        QHelpEvent tip(QEvent::ToolTip, label->rect().center(), label->mapToGlobal(label->rect().center()));
        QApplication::sendEvent(label, &tip);
        EXPECT_FALSE(QToolTip::isVisible()) << "shown cut";
        // Only values with underscores go on. If swapping each underscore for a blank leaves the
        // image unchanged, the underscores were not drawn.
        if (v.withoutUnderscores.isEmpty()) continue;
        const QImage drawn = render(label);
        label->setText(v.withoutUnderscores);
        EXPECT_NE(render(label), drawn) << "an underscore is not drawn";
    }
}

TEST_F(BusinessRecordsTest, HelpBoxOpensAndParksAgain) {
    ASSERT_NE(open(), nullptr);
    // Pressing the help label shows the help box at (13, 24). Closing it hides the box and moves
    // it to x 400, beyond the window's 389-pixel width.
    QTest::mousePress(unit("帮助透明标签1"), Qt::LeftButton);
    EXPECT_TRUE(unit("帮助图片框")->isVisible());
    EXPECT_EQ(unit("帮助图片框")->pos(), QPoint(13, 24));
    EXPECT_TRUE(labelText(records, "透明标签6").startsWith(QStringLiteral("    电话号簿软件界面简洁")));
    EXPECT_TRUE(labelText(records, "透明标签6").endsWith(QStringLiteral("在菜单中选择删除，删除完成。")));
    clickUnit("关闭帮助图片框按钮");
    EXPECT_FALSE(unit("帮助图片框")->isVisible());
    EXPECT_EQ(unit("帮助图片框")->pos(), QPoint(400, 24));
}

class ClosingTest : public BusinessRecordsTest, public ::testing::WithParamInterface<bool> {};

// With true, the records window is closed in the middle of an add. With false, the add window
// closes first, which enables the close button again, and that button then closes the records
// window. Either way the main window must return to (626, 50), that is 1024 minus 398, even though
// it was moved to (5, 300), and it must show its main menu panel.
TEST_P(ClosingTest, ClosingRestoresTheMainWindowWhicheverWayItCloses) {
    ASSERT_NE(open(), nullptr);
    QTest::mouseClick(unitOf<QAbstractButton>(*main, QStringLiteral("应用程序按钮")), Qt::LeftButton);
    main->move(5, 300);
    choose("添加");
    ASSERT_NE(addWindow(), nullptr);
    if (GetParam()) {
        // The window manager's close, in the middle of an add.
        records->close();
    } else {
        // The add window's close by the window manager gives the add up; then the close button.
        addWindow()->close();
        EXPECT_TRUE(unit("关闭按钮")->isEnabled());
        clickUnit("关闭按钮");
    }
    EXPECT_FALSE(records->isVisible());
    EXPECT_EQ(main->pos(), QPoint(1024 - 398, 50));
    EXPECT_FALSE(unitOf(*main, QStringLiteral("主菜单图片框"))->isHidden());
    // The records window is deleted later, so DeferredDelete events are flushed before checking
    // that it has left main's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->findChildren<RecordsWindow*>().isEmpty());
    // The next press opens a fresh window.
    click(unitOf<QAbstractButton>(*main, QStringLiteral("我的名片按钮")));
    EXPECT_EQ(main->findChildren<RecordsWindow*>().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(ByButtonOrWindowManager, ClosingTest, ::testing::Values(false, true));

// Here the notepad is installed too, and its panel is opened while the records window is up.
// Closing the records window must leave the notepad panel on top at its own centre, with the main
// menu panel visible and 主菜单按钮 disabled.
TEST_F(BusinessRecordsTest, ClosingLeavesAFramedPanelOfTheMainWindowOnTop) {
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    f.state().sections = {std::make_shared<orvane::desk::BusinessSection>(),
                          std::make_shared<orvane::desk::NotepadSection>()};
    main = MainWindow::load(f.state());
    ASSERT_NE(main, nullptr);
    click(unitOf<QAbstractButton>(*main, QStringLiteral("我的名片按钮")));
    records = main->findChild<RecordsWindow*>();
    ASSERT_NE(records, nullptr);
    // With the phone book open, the notepad gets a note; then the phone book closes.
    click(unitOf<QAbstractButton>(*main, QStringLiteral("记事本按钮")));
    unitOf<QPlainTextEdit>(*main, QStringLiteral("记事本编辑框"))->setPlainText(QStringLiteral("07531234567"));
    clickUnit("关闭按钮");
    QWidget* notepad = unitOf(*main, QStringLiteral("记事本图片框"));
    EXPECT_TRUE(unitOf(*main, QStringLiteral("主菜单图片框"))->isVisible());
    EXPECT_TRUE(notepad->isVisible());
    QWidget* onTop = main->childAt(notepad->geometry().center());
    // childAt returns the deepest child, so the panel itself or any of its descendants at that
    // point counts as on top.
    EXPECT_TRUE(onTop == notepad || notepad->isAncestorOf(onTop));
    EXPECT_FALSE(unitOf(*main, QStringLiteral("主菜单按钮"))->isEnabled());
}

TEST_F(BusinessRecordsTest, OnlineMusicButtonRequestsTheMusicWindowOnce) {
    ASSERT_NE(open(), nullptr);
    // The spy counts each emission of onlineMusicRequested; one click must emit exactly one.
    QSignalSpy requests(main, &MainWindow::onlineMusicRequested);
    clickUnit("在线音乐按钮");
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(BusinessRecordsTest, AddWithOnlyANameStoresTheDashesAndEmptiesTheForm) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(unit("添加时隐藏列表图片框")->isVisible());
    EXPECT_EQ(unit("添加图片框关闭")->pos(), QPoint(21, 158));
    EXPECT_EQ(unit("确定添加按钮")->geometry(), QRect(16, 1, 105, 22));
    EXPECT_EQ(unit("确定添加关闭按钮")->pos(), QPoint(312, 1));
    EXPECT_EQ(unit("确定修改关闭按钮")->pos(), QPoint(312, 1));
    // The close button stays disabled while the add window is open.
    EXPECT_FALSE(unit("关闭按钮")->isEnabled());
    // On the default desktop the add window lands at (219, 237): 1024 minus 805, and 768 minus
    // 531.
    EXPECT_EQ(add->pos(), QPoint(1024 - 805, 768 - 531));
    // Asking to add again while an add window is open must not create a second one.
    choose("添加");
    EXPECT_EQ(records->findChildren<AddRecordWindow*>().size(), 1);

    type(add, "姓名编辑框", QStringLiteral("王五"));
    clickUnit("确定添加按钮");
    EXPECT_EQ(labelText(add, "透明标签3"), QStringLiteral("添加记录成功！"));
    EXPECT_EQ(labelText(add, "透明标签4"), QStringLiteral("信息"));
    EXPECT_TRUE(add->unit(QStringLiteral("添加记录图片框"))->isVisible());
    EXPECT_EQ(add->unit(QStringLiteral("添加记录图片框"))->pos(), QPoint(48, 104));
    EXPECT_FALSE(unit("添加时隐藏列表图片框")->isVisible());
    EXPECT_EQ(unit("添加时隐藏列表图片框")->pos(), QPoint(389, 40));
    const QString all =
        QStringLiteral("姓名,职务,类型,单位名称,地址,电话,传真,手机,QQ,网址,开户行,帐户,帐号,备注,邮箱");
    // Each box left untouched stores a dash, and the type combo's default, 家人, is stored as the
    // type.
    EXPECT_EQ(stored(all),
              QList<QStringList>({{"王五", "-", "家人", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}}));
    // A success empties the form, so the combo text is empty too rather than back to 家人.
    EXPECT_TRUE(add->findChild<QLineEdit*>(QStringLiteral("职务编辑框"))->text().isEmpty());
    EXPECT_TRUE(add->findChild<QComboBox*>(QStringLiteral("类型组合框"))->currentText().isEmpty());
    // Not listed until the add ends.
    EXPECT_TRUE(listedNames().isEmpty());

    // The second press right after a success finds the form empty.
    clickUnit("确定添加按钮");
    // The emptied form fails the name check and writes nothing, so there is still one row.
    EXPECT_EQ(labelText(add, "透明标签3"), QStringLiteral("姓名编辑框不能为空！"));
    EXPECT_EQ(stored().size(), 1);

    // The OK in the result box ends the add. Once the window is deleted, the list is read again
    // and shows 王五, and the close button is enabled again.
    click(add->unit(QStringLiteral("添加记录确定")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(addWindow(), nullptr);
    EXPECT_EQ(listedNames(), QStringList({"王五"}));
    EXPECT_TRUE(unit("关闭按钮")->isEnabled());
    EXPECT_FALSE(unit("添加图片框关闭")->isVisible());
}

class AddWindowPlaceTest : public BusinessRecordsTest, public ::testing::WithParamInterface<QSize> {};

// Wherever the records window is, the add window lies over its lower half, as on a 768-pixel screen.
TEST_P(AddWindowPlaceTest, TheAddWindowLiesOverTheLowerHalfOfTheRecordsWindow) {
    // Only the desktop size changes. The records window is always 50 from the top, so the add
    // window's y is 50 plus 187, which is 237, the same as 768 minus 531 on every screen. Its x is
    // the width minus 818 plus 13, which is the width minus 805.
    f.fakes().desktop->width = GetParam().width();
    f.fakes().desktop->height = GetParam().height();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(records->pos(), QPoint(GetParam().width() - 818, 50));
    choose("添加");
    ASSERT_NE(addWindow(), nullptr);
    EXPECT_EQ(addWindow()->pos(), records->pos() + QPoint(13, 187));
    EXPECT_EQ(addWindow()->pos(), QPoint(GetParam().width() - 805, 768 - 531));
    clickUnit("确定添加关闭按钮");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // After the records window moves by (-100, 120), the next add window keeps the same (13, 187)
    // offset from it.
    records->move(records->pos() + QPoint(-100, 120));
    choose("添加");
    EXPECT_EQ(addWindow()->pos(), records->pos() + QPoint(13, 187));
}

INSTANTIATE_TEST_SUITE_P(Screens, AddWindowPlaceTest,
                         ::testing::Values(QSize(1024, 768), QSize(1600, 1000), QSize(1280, 720), QSize(3840, 2160)));

TEST_F(BusinessRecordsTest, AddWithAnEmptyNameWritesNothingAndKeepsTheValues) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    // Only the unit name is typed, so the name check fails, and the typed value must survive that
    // failure.
    type(add, "单位名称编辑框", QStringLiteral("某公司"));
    clickUnit("确定添加按钮");
    EXPECT_EQ(labelText(add, "透明标签3"), QStringLiteral("姓名编辑框不能为空！"));
    EXPECT_TRUE(add->unit(QStringLiteral("添加记录图片框"))->isVisible());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(add->findChild<QLineEdit*>(QStringLiteral("单位名称编辑框"))->text(), QStringLiteral("某公司"));

    // Giving the add up lists the table again and restores the bars.
    clickUnit("确定添加关闭按钮");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(addWindow(), nullptr);
    EXPECT_TRUE(unit("关闭按钮")->isEnabled());
    EXPECT_FALSE(unit("添加时隐藏列表图片框")->isVisible());
}

// Under a file-size limit (ulimit -f) the insert fails like any other: the program lives on and
// says so. Run in a child, whose signal disposition starts as a fresh program's does.
TEST_F(BusinessRecordsTest, AnAddBeyondTheFileSizeLimitFailsWithItsMessage) {
    // The threadsafe style runs the child as a fresh run of the test binary rather than a forked
    // copy of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the child, SIGXFSZ is set back to its default and reportWritesBeyondTheSizeLimit is
    // called. The soft file-size limit drops to 0 only after the name is typed, so just the insert
    // runs into it; the hard limit stays as read. The child exits with 2 if the window fails to
    // open, 0 if the add reports 添加记录失败！, and 1 for any other message. The parent expects 0.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            orvane::files::reportWritesBeyondTheSizeLimit();
            if (!open()) std::_Exit(2);
            choose("添加");
            AddRecordWindow* add = addWindow();
            type(add, "姓名编辑框", QStringLiteral("王五"));
            rlimit none{};
            getrlimit(RLIMIT_FSIZE, &none);
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
            clickUnit("确定添加按钮");
            std::_Exit(labelText(add, "透明标签3") == QStringLiteral("添加记录失败！") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Every other box is cleared here, unlike the untouched form whose boxes store dashes, so each
// stores an empty string and not NULL. The name and type keep their apostrophes as typed.
TEST_F(BusinessRecordsTest, AnApostropheIsStoredAndEmptyFieldsAreEmptyText) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    type(add, "姓名编辑框", QStringLiteral("O'Brien"));
    // setEditText puts the type in without any key presses.
    add->findChild<QComboBox*>(QStringLiteral("类型组合框"))->setEditText(QStringLiteral("Pat's"));
    for (const char* name : {"职务编辑框", "单位名称编辑框", "电话编辑框", "传真编辑框", "手机编辑框", "QQ编辑框",
                             "网址编辑框", "开户行编辑框", "帐户编辑框", "帐号编辑框", "地址编辑框", "邮箱编辑框"})
        setEdit(add, name, QString());
    add->findChild<QPlainTextEdit*>(QStringLiteral("业务范围编辑框"))->clear();
    clickUnit("确定添加按钮");
    EXPECT_EQ(labelText(add, "透明标签3"), QStringLiteral("添加记录成功！"));
    click(add->unit(QStringLiteral("添加记录图片框关闭按钮")));
    const QString all =
        QStringLiteral("姓名,职务,类型,单位名称,地址,电话,传真,手机,QQ,网址,开户行,帐户,帐号,备注,邮箱");
    EXPECT_EQ(stored(all),
              QList<QStringList>({{"O'Brien", "", "Pat's", "", "", "", "", "", "", "", "", "", "", "", ""}}));
    // Typing 's into the filter then finds the row by its stored type, Pat's.
    keys(records->unitAs<QLineEdit>("类型编辑框"), QStringLiteral("'s"));
    EXPECT_EQ(listedNames(), QStringList({"O'Brien"}));
}

TEST_F(BusinessRecordsTest, NumbersOnlyBoxesRefuseTypedLettersAndKeepTheirLimits) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    auto* phone = add->findChild<QLineEdit*>(QStringLiteral("电话编辑框"));
    // The phone box starts as a single dash, since with no text the cursor could not sit at 1.
    // Typing after the dash, 5 goes in and a is refused, which leaves -5.
    phone->setCursorPosition(1);
    keys(phone, QStringLiteral("5a"));
    EXPECT_EQ(phone->text(), QStringLiteral("-5"));
    // The dash is refused and the digits stop at 13: 0753 and 123456789 are kept, and the final 01
    // is dropped.
    type(add, "电话编辑框", QStringLiteral("0753-12345678901"));
    EXPECT_EQ(phone->text(), QStringLiteral("0753123456789"));
    // The QQ box stops at 12 digits, while 职务 below takes letters and dashes.
    type(add, "QQ编辑框", QStringLiteral("1234567890123"));
    EXPECT_EQ(add->findChild<QLineEdit*>(QStringLiteral("QQ编辑框"))->text(), QStringLiteral("123456789012"));
    type(add, "职务编辑框", QStringLiteral("a-1"));
    EXPECT_EQ(add->findChild<QLineEdit*>(QStringLiteral("职务编辑框"))->text(), QStringLiteral("a-1"));
    // A full box refuses a key at its start instead of losing its last digit.
    auto* fax = add->findChild<QLineEdit*>(QStringLiteral("传真编辑框"));
    type(add, "传真编辑框", QStringLiteral("1234567890123"));
    QTest::keyClick(fax, Qt::Key_Home);
    keys(fax, QStringLiteral("9"));
    EXPECT_EQ(fax->text(), QStringLiteral("1234567890123"));
    EXPECT_EQ(fax->cursorPosition(), 0);

    auto* scope = add->findChild<QPlainTextEdit*>(QStringLiteral("业务范围编辑框"));
    scope->clear();
    // A paste that does not fit whole is refused; one that fits goes in.
    QApplication::clipboard()->setText(QString(140, QChar(0x4e2d)));
    scope->paste();
    EXPECT_EQ(scope->toPlainText(), QString());
    QApplication::clipboard()->setText(QString(130, QChar(0x4e2d)));
    scope->paste();
    EXPECT_EQ(scope->toPlainText(), QString(130, QChar(0x4e2d)));
    scope->moveCursor(QTextCursor::Start);
    keys(scope, QStringLiteral("业"));
    EXPECT_EQ(scope->toPlainText(), QString(130, QChar(0x4e2d)));
    EXPECT_EQ(scope->textCursor().position(), 0);
}

TEST_F(BusinessRecordsTest, TypeComboListsTheBuiltInItemsThenTheStoredTypes) {
    {
        ASSERT_NE(open(), nullptr);
        choose("添加");
        auto* combo = addWindow()->findChild<QComboBox*>(QStringLiteral("类型组合框"));
        // With an empty store the combo holds 17 built-in items, ending in 维修商, and shows 家人.
        EXPECT_EQ(combo->count(), 17);
        EXPECT_EQ(combo->itemText(16), QStringLiteral("维修商"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("家人"));
    }
}

TEST_F(BusinessRecordsTest, TypeComboWithStoredTypesListsThemAfterTheBuiltInItems) {
    // Two rows share 朋友 and one has a NULL type, so the combo gains two entries: 朋友 once, then
    // 供应商. That makes 17 plus 2, which is 19. With stored types present, no item is current.
    seed({{QStringLiteral("甲"), QStringLiteral("朋友")},
          {QStringLiteral("乙"), QStringLiteral("朋友")},
          {QStringLiteral("丙"), QVariant()},
          {QStringLiteral("丁"), QStringLiteral("供应商")}});
    ASSERT_NE(open(), nullptr);
    choose("添加");
    auto* combo = addWindow()->findChild<QComboBox*>(QStringLiteral("类型组合框"));
    ASSERT_EQ(combo->count(), 19);
    EXPECT_EQ(combo->itemText(17), QStringLiteral("朋友"));
    EXPECT_EQ(combo->itemText(18), QStringLiteral("供应商"));
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(combo->currentText().isEmpty());
}

TEST_F(BusinessRecordsTest, ModifyChangesTheSelectedRowOnly) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("同事")}});
    ASSERT_NE(open(), nullptr);
    // Row 1 is changed while row 0 must stay as it was, and the apostrophe in the new name is
    // stored as typed. While modifying, the edit panel sits at (13, 187) in place of 图片框2, and the
    // close button is disabled until the result box appears.
    select(1);
    choose("修改");
    EXPECT_EQ(unit("添加_修改图片框")->pos(), QPoint(13, 187));
    EXPECT_TRUE(unit("添加_修改图片框")->isVisible());
    EXPECT_TRUE(unit("确定修改图片框")->isVisible());
    EXPECT_FALSE(unit("图片框2")->isVisible());
    EXPECT_FALSE(unit("关闭按钮")->isEnabled());
    setEdit(records, "姓名编辑框", QStringLiteral("李四'"));
    setEdit(records, "类型编辑框1", QStringLiteral("维修商"));
    clickUnit("确定修改按钮");
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("修改数据成功！"));
    EXPECT_EQ(labelText(records, "透明标签24"), QStringLiteral("信息"));
    EXPECT_EQ(unit("修改数据图片框")->pos(), QPoint(56, 249));
    EXPECT_TRUE(unit("修改数据图片框")->isVisible());
    EXPECT_TRUE(unit("关闭按钮")->isEnabled());
    EXPECT_EQ(stored(), QList<QStringList>({{"张三", "朋友"}, {"李四'", "维修商"}}));
    EXPECT_EQ(listedNames(), QStringList({"张三", "李四'"}));

    // Confirming the result hides both the edit panel and the result box and brings 图片框2 back.
    clickUnit("修改数据确定");
    EXPECT_FALSE(unit("修改数据图片框")->isVisible());
    EXPECT_FALSE(unit("添加_修改图片框")->isVisible());
    EXPECT_TRUE(unit("图片框2")->isVisible());
    EXPECT_FALSE(unit("确定修改图片框")->isVisible());
}

// The records window belongs to the main window and the add window to the records window, so that a
// window manager keeps each above its owner; the add result box takes the keyboard, and Enter
// answers it.
TEST_F(BusinessRecordsTest, TheWindowsBelongToTheirOwnersAndTheAddResultTakesEnter) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    ASSERT_NE(add, nullptr);
    // Both windows are dialogs, and their transient parents chain the add window to the records
    // window and that to the main window.
    EXPECT_EQ(records->windowType(), Qt::Dialog);
    EXPECT_EQ(add->windowType(), Qt::Dialog);
    ASSERT_NE(add->windowHandle(), nullptr);
    EXPECT_EQ(add->windowHandle()->transientParent(), records->windowHandle());
    EXPECT_EQ(records->windowHandle()->transientParent(), main->windowHandle());

    type(add, "姓名编辑框", QStringLiteral("赵六"));
    clickUnit("确定添加按钮");
    ASSERT_EQ(labelText(add, "透明标签3"), QStringLiteral("添加记录成功！"));
    // After a success, the OK in the result box holds the focus, so Return on it closes the add
    // window and the new name is listed.
    QWidget* ok = add->unit(QStringLiteral("添加记录确定"));
    EXPECT_EQ(add->focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(addWindow(), nullptr);
    EXPECT_EQ(listedNames(), QStringList{QStringLiteral("赵六")});
}

// The list read afresh after the change keeps the changed record selected, so its details show the
// stored values at once.
TEST_F(BusinessRecordsTest, ModifyShowsTheChangedRecordsDetails) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("同事")}});
    ASSERT_NE(open(), nullptr);
    select(1);
    // The details are shown before the change, so the test sees them updated by the modify itself
    // and not by a later double-click.
    records->RecordsListDoubleClick();
    ASSERT_EQ(labelText(records, "姓名透明标签"), QStringLiteral("李四"));
    choose("修改");
    setEdit(records, "姓名编辑框", QStringLiteral("李四海"));
    setEdit(records, "类型编辑框1", QStringLiteral("维修商"));
    clickUnit("确定修改按钮");
    ASSERT_EQ(labelText(records, "透明标签5"), QStringLiteral("修改数据成功！"));
    EXPECT_EQ(labelText(records, "姓名透明标签"), QStringLiteral("李四海"));
    EXPECT_EQ(labelText(records, "类型透明标签"), QStringLiteral("维修商"));
    ASSERT_NE(list()->currentItem(), nullptr);
    EXPECT_EQ(list()->currentItem()->text(1), QStringLiteral("李四海"));
    EXPECT_TRUE(list()->currentItem()->isSelected());
}

// A record whose business scope holds line breaks shows on one line, and so does every other row;
// the value itself keeps its lines.
TEST_F(BusinessRecordsTest, ALineBreakInAValueKeepsEveryRowOneLineHigh) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("同事")}});
    ASSERT_NE(open(), nullptr);
    const int oneLine = list()->visualItemRect(list()->topLevelItem(1)).height();
    ASSERT_GT(oneLine, 0);
    for (const char* scope : {"修理\r\n安装\r\n保养", "第一行\n第二行\n第三行\n第四行"}) {
        SCOPED_TRACE(scope);
        // The value is written through the program's own connection, 数据库连接1, and the list is read
        // again with RequeryRecords, bypassing the forms.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("数据库连接1")));
        q.prepare(QStringLiteral("UPDATE Business SET 备注 = ? WHERE 姓名 = '张三'"));
        q.addBindValue(QString::fromUtf8(scope));
        ASSERT_TRUE(q.exec());
        records->RequeryRecords();
        ASSERT_EQ(list()->topLevelItem(0)->text(14), QString::fromUtf8(scope));
        // Both the changed row and the other row keep the height measured before any line break
        // was stored.
        EXPECT_EQ(list()->visualItemRect(list()->topLevelItem(0)).height(), oneLine);
        EXPECT_EQ(list()->visualItemRect(list()->topLevelItem(1)).height(), oneLine);
        select(0);
        // The edit box shows the value with each CR LF pair turned into a single line break.
        EXPECT_EQ(records->unitAs<QPlainTextEdit>("业务范围编辑框")->toPlainText(),
                  QString::fromUtf8(scope).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
}

// The add form's type takes the 8 bytes that the change form and the help allow, typed or chosen.
TEST_F(BusinessRecordsTest, TheAddFormsTypeTakesEightBytes) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    auto* combo = addWindow()->findChild<QComboBox*>(QStringLiteral("类型组合框"));
    QLineEdit* typed = combo->lineEdit();
    const struct {
        const char* keys;
        const char* kept;
    } cases[] = {{"电子产品批发", "电子产品"}, {"abcdefghij", "abcdefgh"}, {"维修ab商店", "维修ab商"}};
    // Chinese characters count as 2 bytes and ASCII as 1. 电子产品 is 4 times 2, and 维修ab商 is 2 plus 2
    // plus 1 plus 1 plus 2, so both reach 8 and the next character is refused.
    for (const auto& c : cases) {
        typed->clear();
        keys(typed, QString::fromUtf8(c.keys));
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.kept)) << c.keys;
    }
    // Index 6 is a built-in item of 4 Chinese characters, 8 bytes, and it is kept whole.
    combo->setCurrentIndex(6);
    EXPECT_EQ(combo->currentText(), QStringLiteral("检疫海关"));
}

TEST_F(BusinessRecordsTest, ModifyKeepsAStoredTypeLongerThanTheBoxTakes) {
    // The add window's type takes any length; the records window's type box takes 8 bytes.
    seed({{QStringLiteral("张三"), QStringLiteral("电子产品批发")}});
    ASSERT_NE(open(), nullptr);
    select(0);
    choose("修改");
    auto* type = records->unitAs<QLineEdit>("类型编辑框1");
    type->setFocus();
    QTest::keyClick(type, Qt::Key_End);
    // The stored six characters, 12 bytes, show whole. The box refuses another character but lets
    // one be deleted, and the modify stores the shorter 10-byte value.
    EXPECT_EQ(type->text(), QStringLiteral("电子产品批发"));
    keys(type, QStringLiteral("商"));  // no room for more
    EXPECT_EQ(type->text(), QStringLiteral("电子产品批发"));
    QTest::keyClick(type, Qt::Key_Backspace);
    EXPECT_EQ(type->text(), QStringLiteral("电子产品批"));
    clickUnit("确定修改按钮");
    EXPECT_EQ(stored(), QList<QStringList>({{"张三", "电子产品批"}}));
}

struct NoRowCase {
    const char* name;
    const char* key;  // nullptr: nothing selected
};

class EditWithoutAValidRowTest : public BusinessRecordsTest, public ::testing::WithParamInterface<NoRowCase> {
protected:
    // Row 0 is selected so the edit boxes hold its values. Then either its key cell in column 0 is
    // overwritten with a non-number, an empty string or a key no row has, or the selection is
    // cleared. Each case must make modify and delete fail without touching the store.
    void prepare() {
        seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("同事")}});
        ASSERT_NE(open(), nullptr);
        select(0);  // the edit boxes hold a row
        if (GetParam().key) {
            list()->topLevelItem(0)->setText(0, QString::fromUtf8(GetParam().key));
        } else {
            list()->clearSelection();
        }
    }
};

TEST_P(EditWithoutAValidRowTest, ModifyReportsFailureAndChangesNothing) {
    prepare();
    choose("修改");
    setEdit(records, "姓名编辑框", QStringLiteral("改"));
    clickUnit("确定修改按钮");
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("修改数据失败！"));
    EXPECT_EQ(stored(), QList<QStringList>({{"张三", "朋友"}, {"李四", "同事"}}));
}

TEST_P(EditWithoutAValidRowTest, DeleteReportsFailureAndDeletesNothing) {
    prepare();
    choose("删除");
    EXPECT_EQ(labelText(records, "透明标签3"), QStringLiteral("您确定要删除吗？"));
    clickUnit("确定删除按钮");
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("删除数据失败！"));
    EXPECT_EQ(stored().size(), 2);
}

// The generator names each instance after its case, so the suffix reads NothingSelected,
// NotANumber, Empty or NoSuchRow.
INSTANTIATE_TEST_SUITE_P(Keys, EditWithoutAValidRowTest,
                         ::testing::Values(NoRowCase{"NothingSelected", nullptr}, NoRowCase{"NotANumber", "1 or 1=1"},
                                           NoRowCase{"Empty", ""}, NoRowCase{"NoSuchRow", "99"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BusinessRecordsTest, DeleteRemovesTheSelectedRowAndTheResultBoxResets) {
    seed({{QStringLiteral("张三"), QStringLiteral("朋友")}, {QStringLiteral("李四"), QStringLiteral("同事")}});
    ASSERT_NE(open(), nullptr);
    select(0);
    choose("删除");
    EXPECT_EQ(unit("删除警告图片框")->pos(), QPoint(56, 249));
    // Unlike add and modify, the close button stays enabled while the delete warning shows.
    EXPECT_TRUE(unit("关闭按钮")->isEnabled());
    // Cancelling the warning first must hide it and keep both rows; the confirmed delete
    // afterwards removes only the selected row.
    clickUnit("取消删除按钮");
    EXPECT_FALSE(unit("删除警告图片框")->isVisible());
    EXPECT_EQ(stored().size(), 2);

    choose("删除");
    clickUnit("确定删除按钮");
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("删除数据成功！"));
    EXPECT_FALSE(unit("删除警告图片框")->isVisible());
    EXPECT_EQ(stored(), QList<QStringList>({{"李四", "同事"}}));
    EXPECT_EQ(listedNames(), QStringList({"李四"}));
    // The delete result shows in the same 修改数据图片框 that the modify uses, and closing it brings back
    // 图片框1.
    clickUnit("修改数据图片框关闭按钮");
    EXPECT_FALSE(unit("修改数据图片框")->isVisible());
    EXPECT_TRUE(unit("图片框1")->isVisible());
}

}  // namespace
