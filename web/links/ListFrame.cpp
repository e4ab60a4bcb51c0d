/*
 * Builds the title, close button and four border lines of a framed list panel, then lets outline
 * place the lines around whichever list is shown, while styleFramedList strips the list's own
 * frame so only these lines draw it. outline reads the borders that build fills, so build must run
 * first.
 */
#include "links/ListFrame.h"

#include "main/MainWindow.h"
#include "ui/GraphicButton.h"

#include <QAbstractItemView>

namespace orvane::web {

ListFrame ListFrame::build(core::MainWindow& window, QWidget* panel, const Names& names) {
    ListFrame f;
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
    window.registerUnit(f.title);

    f.closeButton = window.addButton(panel, QString::fromUtf8(names.closeButton),
                                     QStringLiteral(":/pictures/close.svg"), {328, 4, 19, 17});
    for (std::size_t i = 0; i < f.borders.size(); ++i)
        f.borders[i] = window.addFrameLine(panel, QString::fromUtf8(names.borders[i]));
    return f;
}

void ListFrame::outline(int leftLineX, int bottomLineY) const {
    // The top line spans x 3 to 354, so the right line at 355 lies just past its end; only the
    // left and bottom lines move with the caller's values.
    borders[0]->setGeometry(leftLineX, 38, 1, 404);
    borders[1]->setGeometry(3, 38, 352, 1);
    borders[2]->setGeometry(355, 38, 1, 404);
    borders[3]->setGeometry(3, bottomLineY, 352, 1);
    // Raising after showing keeps each line above the list wherever the two overlap, so the list
    // cannot cover its own outline.
    for (QWidget* line : borders) {
        line->show();
        line->raise();
    }
}

void styleFramedList(QWidget* list) {
    // Only item views have a frame shape to clear; any other widget just gets the 13-pixel font.
    if (auto* view = qobject_cast<QAbstractItemView*>(list)) view->setFrameShape(QFrame::NoFrame);
    QFont font = list->font();
    font.setPixelSize(13);
    list->setFont(font);
}

}  // namespace orvane::web
