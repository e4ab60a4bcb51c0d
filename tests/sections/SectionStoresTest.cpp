/*
 * Checks that an unusable SQL store stops the program during MainWindow::load. Each of three store
 * files is made missing, empty, a database without its table, or not a database at all. Load must
 * then return null after one message naming the file, end the program once, and free the globals
 * once, without creating other files or changing the store. A second test starts with a separate
 * current folder that has no stores and expects a normal start, with no store created there.
 */
#include "WebDirectorySection.h"
#include "mainwindow/MainWindow.h"
#include "records/BusinessSection.h"
#include "support/ProgramFixture.h"
#include "support/UnusableStores.h"

#include <gtest/gtest.h>

#include <QFile>

using orvane::core::MainWindow;
using orvane::testing::ProgramFixture;

namespace {

// The sections that keep the SQL stores: the phone book and the site lists.
orvane::core::MainWindowSections storeSections() {
    // The two sections whose stores are under test.
    return {std::make_shared<orvane::desk::BusinessSection>(), std::make_shared<orvane::web::WebDirectorySection>()};
}

enum class Damage { Missing, Empty, TableLess, NoDatabase };

struct StoreCase {
    const char* file;
    Damage damage;
};

class UnusableSectionStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(UnusableSectionStoreTest, EndsTheProgramWithItsMessageBeforeAnythingIsWritten) {
    ProgramFixture f;
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    f.state().sections = storeSections();
    const QString name = QString::fromUtf8(GetParam().file);
    const QString file = f.folder().file(name);
    switch (GetParam().damage) {
        case Damage::Missing:
            QFile::remove(file);
            break;
        case Damage::Empty:
            f.folder().write(name, QByteArray());
            break;
        case Damage::TableLess:
            orvane::testing::writeDatabaseWithoutTheTable(file);
            break;
        case Damage::NoDatabase:
            f.folder().write(name, "this is no database");
            break;
    }
    // The damaged file's bytes are kept to show afterwards that loading left them untouched.
    const bool existed = QFile::exists(file);
    const QByteArray before = existed ? f.folder().read(name) : QByteArray();

    EXPECT_EQ(MainWindow::load(f.state()), nullptr);
    const auto& shown = f.fakes().messageBoxes->shown;
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, orvane::core::storeOpenFailureText(file));
    // The message has no icon and no title.
    EXPECT_EQ(shown[0].style, orvane::services::MessageStyle(orvane::services::MessageIcon::None));
    EXPECT_TRUE(shown[0].title.isEmpty());
    EXPECT_EQ(f.fakes().programEnd->ends, 1);
    EXPECT_EQ(f.state().freeGlobalsRuns(), 1);
    // KSJ.dll and txt/ind.dll are still missing, so load stopped before writing them.
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("KSJ.dll"))));
    EXPECT_FALSE(QFile::exists(f.folder().file(QStringLiteral("txt/ind.dll"))));
    ASSERT_EQ(QFile::exists(file), existed);  // never created
    if (existed) {
        EXPECT_EQ(f.folder().read(name), before);
    }
}

// Three files times four kinds of damage gives twelve cases.
std::vector<StoreCase> storeCases() {
    std::vector<StoreCase> cases;
    for (const char* file : {"data/Inquiry.dat", "data/Program.dat", "data/Business.dat"})
        for (Damage damage : {Damage::Missing, Damage::Empty, Damage::TableLess, Damage::NoDatabase})
            cases.push_back({file, damage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachStore, UnusableSectionStoreTest, ::testing::ValuesIn(storeCases()));

// The phone book reads the known types from the store of the current folder too; without one the
// program still starts, and no store is made there.
TEST(SectionStores, ACurrentFolderWithoutStoresStillStartsAndGetsNone) {
    ProgramFixture f(true, true);
    f.writeDefaultAccounts();
    f.setCurrentUser(QStringLiteral("管理员"));
    f.state().sections = storeSections();
    std::unique_ptr<MainWindow> window(MainWindow::load(f.state()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f.fakes().programEnd->ends, 0);
    // The program started without a store in the current folder and did not create one.
    EXPECT_FALSE(QFile::exists(f.currentFolder() + "/data/Business.dat"));
}

}  // namespace
