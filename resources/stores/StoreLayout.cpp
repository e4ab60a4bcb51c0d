/*
 * Creates the program folder's subfolders and, for each store file that is missing, a new empty
 * store: SQLite databases from schema text, record-table files from field and type lists, and a
 * GBK-encoded settings file of cleared web-page slots. layOutProgramFolder drives the helpers in
 * that order and keeps going after a failure. It reports success only when every step worked. A
 * file that already exists is never rewritten.
 */
#include "StoreLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include "StoreSchemas.h"
#include "records/RecordTableEngine.h"
#include "text/Gbk.h"

namespace orvane::stores {

namespace {

// A SQLite store: its path relative to the program folder and the schema text whose
// semicolon-separated statements create it.
struct SqlStore {
    QString file;
    const char* schema;
};

// A record-table store: fields and types are parallel lists, so entry i of each describes the same
// column.
struct RecordTableStore {
    QString file;
    QStringList fields;
    QStringList types;
};

// Subfolders made under the program folder; mkpath also creates missing parents and succeeds when
// the folder is already there.
const QStringList kFolders{QStringLiteral("data"), QStringLiteral("dll"), QStringLiteral("txt"),
                           QStringLiteral("My background"), QStringLiteral("logo")};

// Splits at every ';' and drops blank pieces, so the text CREATE TABLE a(x); ; CREATE TABLE b(y);
// yields two trimmed statements.
QStringList statementsOf(const char* schema) {
    QStringList statements;
    for (const QString& part : QString::fromUtf8(schema).split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty()) statements << part.trimmed();
    }
    return statements;
}

// Runs all statements in one transaction on a fixed connection name, which is removed again before
// returning so the next call can reuse it; the first failing statement skips the rest and rolls
// back, so the file gets the whole schema or none of it.
bool runSchema(const QString& file, const char* schema) {
    const QString connection = QStringLiteral("orvane.stores.layout");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open() && db.transaction()) {
            QSqlQuery query(db);
            ok = true;
            for (const QString& statement : statementsOf(schema)) ok = ok && query.exec(statement);
            // Releases the query before commit so no statement is still active on the connection.
            query = QSqlQuery();
            ok = ok ? db.commit() : (db.rollback(), false);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

// Built under a scratch name and renamed, so an interrupted run never leaves a half-made store.
bool createSqlStore(const QString& file, const char* schema) {
    const QString scratch = file + QStringLiteral(".new");
    // Removes a scratch file left by an earlier run so SQLite starts from an empty file rather
    // than adding to an old one.
    QFile::remove(scratch);
    if (!runSchema(scratch, schema) || !QFile::rename(scratch, file)) {
        QFile::remove(scratch);
        return false;
    }
    return true;
}

// The web-pages file with all 56 slots cleared, so a fresh installation shows every slot's caption.
bool writeClearedWebPages(const QString& file) {
    QString text = QStringLiteral("[w]\r\n");
    // Each slot adds two CRLF lines; slot 3, for example, gives w3=about:blank and t3=请添加网页.
    for (int slot = 1; slot <= 56; ++slot) text += QStringLiteral("w%1=about:blank\r\nt%1=请添加网页\r\n").arg(slot);
    const QByteArray bytes = text::toGbk(text);
    QSaveFile out(file);
    // The write must return the full byte count, and nothing replaces the target until commit
    // succeeds.
    return out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes) == bytes.size() && out.commit();
}

}  // namespace

bool layOutProgramFolder(const QString& programFolder) {
    const QDir root(programFolder);
    bool ok = true;
    // Writing ok = step && ok runs every step even after an earlier one failed, unlike ok && step.
    for (const QString& folder : kFolders) ok = root.mkpath(folder) && ok;

    const SqlStore sqlStores[] = {
        {QStringLiteral("data/Inquiry.dat"), schemas::kProgram},
        {QStringLiteral("data/Program.dat"), schemas::kProgram},
        {QStringLiteral("data/Business.dat"), schemas::kBusiness},
    };
    for (const SqlStore& store : sqlStores) {
        const QString file = root.filePath(store.file);
        // Inquiry.dat and Program.dat are created from the same schema.
        if (!QFileInfo::exists(file)) ok = createSqlStore(file, store.schema) && ok;
    }

    const RecordTableStore recordTables[] = {
        {QStringLiteral("data/Shortcut Path.dat"),
         {QStringLiteral("标签"), QStringLiteral("名称"), QStringLiteral("路径"), QStringLiteral("热键")},
         {QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("integer")}},
        {QStringLiteral("data/Keyboard shortcuts.dat"),
         {QStringLiteral("热键值"), QStringLiteral("路径")},
         {QStringLiteral("integer"), QStringLiteral("text")}},
        {QStringLiteral("data/Information reminder.dat"),
         {QStringLiteral("标题"), QStringLiteral("内容"), QStringLiteral("提醒时间")},
         {QStringLiteral("text"), QStringLiteral("text"), QStringLiteral("text")}},
    };
    for (const RecordTableStore& store : recordTables) {
        const QString file = root.filePath(store.file);
        // Existing record tables are skipped like the SQLite stores.
        if (!QFileInfo::exists(file))
            ok = records::RecordTableEngine::createTableFile(file, store.fields, store.types) && ok;
    }

    const QString webPages = root.filePath(QStringLiteral("dll/TJ.dll"));
    if (!QFileInfo::exists(webPages)) ok = writeClearedWebPages(webPages) && ok;
    return ok;
}

}  // namespace orvane::stores
