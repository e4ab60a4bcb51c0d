// The baseline of the start-up benchmark: a bare Qt program with one window holding one Chinese
// label, ending the moment the window is exposed.

#include "ExitWhenExposed.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("登录"));
    label.setWindowTitle(QStringLiteral("bare"));
    orvane::benchmarks::exitWhenExposed(&label);
    label.show();
    return QApplication::exec();
}
