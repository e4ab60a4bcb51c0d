/*
 * Lays out a program folder, then checks each subfolder and each store in data: SQL stores by
 * their column lists, record tables by the fields and default values an empty record reads back,
 * and the web-pages settings file by its slot values. SQL stores are read through
 * DatabaseConnection and RecordSet, record tables through RecordTableEngine, and the settings file
 * through the ini reader. Later tests write user data, remove a store or block the folder, then
 * call layOutProgramFolder again to see what it keeps, recreates or refuses.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "StoreLayout.h"
#include "database/Database.h"
#include "ini/IniFile.h"
#include "records/RecordTableEngine.h"
#include "support/TempFolder.h"

using orvane::database::DatabaseConnection;
using orvane::database::RecordSet;
using orvane::records::RecordTableEngine;
using orvane::testing::TempFolder;

namespace {

// Builds one entry per column in table order, as "name type", with " key" added for a primary-key
// column. A file that cannot be opened gives the single entry "<cannot open>", so the comparison
// prints a readable mismatch. A failing query gives an empty list.
QStringList columnsOf(const QString& file, const QString& table) {
    DatabaseConnection connection(QStringLiteral("test.columns"));
    if (!connection.open(file)) return {QStringLiteral("<cannot open>")};
    RecordSet records;
    records.attach(&connection);
    QStringList columns;
    if (!records.exec(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table})) return columns;
    while (records.next()) {
        // Column 2 of table_info is the column's place in the primary key, 0 when it is not part
        // of it. A first key column therefore reads as "编号 INTEGER key".
        columns << QStringLiteral("%1 %2%3").arg(records.value(0).toString(), records.value(1).toString(),
                                                 records.value(2).toInt() ? QStringLiteral(" key") : QString());
    }
    return columns;
}

TEST(StoreLayoutTest, LaysOutFoldersAndSqlStores) {
    TempFolder folder;
    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));
    for (const char* name : {"data", "dll", "txt", "My background", "logo"}) {
        EXPECT_TRUE(QFileInfo(folder.file(QString::fromUtf8(name))).isDir()) << name;
    }

    const QStringList program{QStringLiteral("编号 INTEGER key"), QStringLiteral("标题 TEXT"),
                              QStringLiteral("地址 TEXT")};
    // Inquiry.dat and Program.dat must each hold a table named Program with the same three
    // columns.
    EXPECT_EQ(columnsOf(folder.file(QStringLiteral("data/Inquiry.dat")), QStringLiteral("Program")), program);
    EXPECT_EQ(columnsOf(folder.file(QStringLiteral("data/Program.dat")), QStringLiteral("Program")), program);

    // Business is the key column followed by the fifteen text columns of the loop, sixteen in all,
    // which the second-run test relies on.
    QStringList business{QStringLiteral("编号 INTEGER key")};
    for (const char* name : {"姓名", "职务", "类型", "单位名称", "地址", "电话", "传真", "手机", "QQ", "网址", "开户行",
                             "帐户", "帐号", "备注", "邮箱"}) {
        business << QString::fromUtf8(name) + QStringLiteral(" TEXT");
    }
    EXPECT_EQ(columnsOf(folder.file(QStringLiteral("data/Business.dat")), QStringLiteral("Business")), business);

    // Hidden files count too, so data must hold exactly the six stores these tests open (three SQL
    // stores here, three record tables in the next test) and nothing else beside them.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden).size(), 6);
}

TEST(StoreLayoutTest, ShippedRecordTablesOpenWithTheirFields) {
    TempFolder folder;
    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));
    // Each entry gives a store's path, its field names, and the value each field must read back
    // from a freshly appended empty record.
    struct Table {
        const char* file;
        QStringList fields;
        QVariantList defaults;
    };
    const Table tables[] = {
        {"data/Shortcut Path.dat",
         {QStringLiteral("标签"), QStringLiteral("名称"), QStringLiteral("路径"), QStringLiteral("热键")},
         {QString(), QString(), QString(), qint64(0)}},
        {"data/Keyboard shortcuts.dat", {QStringLiteral("热键值"), QStringLiteral("路径")}, {qint64(0), QString()}},
        {"data/Information reminder.dat",
         {QStringLiteral("标题"), QStringLiteral("内容"), QStringLiteral("提醒时间")},
         {QString(), QString(), QString()}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.file);
        RecordTableEngine engine;
        ASSERT_TRUE(engine.open(folder.file(QString::fromUtf8(table.file)), QStringLiteral("t")));
        EXPECT_EQ(engine.count(), 0);
        // Appending with no values adds a record made only of defaults, and the reads below see
        // that record.
        ASSERT_TRUE(engine.append({}));
        for (int i = 0; i < table.fields.size(); ++i) {
            const QVariant value = engine.read(table.fields[i]);
            // The type is compared on its own, so a field with the right value but another type
            // still fails. For example, 热键 must read back as qint64(0).
            EXPECT_EQ(value.metaType(), table.defaults[i].metaType()) << table.fields[i].toStdString();
            EXPECT_EQ(value, table.defaults[i]) << table.fields[i].toStdString();
        }
    }
}

TEST(StoreLayoutTest, SecondRunKeepsExistingDataAndRestoresMissingStores) {
    TempFolder folder;
    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));
    {
        DatabaseConnection connection(QStringLiteral("test.keep"));
        ASSERT_TRUE(connection.open(folder.file(QStringLiteral("data/Program.dat"))));
        RecordSet records;
        records.attach(&connection);
        ASSERT_TRUE(records.exec(QStringLiteral("INSERT INTO Program (标题, 地址) VALUES (?, ?)"),
                                 {QStringLiteral("记事本"), QStringLiteral("/usr/bin/editor")}));
    }
    {
        RecordTableEngine engine;
        ASSERT_TRUE(engine.open(folder.file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("s")));
        ASSERT_TRUE(
            engine.append({QStringLiteral("常用"), QStringLiteral("编辑器"), QStringLiteral("/usr/bin/ed"), 65}));
    }
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("data/Business.dat"))));

    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));

    DatabaseConnection connection(QStringLiteral("test.check"));
    ASSERT_TRUE(connection.open(folder.file(QStringLiteral("data/Program.dat"))));
    RecordSet records;
    records.attach(&connection);
    ASSERT_TRUE(records.exec(QStringLiteral("SELECT 标题, 地址 FROM Program")));
    ASSERT_TRUE(records.next());
    EXPECT_EQ(records.value(0).toString(), QStringLiteral("记事本"));
    // Exactly one row: the second run neither added rows nor replaced the table.
    EXPECT_FALSE(records.next());

    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(folder.file(QStringLiteral("data/Shortcut Path.dat")), QStringLiteral("s")));
    // The record appended before the second run is still the only one in the record table.
    ASSERT_EQ(engine.count(), 1);
    engine.goFirst();
    EXPECT_EQ(engine.read(QStringLiteral("路径")).toString(), QStringLiteral("/usr/bin/ed"));

    EXPECT_EQ(columnsOf(folder.file(QStringLiteral("data/Business.dat")), QStringLiteral("Business")).size(), 16);
}

TEST(StoreLayoutTest, ShipsTheWebPagesFileWithEverySlotClearedAndKeepsAnExistingOne) {
    TempFolder folder;
    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));
    const QString file = folder.file(QStringLiteral("dll/TJ.dll"));
    // Slots 1, 2, 29 and 56 sample the first, an early, a middle and the last slot. Slot 57 reads
    // empty, so the filled slots end at 56.
    for (int slot : {1, 2, 29, 56}) {
        EXPECT_EQ(orvane::ini::readValue(file, QStringLiteral("w"), QStringLiteral("w%1").arg(slot)),
                  QStringLiteral("about:blank"));
        EXPECT_EQ(orvane::ini::readValue(file, QStringLiteral("w"), QStringLiteral("t%1").arg(slot)),
                  QStringLiteral("请添加网页"));
    }
    EXPECT_EQ(orvane::ini::readValue(file, QStringLiteral("w"), QStringLiteral("t57")), QString());

    // A caption the user changed must survive another layout, so an existing settings file is left
    // as it is.
    ASSERT_TRUE(orvane::ini::writeValue(file, QStringLiteral("w"), QStringLiteral("t3"), QStringLiteral("我的")));
    ASSERT_TRUE(orvane::stores::layOutProgramFolder(folder.path()));
    EXPECT_EQ(orvane::ini::readValue(file, QStringLiteral("w"), QStringLiteral("t3")), QStringLiteral("我的"));
}

TEST(StoreLayoutTest, FailsWhenTheProgramFolderCannotBeMade) {
    TempFolder folder;
    // A plain file stands where the parent folder would have to be, so no folder can be made below
    // it and the layout must report failure.
    const QString blocker = folder.write(QStringLiteral("blocker"), "a file, not a folder");
    EXPECT_FALSE(orvane::stores::layOutProgramFolder(blocker + QStringLiteral("/Orvane")));
}

}  // namespace
