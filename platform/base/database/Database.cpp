#include "database/Database.h"

#include <QFileInfo>
#include <QThreadPool>
#include <utility>

namespace orvane::database {

namespace {

void removeConnection(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

void prepareDriver() {
    static bool started = false;
    if (started) return;
    started = true;
    // Adding a connection is what loads the driver's plugin; this one is made and removed on the
    // worker thread and never opened. The application waits for its global pool when it ends.
    QThreadPool::globalInstance()->start([] {
        const QString name = QStringLiteral("orvane-driver-preload");
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QSqlDatabase::removeDatabase(name);
    });
}

DatabaseConnection::DatabaseConnection(QString connectionName) : name_(std::move(connectionName)) {}

DatabaseConnection::~DatabaseConnection() {
    if (open_) removeConnection(name_);
}

bool DatabaseConnection::open(const QString& file, const QString& /*password*/) {
    if (open_) {
        removeConnection(name_);
        open_ = false;
    }
    file_ = file;
    // The driver would quietly create a missing file.
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) return false;

    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(file);
        if (db.open()) {
            // Opening is lazy; the first read is what tells a database from any other file.
            QSqlQuery probe(db);
            ok = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
        }
    }
    if (!ok) {
        removeConnection(name_);
        return false;
    }
    open_ = true;
    return true;
}

bool DatabaseConnection::openStore(const QString& file, const QString& table) {
    return open(file) && database().tables().contains(table);
}

bool DatabaseConnection::isOpen() const { return open_; }

QSqlDatabase DatabaseConnection::database() const { return QSqlDatabase::database(name_, false); }

QString DatabaseConnection::fileName() const { return file_; }

void RecordSet::attach(DatabaseConnection* connection) {
    connection_ = connection;
    query_ = QSqlQuery();
}

bool RecordSet::exec(const QString& sql, const QVariantList& values) {
    if (!connection_ || !connection_->isOpen()) return false;
    query_ = QSqlQuery(connection_->database());
    query_.setForwardOnly(true);
    if (!query_.prepare(sql)) return false;
    for (const QVariant& value : values) query_.addBindValue(value);
    return query_.exec();
}

bool RecordSet::next() { return query_.next(); }

QVariant RecordSet::value(int column) const { return query_.value(column); }

QVariant RecordSet::value(const QString& column) const { return query_.value(column); }

void RecordSet::close() { query_ = QSqlQuery(); }

}  // namespace orvane::database
