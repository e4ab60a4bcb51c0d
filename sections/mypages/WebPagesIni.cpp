/*
 * Reads and writes each slot's address and caption through core::settings, opening the file afresh
 * for each call with the stored folders.
 */
#include "mypages/WebPagesIni.h"

namespace orvane::webpages {

namespace settings = core::settings;

QString WebPagesIni::address(int slot) const { return settings::read(folders_, settings::webPageAddress(slot)); }

QString WebPagesIni::caption(int slot) const { return settings::read(folders_, settings::webPageCaption(slot)); }

// One FileSettings serves all the captions, so the list comes from a single read. A file over the
// limit yields nullopt rather than a list of empty captions.
std::optional<QStringList> WebPagesIni::captions() const {
    const settings::FileSettings pages(folders_, core::SettingsFile::WebPages);
    if (pages.tooLarge()) return std::nullopt;
    QStringList all;
    for (int slot = 1; slot <= SlotCount; ++slot) all.append(pages.read(settings::webPageCaption(slot)));
    return all;
}

QString WebPagesIni::fileName() const { return core::settingsFile(core::SettingsFile::WebPages, folders_); }

ini::Stored WebPagesIni::setSlot(int slot, const QString& address, const QString& caption) const {
    return settings::write(folders_,
                           {{settings::webPageAddress(slot), address}, {settings::webPageCaption(slot), caption}});
}

}  // namespace orvane::webpages
