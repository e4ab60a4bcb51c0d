#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace orvane::records {

// The record-table engine: tables opened under an alias, one current table at a time, records
// addressed by a 1-based record number (their position in the table), fields read and written by
// name, append in field order, delete marks removed by a purge, and a forward search with a
// condition routine. Each table is one SQLite file; every change reaches the file at once.
//
// Position: 0 is "before the first record", count()+1 is "after the last" (end of table). Reading
// at the end gives an invalid QVariant; writing, deleting there does nothing.
// After a purge the current position moves back by the number of removed records at or before it,
// so a walk that skips after each test visits every surviving record exactly once.
class RecordTableEngine {
public:
    RecordTableEngine();
    ~RecordTableEngine();
    RecordTableEngine(const RecordTableEngine&) = delete;
    RecordTableEngine& operator=(const RecordTableEngine&) = delete;

    // Opens an existing table file (never creates one) and makes it current.
    bool open(const QString& file, const QString& alias);
    bool select(const QString& alias);
    QString currentAlias() const;

    int count() const;
    void goFirst();
    void skip();
    bool goTo(int recordNumber);
    int recordNumber() const;
    bool atEnd() const;

    QVariant read(const QString& field) const;
    // False also when the record is gone from the file (another process purged it); it then reads
    // as empty.
    bool write(const QString& field, const QVariant& value);
    // Values fill the fields in field order; fields left over get 0 or the empty text.
    bool append(const QVariantList& values);
    bool remove();  // marks the current record deleted
    bool purge();   // removes every marked record from the file

    // From the current record on, makes each record current and calls the condition until it
    // returns true (that record stays current, result true); false at the end of the table.
    bool findForward(const std::function<bool()>& condition);

private:
    struct Table;

public:
    // Gathers the changes to the table current at its creation into one transaction while it
    // lives: many appends or deletions then reach the file as one atomic write, not one each.
    class Batch {
    public:
        explicit Batch(RecordTableEngine& engine);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::shared_ptr<Table> table_;
        bool open_ = false;
    };

    // Creates a new, empty table file with these fields; used by the build to ship the stores
    // and by tests. Types are "text", "integer" or "real".
    static bool createTableFile(const QString& file, const QStringList& fields, const QStringList& types);

private:
    Table* current() const;
    QHash<QString, std::shared_ptr<Table>> tables_;
    QString currentAlias_;
};

}  // namespace orvane::records
