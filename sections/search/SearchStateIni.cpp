/*
 * Reads and writes the search window's chosen category and engine as two settings in the folders
 * given at construction.
 */
#include "search/SearchStateIni.h"

#include "program/Settings.h"

namespace orvane::web::search {

namespace settings = core::settings;

QString SearchStateIni::menu() const { return settings::read(folders_, settings::SearchCategory); }

QString SearchStateIni::engine() const { return settings::read(folders_, settings::SearchEngine); }

ini::Stored SearchStateIni::write(const QString& menu, const QString& engine) const {
    // Returns the write's outcome so that the caller decides how to report it.
    return settings::write(folders_, {{settings::SearchCategory, menu}, {settings::SearchEngine, engine}});
}

}  // namespace orvane::web::search
