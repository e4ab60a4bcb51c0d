/*
 * Holds the phone book's column table and the statements that change its Business table. Each
 * change binds its values in order to a prepared statement through run. run fails when the
 * database is closed, when the statement does not prepare or run, or, for a keyed change, when the
 * row count is not one. Opening the store attaches the record set to the program folder's
 * connection only after that connection has opened.
 */
#include "records/BusinessStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace orvane::desk {

namespace {

const BusinessColumn Columns[] = {
    {"编号", "", "", "编号", {44, 0, 60, 16}, 0, false},
    {"姓名", "姓名编辑框", "姓名透明标签", "姓名", {44, 43, 80, 16}, 0, false},
    {"职务", "职务编辑框", "职务透明标签", "职务", {164, 43, 75, 16}, 0, false},
    {"类型", "类型编辑框1", "类型透明标签", "类型", {284, 41, 72, 20}, 8, false},
    {"单位名称", "单位名称编辑框", "单位名称透明标签", "单位", {44, 14, 312, 20}, 0, false},
    {"地址", "地址编辑框", "地址透明标签", "地址", {44, 110, 312, 16}, 0, false},
    {"电话", "电话编辑框", "电话透明标签", "电话", {44, 66, 80, 16}, 13, true},
    {"传真", "传真编辑框", "传真透明标签", "传真", {284, 66, 73, 16}, 13, true},
    {"手机", "手机编辑框", "手机透明标签", "手机", {164, 66, 75, 16}, 12, true},
    {"QQ", "QQ编辑框", "QQ透明标签", "QQ", {284, 88, 73, 16}, 12, true},
    {"网址", "网址编辑框", "网址透明标签", "网址", {44, 132, 312, 16}, 0, false},
    {"开户行", "开户行编辑框", "开户行透明标签", "开户行", {64, 198, 292, 16}, 0, false},
    {"帐户", "帐户编辑框", "帐户透明标签", "帐户", {44, 154, 312, 16}, 0, false},
    {"帐号", "帐号编辑框", "帐号透明标签", "帐号", {44, 176, 312, 16}, 0, true},
    {"备注", "业务范围编辑框", "业务范围透明标签", "业务范围", {72, 218, 285, 81}, 260, false},
    {"邮箱", "邮箱编辑框", "邮箱透明标签", "邮箱", {44, 88, 196, 16}, 0, false},
};

// Turns a null text into the empty text, so the column gets '' and never NULL.
QVariant textValue(const QString& value) { return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value); }

// Accepts only a key that converts whole and has no blanks around it: "12" gives 12, while " 12",
// "" and "12a" all fail.
bool wholeNumber(const QString& key, qlonglong& number) {
    bool ok = false;
    number = key.toLongLong(&ok);
    return ok && !key.isEmpty() && key == key.trimmed();
}

// Runs one changing statement; true when it changed exactly one row (or, without a key, ran).
bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool oneRow) {
    if (!db.isOpen()) return false;
    QSqlQuery query(db);
    if (!query.prepare(sql)) return false;
    for (const QVariant& v : values) query.addBindValue(v);
    if (!query.exec()) return false;
    return !oneRow || query.numRowsAffected() == 1;
}

QVariantList fieldValues(const QStringList& values) {
    QVariantList bound;
    // values.value(i) gives a null text past the list's end, so a list of 3 values fills columns 4
    // to 15 with ''.
    for (int i = 0; i < 15; ++i) bound << textValue(values.value(i));
    return bound;
}

}  // namespace

BusinessStore::BusinessStore(QObject* parent) : QObject(parent) {}

QString BusinessStore::open(const paths::Folders& folders) {
    const QString business = paths::join(folders.programFolder, QStringLiteral("\\data\\Business.dat"));
    // On failure the record set is not attached here and the types file is not opened.
    if (!business_.openStore(business, QStringLiteral("Business"))) return business;
    records_.attach(&business_);
    // Whatever happens to this file, open reports success once the program folder's store has
    // opened.
    types_.open(paths::join(folders.currentFolder, QStringLiteral("\\data\\Business.dat")));
    return {};
}

std::span<const BusinessColumn> businessColumns() { return Columns; }

bool insertBusinessRecord(const QSqlDatabase& db, const QStringList& values) {
    return run(db, BusinessSql::Insert, fieldValues(values), false);
}

bool updateBusinessRecord(const QSqlDatabase& db, const QString& key, const QStringList& values) {
    qlonglong number = 0;
    if (!wholeNumber(key, number)) return false;
    // The key is bound last, after the 15 values, matching the where clause.
    return run(db, BusinessSql::Update, fieldValues(values) << number, true);
}

bool deleteBusinessRecord(const QSqlDatabase& db, const QString& key) {
    qlonglong number = 0;
    if (!wholeNumber(key, number)) return false;
    return run(db, BusinessSql::Delete, {number}, true);
}

QStringList distinctBusinessTypes(const QSqlDatabase& db) {
    QStringList types;
    if (!db.isOpen()) return types;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(BusinessSql::DistinctTypes)) return types;
    while (query.next()) {
        if (!query.value(0).isNull()) types << query.value(0).toString();
    }
    return types;
}

}  // namespace orvane::desk
