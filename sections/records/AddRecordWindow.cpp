#include "records/AddRecordWindow.h"

#include "mainwindow/EdgeDocking.h"
#include "mainwindow/MainWindow.h"
#include "program/ProgramState.h"
#include "records/BusinessStore.h"
#include "records/RecordsForm.h"
#include "records/RecordsWindow.h"
#include "ui/GraphicButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace orvane::desk {

AddRecordWindow::AddRecordWindow(RecordsWindow& records) : ui::SkinnedWindow(&records), records_(records) {
    setObjectName(QStringLiteral("AddRecordWindow"));
    setWindowTitle(QStringLiteral("添加记录"));
    setBackgroundPicture(QStringLiteral(":/pictures/desk/records_window_form.svg"), QSize(363, 303));
    // Enter in a box does what 确定添加 of the records window does.
    firstBox_ = form::buildEditUnits(this, true, [this] { records_.RecordsAddOkButtonClick(); });
    for (int column = 2; column < 16; ++column) {
        if (column != 3) form::setEditText(this, column, QStringLiteral("-"));
    }
    result_ = form::buildMessageBox(
        this, {"添加记录图片框", "透明标签4", "信息", "透明标签3", "添加记录确定", "添加记录图片框关闭按钮", false});
    connect(result_.ok, &QAbstractButton::clicked, this, [this] { AddRecordResultOkButtonClick(); });
    connect(result_.close, &QAbstractButton::clicked, this, [this] { AddRecordCloseButtonClick(); });
    // The pointer over this window brings the rows of a records window taller than the screen into
    // view as over the records window itself, which this one follows.
    new core::EdgeDocking(*this, [this] { records_.showRowsUnderPointer(); });
}

QWidget* AddRecordWindow::unit(const QString& name) const { return findChild<QWidget*>(name); }

void AddRecordWindow::AddRecordWindowCreated() {
    applyShape();
    move(records_.addWindowPlace());
    records_.RequeryRecords();
    auto* combo = findChild<QComboBox*>(QStringLiteral("类型组合框"));
    for (const QString& type : distinctBusinessTypes(records_.store().typesDatabase())) {
        combo->addItem(type);
        combo->setCurrentIndex(-1);
    }
    unit(QStringLiteral("添加记录图片框关闭按钮"))->setToolTip(QStringLiteral("关闭"));
    // Its preset dash chosen, as Tab chooses it, so that typing replaces it.
    if (auto* first = qobject_cast<QLineEdit*>(firstBox_)) first->selectAll();
    firstBox_->setFocus();
}

void AddRecordWindow::InsertBusinessRecord() {
    QWidget* name = unit(QStringLiteral("姓名编辑框"));
    if (form::editText(this, 1).isEmpty()) {
        result_.text->setText(QStringLiteral("姓名编辑框不能为空！"));
        form::showMessageBox(result_, 48, 104);
        name->setFocus();
        return;
    }
    QStringList values;
    for (int column = 1; column < 16; ++column) values << form::editText(this, column);
    const bool ok = insertBusinessRecord(records_.store().database(), values);
    if (ok) {
        for (int column = 1; column < 16; ++column) form::setEditText(this, column, QString());
    }
    result_.text->setText(ok ? QStringLiteral("添加记录成功！") : QStringLiteral("添加记录失败！"));
    // The 确定添加 button that asked for it lies in the records window, which takes the keyboard.
    form::showMessageBox(result_, 48, 104);
}

void AddRecordWindow::AddRecordResultOkButtonClick() {
    result_.box->hide();
    records_.endAdd();
    records_.RecordsWindowCreated();
    destroyWindow();
}

void AddRecordWindow::AddRecordCloseButtonClick() { AddRecordResultOkButtonClick(); }

void AddRecordWindow::destroyWindow() {
    closing_ = true;
    hide();
    deleteLater();
}

void AddRecordWindow::closeEvent(QCloseEvent* event) {
    if (!closing_) AddRecordCloseButtonClick();
    event->accept();
}

void AddRecordWindow::keyPressEvent(QKeyEvent* event) {
    // As the add's close button, 关闭添加 of the records window; the result box's close button when
    // it is up.
    if (event->key() == Qt::Key_Escape) {
        if (result_.box->isVisible())
            AddRecordCloseButtonClick();
        else
            records_.RecordsAddCloseButtonClick();
        return;
    }
    ui::SkinnedWindow::keyPressEvent(event);
}

}  // namespace orvane::desk
