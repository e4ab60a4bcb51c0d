/*
 * Checks that `MainWindow::load` refuses to start when any one of six data stores is unusable,
 * either as a zero-byte file or as an SQLite database that lacks the store's table. Each case
 * first sets up default accounts and a current user, then spoils one store and takes a copy of its
 * bytes. It then expects load to return null, show one message in style 0, end the program once,
 * write no shortcut settings file, and leave the spoiled store byte for byte as it was.
 */
#include "main/MainWindow.h"
#include "support/ProgramFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

// A real SQLite database that lacks the table its store is meant to hold.
void writeDatabaseWithoutTheTable(const QString& file) {
    // Removing the file first makes the database start empty instead of adding to a file left from
    // an earlier case.
    QFile::remove(file);
    {
        // A named connection keeps this database apart from the default one; the inner scope ends
        // `db` before `removeDatabase` drops the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(file);
        // An `ASSERT` inside a void helper returns only from the helper, so the calling test goes
        // on and fails later.
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE Other (x INTEGER)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

struct StoreCase {
    const char* file;
    bool empty;  // a 0-byte file; otherwise a database without the store's table
};

class UnusableStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(UnusableStoreTest, EndsTheProgramWithItsMessageBeforeAnythingIsWritten) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    const QString file = f.folder().file(QString::fromUtf8(GetParam().file));
    // Empty cases write zero bytes; the others build a database holding only an unrelated table.
    if (GetParam().empty) {
        f.folder().write(QString::fromUtf8(GetParam().file), QByteArray());
    } else {
        writeDatabaseWithoutTheTable(file);
    }
    // Taken before `load` so the last check shows the store was not rewritten.
    const QByteArray before = f.folder().read(QString::fromUtf8(GetParam().file));

    EXPECT_EQ(MainWindow::load(f.state()), nullptr);
    ASSERT_EQ(f.fakes().messageBoxes->shown.size(), 1);
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].text, QStringLiteral("数据库打开失败!程序关闭"));
    EXPECT_EQ(f.fakes().messageBoxes->shown[0].style, 0);
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    // `KSJ.dll` in the start folder is the shortcut settings file, so its absence shows the
    // program ended before saving settings.
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("KSJ.dll"))));
    EXPECT_EQ(f.folder().read(QString::fromUtf8(GetParam().file)), before);
}

INSTANTIATE_TEST_SUITE_P(
    EachStore, UnusableStoreTest,
    ::testing::Values(StoreCase{"data/Inquiry.dat", true}, StoreCase{"data/Program.dat", true},
                      StoreCase{"data/Business.dat", true}, StoreCase{"data/Shortcut Path.dat", true},
                      StoreCase{"data/Keyboard shortcuts.dat", true}, StoreCase{"data/Information reminder.dat", true},
                      StoreCase{"data/Inquiry.dat", false}, StoreCase{"data/Program.dat", false},
                      StoreCase{"data/Business.dat", false}, StoreCase{"data/Shortcut Path.dat", false},
                      StoreCase{"data/Keyboard shortcuts.dat", false},
                      StoreCase{"data/Information reminder.dat", false}),
    [](const ::testing::TestParamInfo<StoreCase>& info) {
        // File paths hold slashes and spaces, so names use the kind plus the index, e.g. the
        // seventh case becomes `TableLess6`.
        return std::string(info.param.empty ? "Empty" : "TableLess") + std::to_string(info.index);
    });

}  // namespace
