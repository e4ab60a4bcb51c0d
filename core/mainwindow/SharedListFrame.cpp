/*
 * Builds and runs the framed panels that show one list at a time. ListFrameUnits creates a panel's
 * title, close button and four outline lines, and outline places those lines around the shown
 * list. SharedListFrame builds the units on first use, hides every registered list but the one
 * shown, and disables the main-menu button while open. Closing hides the panel and all its lists,
 * restores the main-menu button and emits closed. selectQuietlyOnRightPress attaches an event
 * filter that lets a right press select a row without notifying the selection's listeners.
 */
#include "mainwindow/SharedListFrame.h"

#include "mainwindow/MainWindow.h"
#include "ui/GraphicButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace orvane::core {

ListFrameUnits ListFrameUnits::build(MainWindow& window, QWidget* panel, const Names& names) {
    ListFrameUnits f;
    f.panel = panel;
    f.title = new ui::TransparentLabel(panel);
    f.title->setObjectName(QString::fromUtf8(names.title));
    f.title->setTextColor(Qt::white);
    f.title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A 48 x 20 box at (154,8) holds four characters; this wider box keeps longer titles centred on it.
    f.title->setGeometry(128, 8, 100, 20);
    QFont font = f.title->font();
    font.setPixelSize(13);
    font.setBold(true);
    f.title->setFont(font);

    f.closeButton = window.addButton(panel, QString::fromUtf8(names.closeButton),
                                     QStringLiteral(":/pictures/close.svg"), {328, 4, 19, 17});
    // The names are taken in order left, top, right, bottom, matching the indices that outline
    // sets.
    for (std::size_t i = 0; i < f.borders.size(); ++i)
        f.borders[i] = window.addFrameLine(panel, QString::fromUtf8(names.borders[i]));
    return f;
}

void ListFrameUnits::outline(int leftLineX, int bottomLineY) const {
    // The top and right lines are fixed; only the left line's x and the bottom line's y vary.
    // showList passes 3 and 442, the bottom of a list at y 38 that is 404 pixels tall.
    borders[0]->setGeometry(leftLineX, 38, 1, 404);
    borders[1]->setGeometry(3, 38, 352, 1);
    borders[2]->setGeometry(355, 38, 1, 404);
    borders[3]->setGeometry(3, bottomLineY, 352, 1);
    for (QWidget* line : borders) {
        line->show();
        // Raised so the lines stay above a list shown after them.
        line->raise();
    }
}

void styleFramedList(QWidget* list) {
    if (auto* view = qobject_cast<QAbstractItemView*>(list)) view->setFrameShape(QFrame::NoFrame);
    QFont font = list->font();
    font.setPixelSize(13);
    list->setFont(font);
}

namespace {

class QuietRightPress : public QObject {
public:
    // Parented to the list, so the filter lives as long as the list.
    explicit QuietRightPress(QAbstractItemView* list) : QObject(list), list_(list) {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Only presses and double-clicks are handled; every other event passes through untouched.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPersistentModelIndex row = list_->indexAt(press->position().toPoint());
        QItemSelectionModel* selection = list_->selectionModel();
        if (press->button() == Qt::RightButton) {
            if (row.isValid()) {
                const QSignalBlocker quiet(selection);
                // Signals are blocked, so watchers never see this selection. The view also learns
                // of changes through those signals, which is why its viewport is repainted by hand
                // below.
                selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                quiet_ = row;
                list_->viewport()->update();
            }
            // The view's own handling of the press would select as well; the menu comes by its own event.
            return true;
        }
        // A left press on the quietly selected row clears the selection silently, so the view's
        // own handling selects that row anew and the watchers hear of it as a fresh choice.
        if (press->button() == Qt::LeftButton && quiet_.isValid() && row.isValid() && row.row() == quiet_.row() &&
            selection->isSelected(row)) {
            const QSignalBlocker quiet(selection);
            selection->clearSelection();
        }
        // Any press other than a right one ends the quiet state.
        quiet_ = QPersistentModelIndex();
        return false;
    }

private:
    QAbstractItemView* list_;
    QPersistentModelIndex quiet_;
};

}  // namespace

void selectQuietlyOnRightPress(QAbstractItemView* list) { new QuietRightPress(list); }

SharedListFrame::SharedListFrame(MainWindow& window, QWidget* panel, const ListFrameUnits::Names& names)
    : QObject(&window), window_(window), panel_(panel), names_(names) {}

void SharedListFrame::build() {
    // A set units_.panel marks the units as built, so the units are created only once.
    if (units_.panel) return;
    units_ = ListFrameUnits::build(window_, panel_, names_);
    units_.closeButton->hide();
    window_.addHoverTip(units_.closeButton, QStringLiteral("关闭"));
    connect(units_.closeButton, &QAbstractButton::clicked, this, &SharedListFrame::CloseButtonClick);
}

void SharedListFrame::addList(QWidget* list) {
    list->hide();
    lists_.push_back(list);
}

void SharedListFrame::showList(const QString& title, QWidget* list, QRect place) {
    build();
    units_.title->setText(title);
    MainWindow::showAt(panel_, 16, 36);
    units_.closeButton->show();
    for (QWidget* other : lists_) {
        if (other != list) other->hide();
    }
    list->show();
    // The list is shown first and then placed.
    list->setGeometry(place);
    units_.outline(3, 442);
    window_.mainMenuButton()->setEnabled(false);
}

void SharedListFrame::CloseButtonClick() {
    MainWindow::hidePanel(panel_);
    units_.closeButton->hide();
    for (QWidget* list : lists_) list->hide();
    QAbstractButton* mainMenuButton = window_.mainMenuButton();
    mainMenuButton->show();
    mainMenuButton->setEnabled(true);
    // Emitted after the panel and the main-menu button are back in their closed state.
    emit closed();
}

}  // namespace orvane::core
