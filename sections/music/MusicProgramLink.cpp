/*
 * Encodes the arguments and lines of the musiclink talk and reads them back. toList writes three
 * name/value pairs, and parse accepts them in any order. parse refuses an odd count, an unknown
 * name or a bad place, and needs all three names. openLine and openedAddress frame an address as
 * the "open " prefix followed by its UTF-8 text.
 */
#include "music/MusicProgramLink.h"

namespace orvane::web::musiclink {

namespace {

const QString Build = QStringLiteral("--build");
const QString Page = QStringLiteral("--page");
const QString Place = QStringLiteral("--place");
const QByteArray Open = QByteArrayLiteral("open ");

// The place is "x,y,width,height" as four integers: "50,50,627,590" gives QRect(50, 50, 627, 590),
// and three or five parts are refused.
std::optional<QRect> placeFrom(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok) return std::nullopt;
    }
    const QRect place(values[0], values[1], values[2], values[3]);
    // A place of zero or negative width or height is refused: "50,50,0,590" gives no place.
    if (place.isEmpty()) return std::nullopt;
    return place;
}

}  // namespace

QStringList Arguments::toList() const {
    return {Build, build,
            Page,  playerPage.toString(QUrl::FullyEncoded),
            Place, QStringLiteral("%1,%2,%3,%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())};
}

std::optional<Arguments> Arguments::parse(const QStringList& arguments) {
    // Names and values alternate, so an odd count always lacks a value.
    if (arguments.size() % 2 != 0) return std::nullopt;
    Arguments parsed;
    bool hasBuild = false, hasPage = false, hasPlace = false;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        const QString& name = arguments[i];
        const QString& value = arguments[i + 1];
        if (name == Build) {
            parsed.build = value;
            hasBuild = true;
        } else if (name == Page) {
            // A malformed page only leaves hasPage false, and parse then fails at the end; when a
            // name repeats, the last value is the one kept.
            parsed.playerPage = QUrl(value, QUrl::StrictMode);
            hasPage = parsed.playerPage.isValid();
        } else if (name == Place) {
            const std::optional<QRect> place = placeFrom(value);
            if (!place) return std::nullopt;
            parsed.place = *place;
            hasPlace = true;
        } else {
            return std::nullopt;
        }
    }
    if (!hasBuild || !hasPage || !hasPlace) return std::nullopt;
    return parsed;
}

QString Arguments::buildOf(const QStringList& arguments) {
    // Finds only the name, so it also works on arguments that parse refuses; with --build last and
    // no value after it, the result is a null QString.
    const qsizetype at = arguments.indexOf(Build);
    return at >= 0 ? arguments.value(at + 1) : QString();
}

QByteArray openLine(const QString& address) { return Open + address.toUtf8(); }

std::optional<QString> openedAddress(const QByteArray& line) {
    if (!line.startsWith(Open)) return std::nullopt;
    // The rest of the line after the prefix, decoded as UTF-8; the address may be empty.
    return QString::fromUtf8(line.mid(Open.size()));
}

}  // namespace orvane::web::musiclink
