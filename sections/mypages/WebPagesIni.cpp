#include "mypages/WebPagesIni.h"

namespace orvane::webpages {

namespace settings = core::settings;

QString WebPagesIni::address(int slot) const { return settings::read(folders_, settings::webPageAddress(slot)); }

QString WebPagesIni::caption(int slot) const { return settings::read(folders_, settings::webPageCaption(slot)); }

bool WebPagesIni::tooLarge() const { return settings::tooLarge(folders_, core::SettingsFile::WebPages); }

ini::Stored WebPagesIni::setSlot(int slot, const QString& address, const QString& caption) const {
    return settings::write(folders_,
                           {{settings::webPageAddress(slot), address}, {settings::webPageCaption(slot), caption}});
}

}  // namespace orvane::webpages
