/*
 * Tests RecordTableEngine against SQLite table files in a temporary folder. Table files come from
 * createTableFile and are filled directly through Qt's SQLite driver. Several tests reopen a file
 * in a second engine (agesOnDisk) to see what has actually reached disk. The tests pin down the
 * engine's rules: 1-based record numbers, with an end position one past the last record; one table
 * and position per alias; removal that only marks a record until purge; purge moving the position
 * back; findForward starting at the current record; reads returning the stored type; and a Batch
 * that holds all changes until it is destroyed.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "records/RecordTableEngine.h"
#include "support/TempFolder.h"

using orvane::records::RecordTableEngine;
using orvane::testing::TempFolder;

namespace {

// A table of people: 姓名 text, 年龄 integer, 分数 real; record n holds "pn", n, n + 0.5.
class RecordTableEngineTest : public ::testing::Test {
protected:
    // Builds a three-field table with createTableFile and fills it through fill, so record n holds
    // "pn", n and n + 0.5.
    QString makeTable(const QString& name, int records) {
        const QString file = folder_.file(name);
        EXPECT_TRUE(RecordTableEngine::createTableFile(
            file, {QStringLiteral("姓名"), QStringLiteral("年龄"), QStringLiteral("分数")},
            {QStringLiteral("text"), QStringLiteral("integer"), QStringLiteral("real")}));
        fill(file, records);
        return file;
    }

    // Filled in one transaction straight into the file's records table: appending one by one
    // waits for the disk once per record.
    static void fill(const QString& file, int records) {
        // The named connection stays apart from any the engine opens.
        const QString name = QStringLiteral("test.fill");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(db.transaction());
            QSqlQuery insert(db);
            ASSERT_TRUE(
                insert.prepare(QStringLiteral("INSERT INTO records (deleted, 姓名, 年龄, 分数) VALUES (0, ?, ?, ?)")));
            for (int i = 1; i <= records; ++i) {
                insert.addBindValue(QStringLiteral("p%1").arg(i));
                insert.addBindValue(i);
                insert.addBindValue(i + 0.5);
                ASSERT_TRUE(insert.exec());
            }
            // Drops the prepared statement before the commit and close.
            insert = QSqlQuery();
            ASSERT_TRUE(db.commit());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Reads 年龄 of every record from a fresh engine, so the values come from the file.
    QList<int> agesOnDisk(const QString& file) {
        RecordTableEngine reader;
        QList<int> ages;
        // A failed open gives {-1}, which no expected list contains, so the comparison fails and
        // shows why.
        if (!reader.open(file, QStringLiteral("reader"))) return {-1};
        for (reader.goFirst(); !reader.atEnd(); reader.skip()) ages << reader.read(QStringLiteral("年龄")).toInt();
        return ages;
    }

    TempFolder folder_;
};

// Writes an arbitrary SQLite file statement by statement, for files that createTableFile would not
// make.
void makeSqliteFile(const QString& file, const QStringList& statements) {
    const QString name = QStringLiteral("test.foreign");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& statement : statements) ASSERT_TRUE(query.exec(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

TEST_F(RecordTableEngineTest, OpenRefusesFilesThatAreNotRecordTables) {
    const QString good = makeTable(QStringLiteral("good.dat"), 2);
    const QString text = folder_.write(QStringLiteral("text.dat"), "not a database at all, just some words\n");
    const QString foreign = folder_.file(QStringLiteral("foreign.dat"));
    makeSqliteFile(foreign, {QStringLiteral("CREATE TABLE Program (编号 INTEGER PRIMARY KEY, 标题 TEXT)")});
    // Describes a field its records table lacks.
    const QString mismatched = folder_.file(QStringLiteral("mismatched.dat"));
    makeSqliteFile(mismatched, {QStringLiteral("CREATE TABLE records (id INTEGER PRIMARY KEY, deleted INTEGER)"),
                                QStringLiteral("CREATE TABLE fields (position INTEGER, name TEXT, type TEXT)"),
                                QStringLiteral("INSERT INTO fields VALUES (1, '标题', 'text')")});
    const QString missing = folder_.file(QStringLiteral("missing.dat"));

    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(good, QStringLiteral("good")));
    // Moves good to record 2, so each failed open or select below can be checked against an
    // unchanged alias and position.
    engine.skip();
    for (const QString& file : {missing, text, foreign, mismatched}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(engine.open(file, QStringLiteral("bad")));
        EXPECT_FALSE(engine.select(QStringLiteral("bad")));
        EXPECT_EQ(engine.currentAlias(), QStringLiteral("good"));
        EXPECT_EQ(engine.recordNumber(), 2);
    }
    // Opening a missing file does not create it, and the text file is left byte-for-byte intact.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(folder_.read(QStringLiteral("text.dat")), QByteArray("not a database at all, just some words\n"));
}

TEST_F(RecordTableEngineTest, AliasesKeepTheirOwnTableAndPosition) {
    const QString small = makeTable(QStringLiteral("small.dat"), 2);
    const QString large = makeTable(QStringLiteral("large.dat"), 5);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(small, QStringLiteral("small")));
    engine.skip();
    ASSERT_TRUE(engine.open(large, QStringLiteral("large")));
    EXPECT_EQ(engine.currentAlias(), QStringLiteral("large"));
    EXPECT_EQ(engine.count(), 5);
    // Opening a new alias makes it current at record 1, while small keeps its record 2.
    EXPECT_EQ(engine.recordNumber(), 1);
    ASSERT_TRUE(engine.goTo(4));

    ASSERT_TRUE(engine.select(QStringLiteral("small")));
    EXPECT_EQ(engine.count(), 2);
    EXPECT_EQ(engine.recordNumber(), 2);
    EXPECT_EQ(engine.read(QStringLiteral("姓名")).toString(), QStringLiteral("p2"));

    EXPECT_FALSE(engine.select(QStringLiteral("none")));
    // A failed select leaves the current alias as it was.
    EXPECT_EQ(engine.currentAlias(), QStringLiteral("small"));

    ASSERT_TRUE(engine.select(QStringLiteral("large")));
    EXPECT_EQ(engine.read(QStringLiteral("姓名")).toString(), QStringLiteral("p4"));
}

TEST_F(RecordTableEngineTest, NothingOpenGivesNeutralAnswers) {
    RecordTableEngine engine;
    EXPECT_EQ(engine.currentAlias(), QString());
    EXPECT_EQ(engine.count(), 0);
    EXPECT_TRUE(engine.atEnd());
    EXPECT_FALSE(engine.goTo(1));
    EXPECT_FALSE(engine.read(QStringLiteral("姓名")).isValid());
    EXPECT_FALSE(engine.write(QStringLiteral("姓名"), QStringLiteral("x")));
    EXPECT_FALSE(engine.append({}));
    // With no table open, every query gives an empty answer and every change is refused; none of
    // them fails the test by crashing.
    EXPECT_FALSE(engine.findForward([] { return true; }));
}

TEST_F(RecordTableEngineTest, WalkMovesThroughRecordsAndStopsAtTheEnd) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 3), QStringLiteral("t")));
    engine.goFirst();
    QStringList names;
    QList<int> numbers;
    while (!engine.atEnd()) {
        names << engine.read(QStringLiteral("姓名")).toString();
        numbers << engine.recordNumber();
        engine.skip();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}));
    EXPECT_EQ(numbers, QList<int>({1, 2, 3}));
    // After the last of three records the position is 4 (count + 1); a further skip stays there,
    // and read gives an invalid value.
    EXPECT_EQ(engine.recordNumber(), 4);
    engine.skip();
    EXPECT_EQ(engine.recordNumber(), 4);
    EXPECT_FALSE(engine.read(QStringLiteral("姓名")).isValid());

    ASSERT_TRUE(engine.goTo(2));
    // goTo accepts only 1..count and leaves the position alone otherwise; only skip reaches count
    // + 1.
    for (int outside : {0, -1, 4, 5}) {
        EXPECT_FALSE(engine.goTo(outside)) << outside;
        EXPECT_EQ(engine.recordNumber(), 2) << outside;
    }
    engine.goFirst();
    EXPECT_EQ(engine.read(QStringLiteral("姓名")).toString(), QStringLiteral("p1"));
}

TEST_F(RecordTableEngineTest, EmptyTableIsAtEndFromTheStart) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("empty.dat"), 0), QStringLiteral("e")));
    engine.goFirst();
    EXPECT_TRUE(engine.atEnd());
    // On an empty table goFirst gives position 1, which is already count + 1 and therefore the
    // end.
    EXPECT_EQ(engine.recordNumber(), 1);
    EXPECT_FALSE(engine.goTo(1));
    EXPECT_FALSE(engine.remove());
    EXPECT_FALSE(engine.read(QStringLiteral("姓名")).isValid());
}

TEST_F(RecordTableEngineTest, AppendFillsFieldsInOrderAndDefaultsTheRest) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 0), QStringLiteral("t")));
    // Values fill fields in their order. Missing ones default to an empty QString, 0 or 0.0 by
    // field type. More values than fields are refused, and nothing is appended.
    ASSERT_TRUE(engine.append({QStringLiteral("甲"), 7, 1.25}));
    ASSERT_TRUE(engine.append({QStringLiteral("乙")}));
    ASSERT_TRUE(engine.append({}));
    EXPECT_FALSE(engine.append({QStringLiteral("丙"), 1, 2.0, QStringLiteral("too many")}));
    ASSERT_EQ(engine.count(), 3);

    struct Expected {
        int record;
        QVariant name, age, score;
    };
    const Expected rows[] = {
        {1, QStringLiteral("甲"), 7, 1.25},
        {2, QStringLiteral("乙"), 0, 0.0},
        {3, QString(), 0, 0.0},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.record);
        ASSERT_TRUE(engine.goTo(row.record));
        const QVariant name = engine.read(QStringLiteral("姓名"));
        // Even a defaulted text field reads back as a QString, not as some other type.
        EXPECT_EQ(name.metaType(), QMetaType::fromType<QString>());
        EXPECT_EQ(name.toString(), row.name.toString());
        EXPECT_EQ(engine.read(QStringLiteral("年龄")).toInt(), row.age.toInt());
        EXPECT_DOUBLE_EQ(engine.read(QStringLiteral("分数")).toDouble(), row.score.toDouble());
    }
}

TEST_F(RecordTableEngineTest, AppendMakesTheNewRecordCurrent) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 2), QStringLiteral("t")));
    engine.goFirst();
    ASSERT_TRUE(engine.append({QStringLiteral("new")}));
    EXPECT_EQ(engine.recordNumber(), 3);
    EXPECT_EQ(engine.read(QStringLiteral("姓名")).toString(), QStringLiteral("new"));
}

TEST_F(RecordTableEngineTest, FieldNamesMustMatchExactly) {
    const QString file = folder_.file(QStringLiteral("latin.dat"));
    ASSERT_TRUE(RecordTableEngine::createTableFile(file, {QStringLiteral("Name")}, {QStringLiteral("text")}));
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
    ASSERT_TRUE(engine.append({QStringLiteral("x")}));
    EXPECT_EQ(engine.read(QStringLiteral("Name")).toString(), QStringLiteral("x"));
    // Matching is case-sensitive with no trimming, and the internal columns id and deleted are not
    // reachable as fields.
    for (const QString& wrong : {QStringLiteral("name"), QStringLiteral("NAME"), QStringLiteral("Name "),
                                 QStringLiteral("id"), QStringLiteral("deleted")}) {
        EXPECT_FALSE(engine.read(wrong).isValid()) << wrong.toStdString();
        EXPECT_FALSE(engine.write(wrong, QStringLiteral("y"))) << wrong.toStdString();
    }
    EXPECT_EQ(engine.read(QStringLiteral("Name")).toString(), QStringLiteral("x"));
}

TEST_F(RecordTableEngineTest, WriteReachesTheFileAtOnce) {
    const QString file = makeTable(QStringLiteral("t.dat"), 3);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
    ASSERT_TRUE(engine.goTo(2));
    ASSERT_EQ(engine.read(QStringLiteral("年龄")).toInt(), 2);
    ASSERT_TRUE(engine.write(QStringLiteral("年龄"), 42));
    EXPECT_EQ(engine.read(QStringLiteral("年龄")).toInt(), 42);
    ASSERT_TRUE(engine.append({QStringLiteral("p4"), 4, 0.0}));

    // A fresh engine already sees the write and the append, so each change is on disk as soon as
    // it returns.
    EXPECT_EQ(agesOnDisk(file), QList<int>({1, 42, 3, 4}));

    // Skipping from record 4, the last, reaches the end, where write is refused.
    engine.skip();
    EXPECT_FALSE(engine.write(QStringLiteral("年龄"), 99));
    EXPECT_EQ(agesOnDisk(file), QList<int>({1, 42, 3, 4}));
}

TEST_F(RecordTableEngineTest, ReadGivesNumbersAsStored) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 1), QStringLiteral("t")));
    engine.goFirst();
    // An integer field reads back as qlonglong.
    ASSERT_EQ(engine.read(QStringLiteral("年龄")).metaType(), QMetaType::fromType<qlonglong>());
    ASSERT_TRUE(engine.write(QStringLiteral("年龄"), 2.5));
    ASSERT_TRUE(engine.write(QStringLiteral("分数"), 3));

    const QVariant age = engine.read(QStringLiteral("年龄"));
    // SQLite keeps 2.5 in an integer column as a real and turns 3 in a real column into 3.0, so
    // both reads give double; 17 reads back as qlonglong again.
    EXPECT_EQ(age.metaType(), QMetaType::fromType<double>());
    EXPECT_NEAR(age.toDouble(), 2.5, 1e-7);
    const QVariant score = engine.read(QStringLiteral("分数"));
    EXPECT_EQ(score.metaType(), QMetaType::fromType<double>());
    EXPECT_NEAR(score.toDouble(), 3.0, 1e-7);

    ASSERT_TRUE(engine.write(QStringLiteral("年龄"), 17));
    EXPECT_EQ(engine.read(QStringLiteral("年龄")).metaType(), QMetaType::fromType<qlonglong>());
}

TEST_F(RecordTableEngineTest, FindForwardStartsAtTheCurrentRecord) {
    struct Case {
        const char* name;
        int start;
        int wantedAge;
        bool found;
        int endPosition;
    };
    // Ages 1..5. Not found leaves the position at 6, the end. Visits run from start to min(end,
    // 5); for example "match lies behind" starts at 4, visits 4 and 5 and ends at 6.
    const Case cases[] = {
        {"from first", 1, 3, true, 3},  {"current matches", 3, 3, true, 3}, {"match lies behind", 4, 3, false, 6},
        {"last record", 1, 5, true, 5}, {"no match", 1, 9, false, 6},
    };
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 5), QStringLiteral("t")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine.goTo(c.start));
        QList<int> visited;
        const bool found = engine.findForward([&] {
            visited << engine.recordNumber();
            return engine.read(QStringLiteral("年龄")).toInt() == c.wantedAge;
        });
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(engine.recordNumber(), c.endPosition);
        ASSERT_FALSE(visited.isEmpty());
        EXPECT_EQ(visited.first(), c.start);
        EXPECT_EQ(visited.last(), std::min(c.endPosition, 5));
        EXPECT_EQ(visited.size(), std::min(c.endPosition, 5) - c.start + 1);
    }
}

TEST_F(RecordTableEngineTest, FindForwardBeforeTheFirstRecordStartsAtTheFirst) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 3), QStringLiteral("t")));
    engine.goFirst();
    ASSERT_TRUE(engine.remove());
    ASSERT_TRUE(engine.purge());
    // Removing and purging record 1 while on it moves the position back by one, to 0: before the
    // first record.
    ASSERT_EQ(engine.recordNumber(), 0);
    QStringList seen;
    EXPECT_FALSE(engine.findForward([&] {
        seen << engine.read(QStringLiteral("姓名")).toString();
        return false;
    }));
    // From position 0 the search starts at record 1, which now holds p2.
    EXPECT_EQ(seen, QStringList({QStringLiteral("p2"), QStringLiteral("p3")}));
}

TEST_F(RecordTableEngineTest, FindForwardOnEmptyTableNeverCallsTheCondition) {
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(makeTable(QStringLiteral("t.dat"), 0), QStringLiteral("t")));
    int calls = 0;
    EXPECT_FALSE(engine.findForward([&] {
        ++calls;
        return true;
    }));
    // On an empty table the condition is never called.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(engine.atEnd());
}

TEST_F(RecordTableEngineTest, RemovedRecordsStayUntilPurged) {
    const QString file = makeTable(QStringLiteral("t.dat"), 3);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
    ASSERT_TRUE(engine.goTo(2));
    ASSERT_TRUE(engine.remove());
    EXPECT_EQ(engine.count(), 3);
    // A removed record still counts and reads, and a fresh engine still walks all three; only
    // purge takes it out.
    EXPECT_EQ(engine.read(QStringLiteral("年龄")).toInt(), 2);
    EXPECT_EQ(agesOnDisk(file), QList<int>({1, 2, 3}));

    ASSERT_TRUE(engine.purge());
    EXPECT_EQ(engine.count(), 2);
    EXPECT_EQ(agesOnDisk(file), QList<int>({1, 3}));

    engine.goFirst();
    engine.skip();
    engine.skip();
    ASSERT_TRUE(engine.atEnd());
    // At the end there is no record to remove. purge with nothing marked still succeeds and leaves
    // the count alone.
    EXPECT_FALSE(engine.remove());
    ASSERT_TRUE(engine.purge());
    EXPECT_EQ(engine.count(), 2);
}

// The program's delete loop: take the count once, then test, maybe remove and purge, skip.
TEST_F(RecordTableEngineTest, PurgeInsideAWalkTestsEveryRecordOnce) {
    QSet<int> scattered;
    // Multiples of 7 up to 294 plus 120..140; the QSet drops the overlaps 126, 133 and 140.
    for (int age = 7; age <= 300; age += 7) scattered.insert(age);
    for (int age = 120; age <= 140; ++age) scattered.insert(age);
    struct Case {
        const char* name;
        int records;
        QSet<int> removed;
    };
    const Case cases[] = {
        {"none", 6, {}},
        {"first", 6, {1}},
        {"last", 6, {6}},
        {"consecutive", 6, {2, 3, 4}},
        {"alternate", 6, {1, 3, 5}},
        {"all", 6, {1, 2, 3, 4, 5, 6}},
        {"scattered over a long table", 300, scattered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = makeTable(QStringLiteral("%1.dat").arg(QString::fromLatin1(c.name)), c.records);
        RecordTableEngine engine;
        ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
        engine.goFirst();
        QList<int> tested;
        // Taken once, before any purge. Once records go, the last rounds find the end, where read
        // is invalid and toInt() gives 0, which no removed set holds.
        const int total = engine.count();
        for (int round = 0; round < total; ++round) {
            const QVariant age = engine.read(QStringLiteral("年龄"));
            if (age.isValid()) tested << age.toInt();
            if (c.removed.contains(age.toInt())) {
                ASSERT_TRUE(engine.remove());
                // purge moves the position back by one, so the following skip lands on the record
                // that moved into this place. For example, removing record 2 of 6 gives position
                // 1, then skip gives 2, which now holds age 3.
                ASSERT_TRUE(engine.purge());
            }
            engine.skip();
        }
        QList<int> all;
        QList<int> kept;
        for (int age = 1; age <= c.records; ++age) {
            all << age;
            if (!c.removed.contains(age)) kept << age;
        }
        EXPECT_EQ(tested, all);
        EXPECT_EQ(engine.count(), kept.size());
        EXPECT_EQ(agesOnDisk(file), kept);
    }
}

TEST_F(RecordTableEngineTest, LongWalkReadsEachRecordsOwnValues) {
    const QString file = makeTable(QStringLiteral("long.dat"), 300);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
    ASSERT_TRUE(engine.goTo(150));
    ASSERT_TRUE(engine.write(QStringLiteral("姓名"), QStringLiteral("changed")));
    int mismatches = 0;
    for (engine.goFirst(); !engine.atEnd(); engine.skip()) {
        const int n = engine.recordNumber();
        const QString name = n == 150 ? QStringLiteral("changed") : QStringLiteral("p%1").arg(n);
        if (engine.read(QStringLiteral("年龄")).toInt() != n ||
            engine.read(QStringLiteral("姓名")).toString() != name ||
            engine.read(QStringLiteral("分数")).toDouble() != n + 0.5) {
            ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(RecordTableEngineTest, GoFirstSeesChangesMadeThroughAnotherConnection) {
    const QString file = makeTable(QStringLiteral("shared.dat"), 3);
    RecordTableEngine reader;
    ASSERT_TRUE(reader.open(file, QStringLiteral("r")));
    reader.goFirst();
    ASSERT_EQ(reader.read(QStringLiteral("年龄")).toInt(), 1);

    RecordTableEngine writer;
    ASSERT_TRUE(writer.open(file, QStringLiteral("w")));
    ASSERT_TRUE(writer.goTo(2));
    ASSERT_TRUE(writer.write(QStringLiteral("年龄"), 20));

    reader.goFirst();
    reader.skip();
    // goFirst reads the file afresh, so reader sees writer's change; goTo does too.
    EXPECT_EQ(reader.read(QStringLiteral("年龄")).toInt(), 20);
    ASSERT_TRUE(reader.goTo(2));
    EXPECT_EQ(reader.read(QStringLiteral("年龄")).toInt(), 20);
}

TEST_F(RecordTableEngineTest, PurgeMovesThePositionBackByRemovedRecordsAtOrBeforeIt) {
    struct Case {
        const char* name;
        QList<int> marked;
        int position;
        int expectedPosition;
        // expectedPosition is the position minus the marked records at or before it. For {1, 4, 6}
        // at 4, that is 4 - 2 = 2, and record 2 is now age 3; at the end (7) with two removed, it
        // is 5, the new end.
        int expectedAge;  // 0: at the end
    };
    const Case cases[] = {
        {"removed after", {5, 6}, 3, 3, 3}, {"removed before", {1, 2}, 4, 2, 4},
        {"current removed", {4}, 4, 3, 3},  {"before, current and after", {1, 4, 6}, 4, 2, 3},
        {"at the end", {2, 3}, 7, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordTableEngine engine;
        ASSERT_TRUE(
            engine.open(makeTable(QStringLiteral("%1.dat").arg(QString::fromLatin1(c.name)), 6), QStringLiteral("t")));
        for (int record : c.marked) {
            ASSERT_TRUE(engine.goTo(record));
            ASSERT_TRUE(engine.remove());
        }
        // goTo cannot reach count + 1, so the end is reached by skipping.
        if (c.position <= engine.count()) {
            ASSERT_TRUE(engine.goTo(c.position));
        } else {
            while (!engine.atEnd()) engine.skip();
        }
        ASSERT_TRUE(engine.purge());
        EXPECT_EQ(engine.count(), 6 - c.marked.size());
        EXPECT_EQ(engine.recordNumber(), c.expectedPosition);
        if (c.expectedAge == 0) {
            EXPECT_TRUE(engine.atEnd());
        } else {
            EXPECT_EQ(engine.read(QStringLiteral("年龄")).toInt(), c.expectedAge);
        }
    }
}

TEST_F(RecordTableEngineTest, CreateTableFileRefusesExistingFilesAndBadFieldLists) {
    const QString existing = folder_.write(QStringLiteral("existing.dat"), "keep me");
    // An existing file is refused and left untouched.
    EXPECT_FALSE(RecordTableEngine::createTableFile(existing, {QStringLiteral("a")}, {QStringLiteral("text")}));
    EXPECT_EQ(folder_.read(QStringLiteral("existing.dat")), QByteArray("keep me"));

    struct Case {
        const char* name;
        QStringList fields, types;
    };
    // Refused in turn: no fields, fewer types than names, an unknown type, names differing only in
    // case, the internal name deleted, and an empty name. None of them leaves a file.
    const Case cases[] = {
        {"no fields", {}, {}},
        {"type missing", {QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("text")}},
        {"unknown type", {QStringLiteral("a")}, {QStringLiteral("date")}},
        {"twice", {QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("text"), QStringLiteral("text")}},
        {"reserved", {QStringLiteral("deleted")}, {QStringLiteral("integer")}},
        {"empty name", {QString()}, {QStringLiteral("text")}},
    };
    for (const Case& c : cases) {
        const QString file = folder_.file(QString::fromLatin1(c.name));
        EXPECT_FALSE(RecordTableEngine::createTableFile(file, c.fields, c.types)) << c.name;
        EXPECT_FALSE(QFileInfo::exists(file)) << c.name;
    }
}

TEST_F(RecordTableEngineTest, ReopeningAnAliasReplacesItsTable) {
    const QString first = makeTable(QStringLiteral("first.dat"), 1);
    const QString second = makeTable(QStringLiteral("second.dat"), 4);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(first, QStringLiteral("t")));
    ASSERT_TRUE(engine.open(second, QStringLiteral("t")));
    EXPECT_EQ(engine.count(), 4);
    // Reopening an alias swaps in the new table and starts it at record 1.
    EXPECT_EQ(engine.recordNumber(), 1);
}

// A batch's appends, writes, deletions and purges reach the file together when it ends.
TEST_F(RecordTableEngineTest, ABatchReachesTheFileAsOneWrite) {
    const QString file = makeTable(QStringLiteral("batch.dat"), 3);
    RecordTableEngine engine;
    ASSERT_TRUE(engine.open(file, QStringLiteral("t")));
    {
        const RecordTableEngine::Batch batch(engine);
        ASSERT_TRUE(engine.append({QStringLiteral("p4"), 4, 4.5}));
        ASSERT_TRUE(engine.goTo(1));
        ASSERT_TRUE(engine.write(QStringLiteral("年龄"), 10));
        ASSERT_TRUE(engine.goTo(2));
        ASSERT_TRUE(engine.remove());
        ASSERT_TRUE(engine.purge());
        EXPECT_EQ(engine.count(), 3);
        // Inside the batch the engine counts its own changes (3 + 1 appended - 1 purged = 3),
        // while the file still holds 1, 2, 3.
        EXPECT_EQ(agesOnDisk(file), (QList<int>{1, 2, 3}));
    }
    // Once the batch ends, all changes are on disk: age 1 became 10, record 2 was purged, and p4
    // was appended, giving 10, 3, 4.
    EXPECT_EQ(agesOnDisk(file), (QList<int>{10, 3, 4}));
    engine.goFirst();
    EXPECT_EQ(engine.read(QStringLiteral("年龄")).toInt(), 10);
}

}  // namespace
