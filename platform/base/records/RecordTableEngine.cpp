/*
 * Opens record tables stored as SQLite files and walks them by 1-based record number. Each Table
 * owns its own named connection, its field list read from the file's fields table, and the list of
 * row ids in ascending order, which turns a record number into a row id. Reads go through a window
 * of up to 128 records fetched with one prepared query. Writes, appends, delete marks and purges
 * go straight to the file and then adjust the ids, the position or the window so later reads
 * match. A Batch wraps the changes in one transaction and reloads the ids if the commit fails.
 */
#include "records/RecordTableEngine.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <atomic>

namespace orvane::records {

namespace {

const QString kDriver = QStringLiteral("QSQLITE");

// Doubles each double quote and wraps the name in double quotes, so a field name is always one SQL
// identifier: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Qt keeps connections in a global registry by name, so every table and every new file gets a name
// of its own; the atomic counter keeps names distinct across threads.
QString newConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("orvane.records.%1").arg(++counter);
}

// Anything but integer or real maps to TEXT; the field list has already been checked by
// validFieldList wherever this is used.
QString columnType(const QString& type) {
    if (type == QLatin1String("integer")) return QStringLiteral("INTEGER");
    if (type == QLatin1String("real")) return QStringLiteral("REAL");
    return QStringLiteral("TEXT");
}

// The value append binds for a field it was given no value for.
QVariant emptyValue(const QString& type) {
    if (type == QLatin1String("integer")) return qint64(0);
    if (type == QLatin1String("real")) return 0.0;
    return QString();
}

bool isKnownType(const QString& type) {
    return type == QLatin1String("text") || type == QLatin1String("integer") || type == QLatin1String("real");
}

// These two names are the engine's own columns in every records table, compared without case as
// SQLite does.
bool isReservedColumn(const QString& name) {
    return name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("deleted"), Qt::CaseInsensitive) == 0;
}

// Rejects an empty list, a count of types different from the count of fields, an empty name, a
// reserved name, a repeated name in any case, or an unknown type.
bool validFieldList(const QStringList& fields, const QStringList& types) {
    if (fields.isEmpty() || fields.size() != types.size()) return false;
    QSet<QString> seen;
    for (int i = 0; i < fields.size(); ++i) {
        // SQLite matches column names without regard to case.
        const QString folded = fields[i].toCaseFolded();
        if (fields[i].isEmpty() || isReservedColumn(fields[i]) || seen.contains(folded) || !isKnownType(types[i])) {
            return false;
        }
        seen.insert(folded);
    }
    return true;
}

// Removes a connection once no handle to it is left.
void dropConnection(QSqlDatabase& db) {
    const QString name = db.connectionName();
    db.close();
    // The caller's handle is emptied first, since removeDatabase only drops a connection once no
    // handle refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool execAll(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery query(db);
    for (const QString& sql : statements) {
        if (!query.exec(sql)) return false;
    }
    return true;
}

// Builds both tables and the field rows in one transaction, so the file either gets all of them
// or, after a rollback, none. The connection is always dropped before returning.
bool writeNewTableFile(const QString& file, const QStringList& fields, const QStringList& types) {
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, newConnectionName());
    db.setDatabaseName(file);
    bool ok = db.open() && db.transaction();
    if (ok) {
        QStringList columns{QStringLiteral("id INTEGER PRIMARY KEY"),
                            QStringLiteral("deleted INTEGER NOT NULL DEFAULT 0")};
        for (int i = 0; i < fields.size(); ++i) columns << quoted(fields[i]) + QLatin1Char(' ') + columnType(types[i]);
        ok = execAll(db, {QStringLiteral("CREATE TABLE records (%1)").arg(columns.join(QLatin1String(", "))),
                          QStringLiteral("CREATE TABLE fields (position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                                         "type TEXT NOT NULL)")});
        QSqlQuery insert(db);
        // Positions are stored from 1, and loadFields reads the fields back in position order.
        ok = ok && insert.prepare(QStringLiteral("INSERT INTO fields (position, name, type) VALUES (?, ?, ?)"));
        for (int i = 0; ok && i < fields.size(); ++i) {
            insert.addBindValue(i + 1);
            insert.addBindValue(fields[i]);
            insert.addBindValue(types[i]);
            ok = insert.exec();
        }
        // Releases the prepared statement before commit and before the connection is dropped.
        insert = QSqlQuery();
        // On any earlier failure the transaction is rolled back and the result stays false
        // whatever the rollback returns.
        ok = ok ? db.commit() : (db.rollback(), false);
    }
    dropConnection(db);
    return ok;
}

}  // namespace

// Values are read a window of records at a time: one query per record costs too much for the
// program's walks. Positioning with goFirst/goTo drops the window, so each walk sees the file as it
// is; changes made through this table update the window at once.
struct RecordTableEngine::Table {
    // Records fetched per window read. For example, at position 200 of 250 records one query fills
    // records 200 to 250.
    static constexpr int kWindow = 128;

    QSqlDatabase db;
    QStringList fields;
    QStringList types;
    // Field name to index into fields, types and each window row, matched with case as stored.
    QHash<QString, int> fieldIndex;
    // Ascending row ids, so record number n is the n-th smallest id known to this table.
    QVector<qint64> ids;  // row ids in record order
    // 1-based; 0 is before the first record and count()+1 is the end.
    int position = 0;

    mutable QSqlQuery windowQuery;
    // Values of each fetched record, keyed by row id. An empty list marks a record the file no
    // longer has.
    mutable QHash<qint64, QVariantList> window;

    ~Table() {
        // The prepared query is released first so that no query still holds the connection that
        // dropConnection removes.
        windowQuery = QSqlQuery();
        if (db.isValid()) dropConnection(db);
    }

    int count() const { return static_cast<int>(ids.size()); }
    bool onRecord() const { return position >= 1 && position <= count(); }
    // Only meaningful when onRecord() holds; every caller checks that first.
    qint64 currentId() const { return ids[position - 1]; }

    bool load(const QString& file) {
        db = QSqlDatabase::addDatabase(kDriver, newConnectionName());
        db.setDatabaseName(file);
        // Stops at the first failing step. open() then discards the table, and its destructor
        // drops the connection.
        return db.open() && loadFields() && hasRecordColumns() && loadIds() && prepareWindowQuery();
    }

    bool loadFields() {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT name, type FROM fields ORDER BY position"))) return false;
        while (query.next()) {
            // The index is taken before the append, so it equals the field's position in fields.
            fieldIndex.insert(query.value(0).toString(), static_cast<int>(fields.size()));
            fields << query.value(0).toString();
            types << query.value(1).toString();
        }
        // A file whose field list would not pass createTableFile's checks is not opened.
        return validFieldList(fields, types);
    }

    bool hasRecordColumns() {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("PRAGMA table_info(records)"))) return false;
        QSet<QString> columns;
        while (query.next()) columns.insert(query.value(1).toString());
        if (!columns.contains(QStringLiteral("id")) || !columns.contains(QStringLiteral("deleted"))) return false;
        for (const QString& field : fields) {
            // Every listed field must exist as a column, compared with case, since the window
            // query selects them by name.
            if (!columns.contains(field)) return false;
        }
        return true;
    }

    bool loadIds() {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT id FROM records ORDER BY id"))) return false;
        while (query.next()) ids.append(query.value(0).toLongLong());
        return true;
    }

    bool prepareWindowQuery() {
        QStringList columns{QStringLiteral("id")};
        for (const QString& field : fields) columns << quoted(field);
        windowQuery = QSqlQuery(db);
        windowQuery.setForwardOnly(true);
        // Column 0 of each result row is the id and column i+1 is field i, as readWindow reads
        // them.
        return windowQuery.prepare(QStringLiteral("SELECT %1 FROM records WHERE id BETWEEN ? AND ? ORDER BY id")
                                       .arg(columns.join(QLatin1String(", "))));
    }

    // Reads the records at positions first..last (1-based) into the window.
    void readWindow(int first, int last) const {
        // Because ids ascend, the id range from first to last covers every record in those
        // positions.
        windowQuery.addBindValue(ids[first - 1]);
        windowQuery.addBindValue(ids[last - 1]);
        if (windowQuery.exec()) {
            while (windowQuery.next()) {
                QVariantList values;
                values.reserve(fields.size());
                for (int i = 1; i <= fields.size(); ++i) values << windowQuery.value(i);
                window.insert(windowQuery.value(0).toLongLong(), values);
            }
        }
        // Frees the result so the same prepared query can be run again for the next window.
        windowQuery.finish();
        // A record gone from the file reads as empty instead of being asked for again.
        for (int p = first; p <= last; ++p) {
            if (!window.contains(ids[p - 1])) window.insert(ids[p - 1], {});
        }
    }

    const QVariantList& currentValues() const {
        auto it = window.constFind(currentId());
        if (it == window.constEnd()) {
            window.clear();
            // A miss drops the whole window and reads from the current record forward, so a walk
            // with skip() costs one query per 128 records.
            readWindow(position, std::min(position + kWindow - 1, count()));
            it = window.constFind(currentId());
        }
        return *it;
    }

    void rereadCurrent() {
        // Forces a fresh read of this record alone, so a value just written, or its disappearance,
        // shows at once.
        window.remove(currentId());
        readWindow(position, position);
    }
};

RecordTableEngine::RecordTableEngine() = default;

RecordTableEngine::~RecordTableEngine() = default;

RecordTableEngine::Table* RecordTableEngine::current() const {
    const auto it = tables_.constFind(currentAlias_);
    return it == tables_.constEnd() ? nullptr : it->get();
}

bool RecordTableEngine::open(const QString& file, const QString& alias) {
    // The driver would quietly create a missing file.
    if (alias.isEmpty() || !QFileInfo(file).isFile()) return false;
    auto table = std::make_shared<Table>();
    if (!table->load(file)) return false;
    table->position = 1;
    // An alias already in use now refers to the new table; the old one lives on only while
    // something else holds it.
    tables_.insert(alias, table);
    currentAlias_ = alias;
    return true;
}

bool RecordTableEngine::select(const QString& alias) {
    // An unknown alias leaves the current table unchanged.
    if (!tables_.contains(alias)) return false;
    currentAlias_ = alias;
    return true;
}

// Empty when no table is current.
QString RecordTableEngine::currentAlias() const { return current() ? currentAlias_ : QString(); }

int RecordTableEngine::count() const {
    const Table* table = current();
    return table ? table->count() : 0;
}

void RecordTableEngine::goFirst() {
    if (Table* table = current()) {
        table->position = 1;
        table->window.clear();
    }
}

void RecordTableEngine::skip() {
    // Stops at count()+1, so skipping at the end stays at the end.
    if (Table* table = current()) table->position = std::min(table->position + 1, table->count() + 1);
}

bool RecordTableEngine::goTo(int recordNumber) {
    Table* table = current();
    // Out of range numbers leave the position where it was.
    if (!table || recordNumber < 1 || recordNumber > table->count()) return false;
    table->position = recordNumber;
    table->window.clear();
    return true;
}

int RecordTableEngine::recordNumber() const {
    const Table* table = current();
    return table ? table->position : 0;
}

bool RecordTableEngine::atEnd() const {
    const Table* table = current();
    return !table || table->position > table->count();
}

QVariant RecordTableEngine::read(const QString& field) const {
    const Table* table = current();
    if (!table || !table->onRecord()) return {};
    const auto index = table->fieldIndex.constFind(field);
    if (index == table->fieldIndex.constEnd()) return {};
    const QVariantList& values = table->currentValues();
    // A record gone from the file has an empty value list, so every field reads as an invalid
    // QVariant.
    return *index < values.size() ? values[*index] : QVariant();
}

bool RecordTableEngine::write(const QString& field, const QVariant& value) {
    Table* table = current();
    // A field not in the table's list is refused before any SQL is built from its name.
    if (!table || !table->onRecord() || !table->fieldIndex.contains(field)) return false;
    QSqlQuery query(table->db);
    if (!query.prepare(QStringLiteral("UPDATE records SET %1 = ? WHERE id = ?").arg(quoted(field)))) return false;
    query.addBindValue(value);
    query.addBindValue(table->currentId());
    // A record another process removed from the file takes no write.
    const bool written = query.exec() && query.numRowsAffected() == 1;
    query.finish();
    // Rereads even after a failed write, so the window shows the file's state either way.
    table->rereadCurrent();
    return written;
}

bool RecordTableEngine::append(const QVariantList& values) {
    Table* table = current();
    // Fewer values than fields is allowed; more is refused.
    if (!table || values.size() > table->fields.size()) return false;
    QStringList columns{QStringLiteral("deleted")};
    // deleted is given as the literal 0; only the field values are bound.
    QStringList marks{QStringLiteral("0")};
    for (const QString& field : table->fields) {
        columns << quoted(field);
        marks << QStringLiteral("?");
    }
    QSqlQuery query(table->db);
    if (!query.prepare(QStringLiteral("INSERT INTO records (%1) VALUES (%2)")
                           .arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))))) {
        return false;
    }
    for (int i = 0; i < table->fields.size(); ++i) {
        query.addBindValue(i < values.size() ? values[i] : emptyValue(table->types[i]));
    }
    if (!query.exec()) return false;
    table->ids.append(query.lastInsertId().toLongLong());
    // The new record becomes current as the last record number.
    table->position = table->count();
    return true;
}

bool RecordTableEngine::remove() {
    Table* table = current();
    if (!table || !table->onRecord()) return false;
    QSqlQuery query(table->db);
    // Only sets the mark: the record keeps its number and stays readable until purge.
    if (!query.prepare(QStringLiteral("UPDATE records SET deleted = 1 WHERE id = ?"))) return false;
    query.addBindValue(table->currentId());
    return query.exec();
}

bool RecordTableEngine::purge() {
    Table* table = current();
    if (!table) return false;
    QSqlQuery query(table->db);
    query.setForwardOnly(true);
    // The marked ids are collected before the delete, so the id list and the window can be trimmed
    // to match.
    if (!query.exec(QStringLiteral("SELECT id FROM records WHERE deleted <> 0"))) return false;
    QSet<qint64> removed;
    while (query.next()) removed.insert(query.value(0).toLongLong());
    query.finish();
    // Nothing marked: no delete runs and the position is unchanged.
    if (removed.isEmpty()) return true;
    if (!query.exec(QStringLiteral("DELETE FROM records WHERE deleted <> 0"))) return false;

    int removedAtOrBefore = 0;
    QVector<qint64> kept;
    kept.reserve(table->ids.size());
    for (int i = 0; i < table->ids.size(); ++i) {
        if (removed.contains(table->ids[i])) {
            // For example, ids 1 to 5 at position 4 with 2 and 4 marked: two removals at or before
            // it move the position to 2, the record with id 3, and the next skip reaches id 5.
            if (i + 1 <= table->position) ++removedAtOrBefore;
        } else {
            kept.append(table->ids[i]);
        }
    }
    table->ids = kept;
    table->position -= removedAtOrBefore;
    for (const qint64 id : removed) table->window.remove(id);
    return true;
}

bool RecordTableEngine::findForward(const std::function<bool()>& condition) {
    // Holds its own reference to the table, so it stays alive even if the condition opens another
    // file under the same alias.
    const std::shared_ptr<Table> table = tables_.value(currentAlias_);
    if (!table) return false;
    // A walk from position 0 starts at the first record.
    table->position = std::max(table->position, 1);
    while (table->position <= table->count()) {
        if (condition()) return true;
        ++table->position;
    }
    // At the end the position is count()+1, so atEnd() holds.
    table->position = table->count() + 1;
    return false;
}

RecordTableEngine::Batch::Batch(RecordTableEngine& engine) : table_(engine.tables_.value(engine.currentAlias_)) {
    // When no table is current or the transaction does not begin, the batch does nothing at its
    // end.
    open_ = table_ && table_->db.transaction();
}

RecordTableEngine::Batch::~Batch() {
    // A successful commit, or a batch that never opened, needs nothing more.
    if (!open_ || table_->db.commit()) return;
    // Nothing of the batch reached the file: the records are read again as the file has them.
    table_->db.rollback();
    table_->ids.clear();
    table_->window.clear();
    table_->loadIds();
    // Records appended in the batch are gone from the ids after the reload, so the position is
    // clamped to the new end.
    table_->position = std::min(table_->position, table_->count() + 1);
}

bool RecordTableEngine::createTableFile(const QString& file, const QStringList& fields, const QStringList& types) {
    // Never overwrites: an existing path, file or not, is refused.
    if (!validFieldList(fields, types) || QFileInfo::exists(file)) return false;
    // Built under a scratch name and renamed, so a failure never leaves a half-made table behind.
    const QString scratch = file + QStringLiteral(".new");
    // Clears a scratch file a previous failed run may have left.
    QFile::remove(scratch);
    if (!writeNewTableFile(scratch, fields, types) || !QFile::rename(scratch, file)) {
        QFile::remove(scratch);
        return false;
    }
    return true;
}

}  // namespace orvane::records
