#pragma once

#include "ini/IniFile.h"
#include "paths/Paths.h"

#include <QString>
#include <utility>

namespace orvane::web::search {

// The chosen engine and category (core::settings::SearchCategory and SearchEngine), which a new
// search window restores. Every access opens the file anew.
class SearchStateIni {
public:
    explicit SearchStateIni(paths::Folders folders) : folders_(std::move(folders)) {}
    QString menu() const;
    QString engine() const;
    // Both keys in one write of the file, so that a category never stands beside another engine;
    // what kept the file from taking them otherwise.
    ini::Stored write(const QString& menu, const QString& engine) const;

private:
    paths::Folders folders_;
};

}  // namespace orvane::web::search
