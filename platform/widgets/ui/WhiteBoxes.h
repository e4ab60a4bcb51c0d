#pragma once

class QAbstractScrollArea;
class QLineEdit;

namespace orvane::ui {

// Edit boxes that stand white and frameless on a panel's picture (the panel draws their outline
// with frame lines), set on each box rather than by a style sheet on the panel, which would make
// Qt set up a style for every widget in it.
void makeWhiteBox(QLineEdit* box);
void makeWhiteBox(QAbstractScrollArea* box);

}  // namespace orvane::ui
