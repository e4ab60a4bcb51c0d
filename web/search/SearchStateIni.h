#pragma once

#include <QString>
#include <utility>

namespace orvane::web::search {

// "\dll\ws.dll" under the program folder: the search window's routines hand the chosen engine
// and category to one another through it, [Current label] "Menu" and "Engine". Every access
// opens the file anew.
class SearchStateIni {
public:
    explicit SearchStateIni(QString programFolder) : programFolder_(std::move(programFolder)) {}
    QString menu() const;
    QString engine() const;
    // "Menu" first, then "Engine", as two writes; a failed write is not reported.
    void write(const QString& menu, const QString& engine) const;

private:
    QString file() const;
    QString programFolder_;
};

}  // namespace orvane::web::search
