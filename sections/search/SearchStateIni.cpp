#include "search/SearchStateIni.h"

#include "ini/IniFile.h"
#include "paths/Paths.h"

namespace orvane::web::search {

namespace {
const QString Section = QStringLiteral("Current label");
}

QString SearchStateIni::file() const { return paths::join(programFolder_, QStringLiteral("\\dll\\ws.dll")); }

QString SearchStateIni::menu() const { return ini::readValue(file(), Section, QStringLiteral("Menu")); }

QString SearchStateIni::engine() const { return ini::readValue(file(), Section, QStringLiteral("Engine")); }

bool SearchStateIni::write(const QString& menu, const QString& engine) const {
    return ini::writeValues(file(), Section, {{QStringLiteral("Menu"), menu}, {QStringLiteral("Engine"), engine}});
}

}  // namespace orvane::web::search
