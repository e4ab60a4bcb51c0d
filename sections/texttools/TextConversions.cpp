#include "texttools/TextConversions.h"

#include "text/Gbk.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QVector>
#include <algorithm>
#include <memory>
#include <mutex>

#include <opencc/opencc.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

// The table lives in this static library's own resources, registered when first needed.
static void registerTextToolsResources() { Q_INIT_RESOURCE(texttools); }

namespace orvane::desk::texttools {

namespace {

struct MartianTable {
    QVector<QChar> plain;
    QVector<QChar> lookAlike;
    QHash<QChar, QChar> toMartian;
    QHash<QChar, QChar> fromMartian;
};

const MartianTable& martianTable() {
    static const MartianTable table = [] {
        MartianTable t;
        registerTextToolsResources();
        QFile file(QStringLiteral(":/texttools/martian.tsv"));
        if (!file.open(QIODevice::ReadOnly)) return t;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.isEmpty() || line.startsWith('#')) continue;
            const QString row = QString::fromUtf8(line);
            const QStringList cells = row.split(QLatin1Char('\t'));
            if (cells.size() != 2 || cells[0].size() != 1 || cells[1].size() != 1) continue;
            t.plain.append(cells[0][0]);
            t.lookAlike.append(cells[1][0]);
            // The first occurrence decides, both ways.
            if (!t.toMartian.contains(cells[0][0])) t.toMartian.insert(cells[0][0], cells[1][0]);
            if (!t.fromMartian.contains(cells[1][0])) t.fromMartian.insert(cells[1][0], cells[0][0]);
        }
        return t;
    }();
    return table;
}

// One OpenCC converter per configuration, opened on first use and kept for the program's life.
class OpenCcConverter {
public:
    explicit OpenCcConverter(const char* config) : handle_(opencc_open(config)) {}
    ~OpenCcConverter() {
        if (valid()) opencc_close(handle_);
    }
    OpenCcConverter(const OpenCcConverter&) = delete;
    OpenCcConverter& operator=(const OpenCcConverter&) = delete;

    QString convert(const QString& text) const {
        if (!valid() || text.isEmpty()) return text;
        const QByteArray input = text.toUtf8();
        char* output = opencc_convert_utf8(handle_, input.constData(), static_cast<size_t>(input.size()));
        if (!output) return text;
        const QString result = QString::fromUtf8(output);
        opencc_convert_utf8_free(output);
        return result;
    }

private:
    bool valid() const { return handle_ != reinterpret_cast<opencc_t>(-1); }
    opencc_t handle_;
};

icu::Transliterator* hanLatin() {
    static std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> t(
            icu::Transliterator::createInstance("Han-Latin", UTRANS_FORWARD, status));
        if (U_FAILURE(status)) t.reset();
        return t;
    }();
    return transliterator.get();
}

bool isHanCharacter(const QString& unit) {
    if (unit.size() != 1) return false;
    return unit[0].script() == QChar::Script_Han;
}

QString pinyinOf(const QString& character) {
    icu::Transliterator* t = hanLatin();
    if (!t || !isHanCharacter(character)) return {};
    icu::UnicodeString s(reinterpret_cast<const char16_t*>(character.utf16()), static_cast<int32_t>(character.size()));
    t->transliterate(s);
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

QString ConvertMartianText(const QString& text, bool toMartian) {
    const MartianTable& table = martianTable();
    const QHash<QChar, QChar>& map = toMartian ? table.toMartian : table.fromMartian;
    QString result = text;
    for (QChar& c : result) {
        const auto found = map.constFind(c);
        if (found != map.constEnd()) c = *found;
    }
    return result;
}

int martianTableSize() { return static_cast<int>(martianTable().plain.size()); }
QString martianPlainAt(int position) { return QString(martianTable().plain.value(position)); }

QString toTraditional(const QString& text) {
    static const OpenCcConverter converter("s2t.json");
    return converter.convert(text);
}

QString toSimplified(const QString& text) {
    static const OpenCcConverter converter("t2s.json");
    return converter.convert(text);
}

QString withCrLf(const QString& text) {
    QString crLf = text;
    crLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crLf;
}

QString pinyinOfText(const QString& text) {
    QString result;
    QString oneByteRun;
    const auto endRun = [&] {
        if (oneByteRun.isEmpty()) return;
        result += oneByteRun + QLatin1Char(' ');
        oneByteRun.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is one character of two code units.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        if (character.size() == 1 && character[0].unicode() < 0x80) {
            oneByteRun += character;
            continue;
        }
        endRun();
        // Every other character takes the place of a two-byte one: its reading, or nothing for a
        // sign or a character GBK cannot hold, then a blank.
        QString pinyin = pinyinOf(character);
        if (!pinyin.isEmpty()) pinyin[0] = pinyin[0].toUpper();
        result += pinyin + QLatin1Char(' ');
    }
    endRun();
    return result;
}

int HexPairToNumber(const QByteArray& pair) {
    const int first = pair.size() > 0 ? hexDigit(pair[0]) : 0;
    const int second = pair.size() > 1 ? hexDigit(pair[1]) : 0;
    return first * 16 + second;
}

namespace {

// Reads a text's GBK bytes with CR LF line breaks and without spaces as pairs, one part of the text
// after another. The bytes are worked out character by character, never as a copy of the text.
class BytePairs {
public:
    // Gives each pair the part's bytes complete as a number.
    template <typename Take>
    void read(QStringView part, Take&& take) {
        for (qsizetype i = 0; i < part.size(); ++i) {
            const char16_t c = part[i].unicode();
            if (c < 0x80) {
                byte(char(c), take);
                continue;
            }
            // A run of other characters is encoded with the character that ends it, so that the
            // encoder sees a half surrogate pair as the whole text would show it.
            qsizetype end = i;
            while (end < part.size() && part[end].unicode() >= 0x80) ++end;
            if (end < part.size()) ++end;
            for (const char b : text::toGbk(part.sliced(i, end - i).toString())) byte(b, take);
            i = end - 1;
        }
    }

private:
    template <typename Take>
    void byte(char b, Take& take) {
        // A line feed without its carriage return counts as both, as the box's text is on disk.
        if (b == '\n' && previous_ != '\r') pair('\r', take);
        previous_ = b;
        if (b != ' ') pair(b, take);
    }

    template <typename Take>
    void pair(char b, Take& take) {
        if (first_ < 0) {
            first_ = hexDigit(b);
            return;
        }
        take(first_ * 16 + hexDigit(b));
        first_ = -1;
    }

    int first_ = -1;  // the first byte's value while its pair waits for the second
    char previous_ = 0;
};

int decimalDigits(int value) { return value < 10 ? 1 : value < 100 ? 2 : 3; }

// The decimal numbers of the pairs the part completes, in a text allocated once at its size.
QString decimalPairsOf(BytePairs& pairs, QStringView part) {
    BytePairs counting = pairs;
    qsizetype length = 0;
    counting.read(part, [&length](int value) { length += decimalDigits(value) + 1; });
    QString numbers(length, Qt::Uninitialized);
    QChar* out = numbers.data();
    pairs.read(part, [&out](int value) {
        const int digits = decimalDigits(value);
        for (int d = digits - 1; d >= 0; --d, value /= 10) out[d] = QLatin1Char(char('0' + value % 10));
        out[digits] = QLatin1Char(',');
        out += digits + 1;
    });
    return numbers;
}

}  // namespace

QString hexPairsToDecimal(const QString& text) {
    BytePairs pairs;
    return decimalPairsOf(pairs, text);
}

std::function<QString()> hexPairsToDecimalInParts(std::function<QString()> nextTextPart) {
    return [next = std::move(nextTextPart), pairs = BytePairs()]() mutable -> QString {
        for (QString text = next(); !text.isEmpty(); text = next()) {
            QString numbers = decimalPairsOf(pairs, text);
            if (!numbers.isEmpty()) return numbers;
        }
        return {};
    };
}

namespace {

// The digits of a whole number below 10^8 (no leading zeros) in capital numerals, in groups of
// four under 万.
QString numeralsBelowHundredMillion(std::uint32_t magnitude) {
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString places = QStringLiteral(" 拾佰仟");
    const std::uint32_t groupValues[] = {magnitude / 10000, magnitude % 10000};
    const QString groupNames[] = {QStringLiteral("万"), QString()};
    QString result;
    bool zeroPending = false;
    for (int g = 0; g < 2; ++g) {
        const std::uint32_t group = groupValues[g];
        if (group == 0) {
            zeroPending = !result.isEmpty();
            continue;
        }
        if (!result.isEmpty() && (zeroPending || group < 1000)) result += digits[0];
        zeroPending = false;
        bool innerZero = false;
        bool started = false;
        std::uint32_t divisor = 1000;
        for (int place = 3; place >= 0; --place, divisor /= 10) {
            const std::uint32_t digit = group / divisor % 10;
            if (digit == 0) {
                innerZero = started;
                continue;
            }
            if (innerZero) result += digits[0];
            innerZero = false;
            started = true;
            result += digits[static_cast<qsizetype>(digit)];
            if (place > 0) result += places[place];
        }
        result += groupNames[g];
    }
    return result;
}

// The digits of a positive whole number (no leading zeros) as numerals: what lies above 10^8 is a
// count of 亿, read the same way, so 10^16 is 壹亿亿. A lower part under a tenth of 亿 is joined
// by 零.
QString numeralsOf(const QString& digits) {
    constexpr qsizetype hundredMillionDigits = 8;
    if (digits.size() <= hundredMillionDigits) return numeralsBelowHundredMillion(digits.toUInt());
    const std::uint32_t low = digits.right(hundredMillionDigits).toUInt();
    QString result = numeralsOf(digits.chopped(hundredMillionDigits)) + QStringLiteral("亿");
    if (low == 0) return result;
    if (low < 10'000'000) result += QStringLiteral("零");
    return result + numeralsBelowHundredMillion(low);
}

// Full-width digits, signs and point read as their ASCII forms.
QString withAsciiForms(const QString& text) {
    QString ascii = text;
    for (QChar& c : ascii) {
        const char16_t code = c.unicode();
        if ((code >= u'０' && code <= u'９') || code == u'＋' || code == u'－' || code == u'．' || code == u'ｅ' ||
            code == u'Ｅ')
            c = QChar(code - 0xFEE0);
    }
    return ascii;
}

}  // namespace

CapitalNumerals capitalNumeralsOf(const QString& text) {
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
        QStringLiteral("([+-]?)(?:(\\d*)\\.(\\d+)|(\\d+)\\.?)(?:[eE]([+-]?\\d+))?")));
    const QRegularExpressionMatch match = number.match(withAsciiForms(text.trimmed()));
    if (!match.hasMatch()) return {CapitalNumerals::Outcome::NotANumber, {}};

    // The whole part, worked out on the digits themselves so that no value is rounded: the point
    // moves by the exponent, and what stands before it counts.
    const QString before = match.captured(2) + match.captured(4);
    const QString digits = before + match.captured(3);
    qsizetype point = before.size();
    if (match.hasCaptured(5)) {
        // An exponent beyond any use needs no exact value: it only makes the number zero or too large.
        const qsizetype bound = digits.size() + MaximumCapitalDigits + 1;
        bool read = false;
        const qsizetype exponent = match.captured(5).toLongLong(&read);
        const qsizetype shift = read ? exponent : (match.captured(5).startsWith(QLatin1Char('-')) ? -bound : bound);
        point = std::clamp<qsizetype>(point + std::clamp<qsizetype>(shift, -bound, bound), 0, bound);
    }
    QString whole = digits.left(point);
    if (point > digits.size()) whole += QString(point - digits.size(), QLatin1Char('0'));
    while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.isEmpty()) return {CapitalNumerals::Outcome::Written, QStringLiteral("零")};
    if (whole.size() > MaximumCapitalDigits) return {CapitalNumerals::Outcome::TooLarge, {}};
    const QString numerals = numeralsOf(whole);
    return {CapitalNumerals::Outcome::Written,
            match.captured(1) == QStringLiteral("-") ? QStringLiteral("负") + numerals : numerals};
}

}  // namespace orvane::desk::texttools
