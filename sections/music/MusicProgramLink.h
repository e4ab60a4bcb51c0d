#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

// How the main program and the music program (the online-music window in a process of its own)
// talk: the main program starts it with the arguments below; the music program writes one line
// per event on its standard output; the main program writes one line per request on its standard
// input, and the end of that input (the main program closed it, or ended) closes the window.
namespace orvane::web::musiclink {

// The window's design place and size; the main program puts it at this place of its screen.
inline constexpr QRect DesignPlace{50, 50, 627, 590};

struct Arguments {
    // The build of the main program: a music program of another build refuses to serve it.
    QString build;
    QUrl playerPage;
    // The window's place and size on the screen.
    QRect place;

    QStringList toList() const;
    // Null when an argument is missing or malformed.
    static std::optional<Arguments> parse(const QStringList& arguments);
    // The build asked for, read before anything else: a program of another build may take other
    // arguments, and still has to say that it is of another build.
    static QString buildOf(const QStringList& arguments);
};

// The music program's exit codes besides 0.
inline constexpr int ExitBadArguments = 2;
inline constexpr int ExitOtherBuild = 3;

// Lines of the music program: its window is shown; the user asked to open an address.
inline constexpr char ShownLine[] = "shown";
QByteArray openLine(const QString& address);
// The address of an open line (without its line break), or null for any other line.
std::optional<QString> openedAddress(const QByteArray& line);
// Line of the main program: bring the window to the front.
inline constexpr char RaiseLine[] = "raise";
// No line is longer; a longer one is no line of this talk.
inline constexpr qsizetype MaxLineLength = 4096;

}  // namespace orvane::web::musiclink
