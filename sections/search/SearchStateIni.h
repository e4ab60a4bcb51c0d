#pragma once

#include <QString>
#include <utility>

namespace orvane::web::search {

// "\dll\ws.dll" under the program folder: the chosen engine and category, [Current label] "Menu"
// and "Engine", which a new search window restores. Every access opens the file anew.
class SearchStateIni {
public:
    explicit SearchStateIni(QString programFolder) : programFolder_(std::move(programFolder)) {}
    QString menu() const;
    QString engine() const;
    // Both keys in one write of the file, so that a category never stands beside another engine;
    // false when the file could not take them.
    bool write(const QString& menu, const QString& engine) const;

private:
    QString file() const;
    QString programFolder_;
};

}  // namespace orvane::web::search
