#pragma once

#include "database/Database.h"
#include "paths/Paths.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <span>

namespace orvane::desk {

// One column of the Business table with the widgets that show and edit it.
struct BusinessColumn {
    const char* column;
    const char* recordsEdit;  // edit box of RecordsWindow and, but for the type, of AddRecordWindow
    const char* detailLabel;
    const char* caption;  // the words in front of the box and the label
    QRect place;          // place in the add form, which the detail labels repeat lower down
    int maxGbkBytes;      // 0: no limit
    bool digitsOnly;
};

// The 16 columns in table order; column 0 is the key.
std::span<const BusinessColumn> businessColumns();

namespace BusinessSql {
inline const QString SelectAll = QStringLiteral("select * from Business");
inline const QString SelectByType = QStringLiteral("SELECT * FROM Business WHERE 类型 like '%' || ? || '%'");
inline const QString Insert = QStringLiteral(
    "insert into Business(姓名,职务,类型,单位名称,地址,电话,传真,手机,QQ,网址,开户行,帐户,帐号,备注,邮箱) "
    "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
inline const QString Update = QStringLiteral(
    "update Business set 姓名=?,职务=?,类型=?,单位名称=?,地址=?,电话=?,传真=?,手机=?,QQ=?,网址=?,开户行=?,帐户=?,"
    "帐号=?,备注=?,邮箱=? where 编号=?");
inline const QString Delete = QStringLiteral("delete from Business where 编号=?");
inline const QString DistinctTypes = QStringLiteral("select distinct 类型 from Business ");
}  // namespace BusinessSql

// The phone book's store, kept by its section for the main window's life: the Business table of
// the program folder, which the records window lists and changes, and the file of that name in the
// current folder, which offers the known types.
class BusinessStore : public QObject {
    Q_OBJECT
public:
    explicit BusinessStore(QObject* parent);
    // The program folder's store when it is missing or unusable, else empty; the current folder's
    // may be.
    QString open(const paths::Folders& folders);
    QSqlDatabase database() const { return business_.database(); }
    QSqlDatabase typesDatabase() const { return types_.database(); }
    database::RecordSet& records() { return records_; }

private:
    database::DatabaseConnection business_{QStringLiteral("数据库连接1")};
    database::DatabaseConnection types_{QStringLiteral("外部数据库1")};
    database::RecordSet records_;
};

// The statements that change the table. The 15 values are those of columns 1 to 15 in table order;
// a missing value is stored as the empty text, never as NULL. Changing and deleting need a key
// that is a whole number and succeed only when exactly that one row changed.
bool insertBusinessRecord(const QSqlDatabase& db, const QStringList& values);
bool updateBusinessRecord(const QSqlDatabase& db, const QString& key, const QStringList& values);
bool deleteBusinessRecord(const QSqlDatabase& db, const QString& key);
// The stored types, each once, in the order the database gives them; rows without a type are left out.
QStringList distinctBusinessTypes(const QSqlDatabase& db);

}  // namespace orvane::desk
