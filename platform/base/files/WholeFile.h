#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace orvane::files {

// The most a settings file (an INI file, orvane.conf, the account file) may hold: its readers refuse
// anything larger, and its writers refuse a change that would make it larger. Room for every slot
// of the web-pages file filled to its boxes' limits (56 addresses of 32,767 double-byte characters).
constexpr qint64 SettingsFileLimit = 4 * 1024 * 1024;

struct WholeFile {
    enum class State {
        Read,      // bytes holds the whole content
        Missing,   // nothing of that name (a dangling link included)
        TooLarge,  // a regular file larger than the limit
        Refused,   // not a regular file (a folder, a device, a pipe, a link to one), or it cannot
                   // be opened or read
    };
    State state = State::Refused;
    QByteArray bytes;
};

// Reads a whole file of at most limit bytes; a link to a regular file counts as that file. Opening
// never waits on a pipe and never reads past limit, whatever stands at the path. Qt resource paths
// (":/...") are read too.
WholeFile readWholeFile(const QString& path, qint64 limit);

// The first count bytes of a file (all of a shorter one), under the same rules; a longer file is
// never TooLarge here.
WholeFile readFileStart(const QString& path, qint64 count);

// Opens a regular file (or a link to one) for reading in parts, such as a program whose hash is
// taken, without waiting on a pipe or a device in its place; false for anything else.
bool openRegularFile(QFile& file, const QString& path);

}  // namespace orvane::files
