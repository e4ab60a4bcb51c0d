#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace orvane::database {

// Loads the SQL driver on a worker thread ahead of the first store to open, which then finds it
// loaded; once per process.
void prepareDriver();

// A connection to one of the program's SQL stores (SQLite through Qt SQL). Opening never
// creates a file: a missing, unreadable or damaged file fails.
class DatabaseConnection {
public:
    explicit DatabaseConnection(QString connectionName);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    bool open(const QString& file, const QString& password = {});
    // Opens one of the program's stores: an empty file or any other database opens as SQLite
    // without a word, so the store counts as open only when its table is there.
    bool openStore(const QString& file, const QString& table);
    bool isOpen() const;
    QSqlDatabase database() const;
    QString fileName() const;

private:
    QString name_;
    QString file_;
    bool open_ = false;
};

// A record set bound to a connection once; statements are run with their values bound as
// parameters, never spliced into the SQL text.
class RecordSet {
public:
    RecordSet() = default;
    void attach(DatabaseConnection* connection);
    DatabaseConnection* connection() const { return connection_; }

    // Runs a statement; for a SELECT the rows can then be walked with next()/value().
    bool exec(const QString& sql, const QVariantList& values = {});
    bool next();
    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    void close();

private:
    DatabaseConnection* connection_ = nullptr;
    QSqlQuery query_;
};

}  // namespace orvane::database
