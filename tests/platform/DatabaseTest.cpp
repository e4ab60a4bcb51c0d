/*
 * Checks DatabaseConnection and RecordSet against SQLite files in temporary folders. Opening a
 * missing file or a file that is not a database fails and leaves nothing behind. A destroyed
 * connection takes its name out of Qt's connection registry, and preparing the driver registers no
 * connection. RecordSet binds positional values verbatim and fails when unattached or given bad
 * SQL.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThreadPool>

#include "database/Database.h"
#include "support/TempFolder.h"

using orvane::database::DatabaseConnection;
using orvane::database::RecordSet;
using orvane::testing::TempFolder;

namespace {

QString makeNotesStore(const TempFolder& folder) {
    const QString file = folder.file(QStringLiteral("notes.dat"));
    const QString name = QStringLiteral("test.maker");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, 标题 TEXT)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return file;
}

TEST(DatabaseConnectionTest, OpeningAMissingFileFailsAndCreatesNothing) {
    TempFolder folder;
    const QString missing = folder.file(QStringLiteral("data/Program.dat"));
    DatabaseConnection connection(QStringLiteral("test.missing"));
    EXPECT_FALSE(connection.open(missing));
    EXPECT_FALSE(connection.isOpen());
    // SQLite would normally create a missing file on open, so the path must still be absent and no
    // connection named test.missing may stay registered.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("test.missing")));
}

TEST(DatabaseConnectionTest, OpeningAFileThatIsNoDatabaseFails) {
    TempFolder folder;
    const QByteArray words = "编号,标题\n1,not sqlite\n";
    const QString file = folder.write(QStringLiteral("Program.dat"), words);
    DatabaseConnection connection(QStringLiteral("test.text"));
    EXPECT_FALSE(connection.open(file));
    EXPECT_FALSE(connection.isOpen());
    // The failed open must leave the text bytes unchanged, and a RecordSet attached to that
    // connection must still refuse to run SQL.
    EXPECT_EQ(folder.read(QStringLiteral("Program.dat")), words);

    RecordSet records;
    records.attach(&connection);
    EXPECT_FALSE(records.exec(QStringLiteral("SELECT 1")));
}

TEST(DatabaseConnectionTest, ClosesAndRemovesItsConnectionWhenDestroyed) {
    TempFolder folder;
    const QString file = makeNotesStore(folder);
    {
        DatabaseConnection connection(QStringLiteral("test.lifetime"));
        ASSERT_TRUE(connection.open(file, QStringLiteral("ignored password")));
        EXPECT_TRUE(connection.isOpen());
        EXPECT_EQ(connection.fileName(), file);
        EXPECT_TRUE(connection.database().isOpen());
    }
    // Once the connection goes out of scope, its name must no longer be registered with Qt.
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("test.lifetime")));
}

TEST(DatabaseConnectionTest, DriverLoadedAheadLeavesNoConnectionBehind) {
    const QStringList before = QSqlDatabase::connectionNames();
    orvane::database::prepareDriver();
    orvane::database::prepareDriver();
    // Waiting on the global pool lets any work the two calls queued there finish before the names
    // are compared.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);

    TempFolder folder;
    DatabaseConnection connection(QStringLiteral("test.prepared"));
    EXPECT_TRUE(connection.open(makeNotesStore(folder)));
}

TEST(RecordSetTest, BoundValuesAreStoredVerbatim) {
    TempFolder folder;
    const QString file = makeNotesStore(folder);
    DatabaseConnection connection(QStringLiteral("test.bound"));
    ASSERT_TRUE(connection.open(file));
    RecordSet records;
    records.attach(&connection);

    // Quotes, semicolons and SQL text bound through ? placeholders must come back character for
    // character, proving they are never spliced into the statement.
    const QStringList titles{QStringLiteral("O'Brien's note"), QStringLiteral("x'); DROP TABLE notes; --"),
                             QStringLiteral("\"引号\" ? ;")};
    for (const QString& title : titles) {
        ASSERT_TRUE(records.exec(QStringLiteral("INSERT INTO notes (标题) VALUES (?)"), {title}));
    }

    // The first row of an empty SQLite table gets id 1, so id >= 1 returns every inserted row in
    // insertion order.
    ASSERT_TRUE(records.exec(QStringLiteral("SELECT id, 标题 FROM notes WHERE id >= ? ORDER BY id"), {1}));
    QStringList stored;
    while (records.next()) stored << records.value(QStringLiteral("标题")).toString();
    EXPECT_EQ(stored, titles);

    ASSERT_TRUE(records.exec(QStringLiteral("SELECT 标题 FROM notes WHERE 标题 = ?"), {titles[0]}));
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.value(0).toString(), titles[0]);
    EXPECT_FALSE(records.next());
    // After close, next reports no row.
    records.close();
    EXPECT_FALSE(records.next());
}

TEST(RecordSetTest, FailsWithoutAnOpenConnectionOrWithBadSql) {
    RecordSet unattached;
    EXPECT_FALSE(unattached.exec(QStringLiteral("SELECT 1")));

    TempFolder folder;
    DatabaseConnection connection(QStringLiteral("test.badsql"));
    ASSERT_TRUE(connection.open(makeNotesStore(folder)));
    RecordSet records;
    records.attach(&connection);
    // A failed statement leaves the RecordSet usable for the next one.
    EXPECT_FALSE(records.exec(QStringLiteral("SELECT * FROM no_such_table")));
    EXPECT_TRUE(records.exec(QStringLiteral("SELECT count(*) FROM notes")));
}

}  // namespace
