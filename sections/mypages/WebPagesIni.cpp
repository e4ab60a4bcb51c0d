#include "mypages/WebPagesIni.h"

#include "ini/IniFile.h"
#include "paths/Paths.h"

namespace orvane::webpages {

namespace {

const QString Section = QStringLiteral("w");

QString addressKey(int slot) { return QStringLiteral("w%1").arg(slot); }
QString captionKey(int slot) { return QStringLiteral("t%1").arg(slot); }

}  // namespace

QString WebPagesIni::file() const { return paths::join(programFolder_, QStringLiteral("\\dll\\TJ.dll")); }

QString WebPagesIni::address(int slot) const { return ini::readValue(file(), Section, addressKey(slot)); }

QString WebPagesIni::caption(int slot) const { return ini::readValue(file(), Section, captionKey(slot)); }

bool WebPagesIni::tooLarge() const { return ini::isTooLarge(file()); }

ini::Stored WebPagesIni::setSlot(int slot, const QString& address, const QString& caption) const {
    return ini::storeValues(file(), Section, {{addressKey(slot), address}, {captionKey(slot), caption}});
}

}  // namespace orvane::webpages
