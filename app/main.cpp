#include "AllSections.h"
#include "app/ProgramEntry.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // The music window's web engine shares OpenGL contexts, which must be set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return orvane::core::ProgramEntry(argc, argv, orvane::app::allSections());
}
