/*
 * Builds a main window carrying only the web sections for a logged-in user, and selects list rows
 * as a user's click would.
 */
#include "sections/WebFixture.h"

#include "WebSections.h"

#include <QAbstractButton>
#include <QItemSelectionModel>

namespace orvane::testing {

// Accounts, current user and sections must all be in the state before MainWindow::load reads it.
WebFixture::WebFixture(const QString& user) {
    f_.writeDefaultAccounts();
    f_.setCurrentUser(user);
    f_.state().sections = web::webSections();
    window_ = core::MainWindow::load(f_.state());
}

WebFixture::~WebFixture() { delete window_; }

void WebFixture::click(const char* button) { unitAs<QAbstractButton>(button)->click(); }

void WebFixture::select(QAbstractItemView* view, int row) {
    if (row < 0) {
        view->selectionModel()->clearSelection();
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    // ClearAndSelect with Rows replaces any earlier selection and moves the current index
    // together; a negative row only clears the selection and leaves the current index where it
    // was.
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace orvane::testing
