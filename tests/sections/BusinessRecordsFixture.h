/*
 * Gives each test a program folder whose business store is seeded through its own short-lived
 * SQLite connection, then a main window loaded with the business section as its only section;
 * pressing its 我的名片按钮 yields the records window that the helpers work on. Seeding must come before
 * open(), because the rows go into the store file that the program then reads. stored() reads rows
 * back through another named connection at any time. Every helper except seed, stored and click
 * dereferences records, so it needs open() to have returned non-null first.
 */
#pragma once

// The records window of a main window built with only the phone book installed, over a store
// seeded with rows, and the steps the tests take on it.

#include "mainwindow/MainWindow.h"
#include "records/AddRecordWindow.h"
#include "records/BusinessSection.h"
#include "records/RecordsWindow.h"
#include "support/ProgramFixture.h"
#include "support/WindowUnits.h"
#include "ui/GraphicButton.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

namespace records_tests {

using orvane::core::MainWindow;
using orvane::desk::AddRecordWindow;
using orvane::desk::RecordsWindow;
using orvane::testing::ProgramFixture;
using orvane::tests::unitOf;
using orvane::ui::TransparentLabel;

// Types text as key presses, Chinese included.
inline void keys(QWidget* widget, const QString& text) {
    // Each QChar is sent as a press and a release with key code 0 and the character as the event
    // text. The widget takes it through its normal typing path, where validators and length limits
    // apply, unlike setText.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

struct Row {
    QString name;
    QVariant type;
    QString phone = QStringLiteral("0753");
};

class BusinessRecordsTest : public ::testing::Test {
protected:
    QString storeFile() { return f.folder().file(QStringLiteral("data/Business.dat")); }

    // Rows written straight into the shipped store before the program opens it.
    void seed(const QList<Row>& rows) {
        {
            // The named connection keeps seeding apart from any connection the program opens
            // later. The inner block ends db and every query before removeDatabase, which expects
            // no live handle on that connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            db.setDatabaseName(storeFile());
            ASSERT_TRUE(db.open());
            for (const Row& r : rows) {
                QSqlQuery q(db);
                // Only name, type and phone vary per row. 职务, 单位名称 and 备注 are always 经理, 公司 and
                // 范围, values some tests read back. A null QVariant type binds as SQL NULL.
                q.prepare(
                    QStringLiteral("INSERT INTO Business (姓名, 职务, 类型, 单位名称, 电话, 备注) VALUES "
                                   "(?, '经理', ?, '公司', ?, '范围')"));
                q.addBindValue(r.name);
                q.addBindValue(r.type);
                q.addBindValue(r.phone);
                ASSERT_TRUE(q.exec());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    }

    // Column values of the stored rows, ordered by key.
    QList<QStringList> stored(const QString& columns = QStringLiteral("姓名, 类型")) {
        QList<QStringList> rows;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(storeFile());
            db.open();
            // The column list is pasted into the statement as given, so callers pass plain column
            // names separated by commas.
            QSqlQuery q(QStringLiteral("SELECT %1 FROM Business ORDER BY 编号").arg(columns), db);
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << (q.value(i).isNull() ? QStringLiteral("<NULL>") : q.value(i).toString());
                rows << row;
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return rows;
    }

    // Returns nullptr when MainWindow::load fails. Otherwise it returns the RecordsWindow child
    // found after the press, which is null if the press opened none.
    RecordsWindow* open() {
        f.writeDefaultAccounts();
        f.setCurrentUser(QStringLiteral("管理员"));
        f.state().sections = {std::make_shared<orvane::desk::BusinessSection>()};
        main = MainWindow::load(f.state());
        if (!main) return nullptr;
        click(unitOf<QAbstractButton>(*main, QStringLiteral("我的名片按钮")));
        records = main->findChild<RecordsWindow*>();
        return records;
    }

    static void click(QWidget* button) {
        // ASSERT_NE in a void function only returns from click when the button is null, failing
        // the test without clicking.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QWidget* unit(const char* name) { return records->unit(QString::fromUtf8(name)); }
    void clickUnit(const char* name) { click(unit(name)); }
    QTreeWidget* list() { return records->unitAs<QTreeWidget>("超级列表框1"); }
    QStringList listedNames() {
        QStringList names;
        // Column 1 holds the name; column 0 holds the key.
        for (int i = 0; i < list()->topLevelItemCount(); ++i) names << list()->topLevelItem(i)->text(1);
        return names;
    }
    // A negative row clears the current item instead of choosing one.
    void select(int row) { list()->setCurrentItem(row < 0 ? nullptr : list()->topLevelItem(row)); }
    // Triggers every action of the 菜单 menu whose text matches, so a text with no match does
    // nothing.
    void choose(const char* menuItem) {
        auto* menu = records->findChild<QMenu*>(QStringLiteral("菜单"));
        for (QAction* a : menu->actions()) {
            if (a->text() == QString::fromUtf8(menuItem)) a->trigger();
        }
    }
    QString labelText(QWidget* window, const char* name) {
        return window->findChild<TransparentLabel*>(QString::fromUtf8(name))->text();
    }
    AddRecordWindow* addWindow() { return records->findChild<AddRecordWindow*>(); }
    // type clears the box and then sends key presses, so the box's input rules apply. setEdit
    // below writes the text directly and goes past them.
    void type(QWidget* window, const char* name, const QString& text) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromUtf8(name));
        edit->clear();
        keys(edit, text);
    }
    void setEdit(QWidget* window, const char* name, const QString& text) {
        window->findChild<QLineEdit*>(QString::fromUtf8(name))->setText(text);
    }

    ProgramFixture f;
    MainWindow* main = nullptr;
    RecordsWindow* records = nullptr;
};

}  // namespace records_tests
