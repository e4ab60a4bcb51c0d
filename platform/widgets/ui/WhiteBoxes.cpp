/*
 * Makes line edits and scroll areas frameless and gives them a white Base colour in their own
 * palette, keeping every other palette role as it was.
 */
#include "ui/WhiteBoxes.h"

#include <QAbstractScrollArea>
#include <QLineEdit>

namespace orvane::ui {

namespace {

void paintWhite(QWidget* box) {
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, Qt::white);
    box->setPalette(colours);
}

}  // namespace

void makeWhiteBox(QLineEdit* box) {
    box->setFrame(false);
    paintWhite(box);
}

void makeWhiteBox(QAbstractScrollArea* box) {
    box->setFrameShape(QFrame::NoFrame);
    paintWhite(box);
}

}  // namespace orvane::ui
