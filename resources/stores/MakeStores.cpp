#include <QCoreApplication>
#include <QTextStream>

#include "StoreLayout.h"

// Build step: lays out the program folder given on the command line.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: orvane_make_stores <program folder>\n";
        return 2;
    }
    if (!orvane::stores::layOutProgramFolder(args[1])) {
        err << "orvane_make_stores: could not lay out " << args[1] << "\n";
        return 1;
    }
    return 0;
}
