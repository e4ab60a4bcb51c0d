#include "sections/BusinessRecordsFixture.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QWindow>
#include <functional>

using namespace records_tests;

namespace {

// The records window and its add window driven as the user drives them: keys go to whatever has
// the keyboard, clicks land where the window shows them.
void activate(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}
QWidget* keyboard() { return QApplication::focusWidget(); }
QString keyboardName() { return keyboard() ? keyboard()->objectName() : QStringLiteral("<none>"); }
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(keyboard(), nullptr);
    QTest::keyClick(keyboard(), key, modifiers);
}
void typeText(const QString& text) {
    ASSERT_NE(keyboard(), nullptr);
    keys(keyboard(), text);
}

class RecordsKeyboardTest : public BusinessRecordsTest {
public:
    using BusinessRecordsTest::unit;
    // A click on the records window at the place of a point of one of its parts: what lies over
    // the part there takes it.
    void clickAt(QWidget* part, QPoint at) {
        QTest::mouseClick(records->windowHandle(), Qt::LeftButton, {}, part->mapTo(records, at));
    }
    // On the row's name.
    void clickRow(int row) {
        clickAt(list()->viewport(), {30, list()->visualItemRect(list()->topLevelItem(row)).center().y()});
    }

protected:
    void seedThree() {
        seed({{QStringLiteral("张三"), QStringLiteral("朋友")},
              {QStringLiteral("李四"), QStringLiteral("同事")},
              {QStringLiteral("王五"), QStringLiteral("银行")}});
    }
};

struct BehindTheQuestion {
    const char* name;
    std::function<void(RecordsKeyboardTest&)> act;
};

class DeleteQuestionTest : public RecordsKeyboardTest, public ::testing::WithParamInterface<BehindTheQuestion> {};

// Whatever the user does behind the delete warning, the record it asked about is the one deleted:
// the warning has the keyboard, and the list takes neither keys nor clicks while it is up.
TEST_P(DeleteQuestionTest, TheRecordAskedAboutIsTheOneDeleted) {
    seedThree();
    ASSERT_NE(open(), nullptr);
    activate(records);
    clickRow(0);
    ASSERT_EQ(keyboard(), list());
    choose("删除");
    EXPECT_EQ(keyboardName(), QStringLiteral("确定删除按钮"));

    GetParam().act(*this);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_TRUE(unit("删除警告图片框")->isVisible());
    EXPECT_EQ(stored().size(), 3);

    EXPECT_EQ(keyboardName(), QStringLiteral("确定删除按钮"));
    press(Qt::Key_Return);
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("删除数据成功！"));
    EXPECT_EQ(stored(), QList<QStringList>({{"李四", "同事"}, {"王五", "银行"}}));
    EXPECT_EQ(listedNames(), QStringList({"李四", "王五"}));
}

INSTANTIATE_TEST_SUITE_P(
    Behind, DeleteQuestionTest,
    ::testing::Values(BehindTheQuestion{"ArrowKeys",
                                        [](RecordsKeyboardTest&) {
                                            press(Qt::Key_Down);
                                            press(Qt::Key_Down);
                                        }},
                      // Tab and the arrows move between the warning's two buttons, never out of it.
                      BehindTheQuestion{"TabAndArrows",
                                        [](RecordsKeyboardTest&) {
                                            press(Qt::Key_Tab);
                                            EXPECT_EQ(keyboardName(), QStringLiteral("取消删除按钮"));
                                            press(Qt::Key_Down);
                                            press(Qt::Key_Tab);
                                            press(Qt::Key_Up);
                                        }},
                      BehindTheQuestion{"ClickOnAnotherRow",
                                        [](RecordsKeyboardTest& t) {
                                            t.clickRow(2);
                                            t.clickRow(1);
                                        }},
                      BehindTheQuestion{"FilterTyped",
                                        [](RecordsKeyboardTest& t) {
                                            t.clickAt(t.unit("类型编辑框"), {10, 10});
                                            typeText(QStringLiteral("同事"));
                                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// Escape closes the warning as its close button does; the list takes the keyboard back and is
// free again.
TEST_F(RecordsKeyboardTest, EscapeClosesTheDeleteWarningAndDeletesNothing) {
    seedThree();
    ASSERT_NE(open(), nullptr);
    activate(records);
    clickRow(0);
    choose("删除");
    press(Qt::Key_Escape);
    EXPECT_FALSE(unit("删除警告图片框")->isVisible());
    EXPECT_TRUE(records->isVisible());
    EXPECT_EQ(stored().size(), 3);
    EXPECT_EQ(keyboard(), list());
    press(Qt::Key_Down);
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(1));
}

// The add form read from top to bottom, with what the user types into each box.
struct Typed {
    const char* box;
    const char* text;
};
const Typed AddForm[] = {
    {"单位名称编辑框", "华东贸易"}, {"姓名编辑框", "张伟"},        {"职务编辑框", "经理"},   {"类型组合框", "Supplier"},
    {"电话编辑框", "0753123"},      {"手机编辑框", "13812345678"}, {"传真编辑框", "0754"},   {"邮箱编辑框", "zw@a.cn"},
    {"QQ编辑框", "12345"},          {"地址编辑框", "上海"},        {"网址编辑框", "a.cn"},   {"帐户编辑框", "张伟"},
    {"帐号编辑框", "6222"},         {"开户行编辑框", "工行"},      {"业务范围编辑框", "16"},
};

TEST_F(RecordsKeyboardTest, TheAddFormIsFilledWithTabAndEnterAlone) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    ASSERT_NE(add, nullptr);
    activate(add);
    for (const Typed& t : AddForm) {
        ASSERT_EQ(keyboardName(), QString::fromUtf8(t.box));
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(QString::fromUtf8(t.text));
        press(Qt::Key_Tab);
    }
    // From the multi-line box at the bottom the keyboard goes round to the top.
    EXPECT_EQ(keyboardName(), QStringLiteral("单位名称编辑框"));
    EXPECT_TRUE(stored().isEmpty());
    press(Qt::Key_Return);
    EXPECT_EQ(labelText(add, "透明标签3"), QStringLiteral("添加记录成功！"));
    const QString all =
        QStringLiteral("单位名称,姓名,职务,类型,电话,手机,传真,邮箱,QQ,地址,网址,帐户,帐号,开户行,备注");
    QStringList typed;
    for (const Typed& t : AddForm) typed << QString::fromUtf8(t.text);
    EXPECT_EQ(stored(all), QList<QStringList>{typed});

    // The result box has the keyboard: Enter ends the add, and the record is listed.
    press(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(addWindow(), nullptr);
    EXPECT_EQ(listedNames(), QStringList({"张伟"}));
}

// Enter in any single-line box adds, the type's included, and does not put the type into its list.
TEST_F(RecordsKeyboardTest, EnterInASingleLineBoxAddsAndInTheMultiLineBoxBreaksTheLine) {
    ASSERT_NE(open(), nullptr);
    choose("添加");
    AddRecordWindow* add = addWindow();
    activate(add);
    // The form opens with the keyboard in its first box, its preset dash chosen to be typed over.
    ASSERT_EQ(keyboardName(), QStringLiteral("单位名称编辑框"));
    typeText(QStringLiteral("某公司"));
    auto* scope = add->findChild<QPlainTextEdit*>(QStringLiteral("业务范围编辑框"));
    scope->setFocus();
    press(Qt::Key_Return);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(scope->toPlainText(), QStringLiteral("\n-"));
    auto* type = add->findChild<QComboBox*>(QStringLiteral("类型组合框"));
    const int items = type->count();
    add->findChild<QLineEdit*>(QStringLiteral("姓名编辑框"))->setText(QStringLiteral("赵六"));
    type->setFocus();
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("Agent"));
    press(Qt::Key_Return);
    EXPECT_EQ(stored(QStringLiteral("单位名称, 姓名, 类型, 备注")),
              QList<QStringList>({{"某公司", "赵六", "Agent", "\n-"}}));
    EXPECT_EQ(type->count(), items);
}

TEST_F(RecordsKeyboardTest, EnterInAChangedBoxChangesTheRecord) {
    seedThree();
    ASSERT_NE(open(), nullptr);
    activate(records);
    clickRow(1);
    choose("修改");
    clickAt(unit("职务编辑框"), {10, 8});
    ASSERT_EQ(keyboardName(), QStringLiteral("职务编辑框"));
    press(Qt::Key_A, Qt::ControlModifier);
    typeText(QStringLiteral("会计"));
    press(Qt::Key_Tab);
    EXPECT_EQ(keyboardName(), QStringLiteral("类型编辑框1"));
    press(Qt::Key_Return);
    EXPECT_EQ(labelText(records, "透明标签5"), QStringLiteral("修改数据成功！"));
    EXPECT_EQ(stored(QStringLiteral("姓名, 职务")),
              QList<QStringList>({{"张三", "经理"}, {"李四", "会计"}, {"王五", "经理"}}));
}

struct EscapeCase {
    const char* name;
    const char* menuItem;  // what is under way; nullptr: nothing
    bool closes;
};

class RecordsEscapeTest : public RecordsKeyboardTest, public ::testing::WithParamInterface<EscapeCase> {};

// Escape closes the records window as its close button does: not while a change is under way,
// when that button is disabled and the typed values stay.
TEST_P(RecordsEscapeTest, EscapeDoesWhatTheCloseButtonDoes) {
    seedThree();
    ASSERT_NE(open(), nullptr);
    main->move(5, 300);
    activate(records);
    clickRow(0);
    if (GetParam().menuItem) {
        choose(GetParam().menuItem);
        setEdit(records, "姓名编辑框", QStringLiteral("张三丰"));
    }
    press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (GetParam().closes) {
        EXPECT_TRUE(main->findChildren<RecordsWindow*>().isEmpty());
        // The main window's set-up is applied again, as after the close button.
        EXPECT_EQ(main->pos(), QPoint(1024 - 398, 50));
        return;
    }
    ASSERT_EQ(main->findChildren<RecordsWindow*>().size(), 1);
    EXPECT_TRUE(records->isVisible());
    EXPECT_EQ(records->unitAs<QLineEdit>("姓名编辑框")->text(), QStringLiteral("张三丰"));
}

INSTANTIATE_TEST_SUITE_P(Escape, RecordsEscapeTest,
                         ::testing::Values(EscapeCase{"NothingUnderWay", nullptr, true},
                                           EscapeCase{"ChangeUnderWay", "修改", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape in the add window gives the add up as its close button 关闭添加 does, and after an add
// ends it as the result box's close button does.
TEST_F(RecordsKeyboardTest, EscapeClosesTheAddWindow) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "after an add" : "before");
        if (!records) {
            ASSERT_NE(open(), nullptr);
        }
        choose("添加");
        AddRecordWindow* add = addWindow();
        activate(add);
        if (added) {
            typeText(QStringLiteral("某公司"));
            add->findChild<QLineEdit*>(QStringLiteral("姓名编辑框"))->setText(QStringLiteral("赵六"));
            press(Qt::Key_Return);
            ASSERT_EQ(labelText(add, "透明标签3"), QStringLiteral("添加记录成功！"));
        }
        press(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(addWindow(), nullptr);
        EXPECT_TRUE(unit("关闭按钮")->isEnabled());
        EXPECT_FALSE(unit("添加图片框关闭")->isVisible());
        EXPECT_EQ(listedNames(), added ? QStringList({"赵六"}) : QStringList());
    }
}

}  // namespace
