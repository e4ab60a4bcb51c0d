#pragma once

#include <QByteArray>
#include <QString>

namespace orvane::files {

// The most a settings file (an INI file, orvane.conf, the account file) may hold to be read at all.
constexpr qint64 SettingsFileLimit = 1024 * 1024;

struct WholeFile {
    enum class State {
        Read,     // bytes holds the whole content
        Missing,  // nothing of that name (a dangling link included)
        Refused,  // not a regular file (a folder, a device, a pipe, a link to one), larger than
                  // the limit, or it cannot be opened or read
    };
    State state = State::Refused;
    QByteArray bytes;
};

// Reads a whole file of at most limit bytes; a link to a regular file counts as that file. Opening
// never waits on a pipe and never reads past limit, whatever stands at the path. Qt resource paths
// (":/...") are read too.
WholeFile readWholeFile(const QString& path, qint64 limit);

}  // namespace orvane::files
