#include "Resources.h"

#include <QtCore/qglobal.h>

// Resources of a static library are only registered when something names them.
static void registerResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(deployment);
}

namespace orvane::resources {

void initialize() {
    static const bool done = (registerResources(), true);
    (void)done;
}

}  // namespace orvane::resources
