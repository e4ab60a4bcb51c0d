#pragma once

#include "records/RecordsForm.h"
#include "ui/SkinnedWindow.h"

namespace orvane::desk {

class RecordsWindow;

// The form of a new record, laid over the lower half of the records window.
class AddRecordWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit AddRecordWindow(RecordsWindow& records);

    void AddRecordWindowCreated();
    void InsertBusinessRecord();
    void AddRecordResultOkButtonClick();
    void AddRecordCloseButtonClick();

    void destroyWindow();
    QWidget* unit(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RecordsWindow& records_;
    form::MessageBox result_;
    QWidget* firstBox_ = nullptr;
    bool closing_ = false;
};

}  // namespace orvane::desk
