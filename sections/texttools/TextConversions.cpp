#include "texttools/TextConversions.h"

#include "text/Gbk.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVector>
#include <cmath>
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
    if (c >= 'A' && c <= 'F') return c - 55;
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
QString martianLookAlikeAt(int position) { return QString(martianTable().lookAlike.value(position)); }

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

QString pinyinOfUnits(const QString& text) {
    const QByteArray bytes = text::toGbk(withCrLf(text));
    QString result;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        QString pinyin = pinyinOf(text::fromGbk(bytes.mid(i, 2)));
        if (!pinyin.isEmpty()) pinyin[0] = pinyin[0].toUpper();
        result += pinyin + QLatin1Char(' ');
    }
    return result;
}

int HexPairToNumber(const QByteArray& pair) {
    const QByteArray upper = pair.toUpper();
    const int first = upper.size() > 0 ? hexDigit(upper[0]) : 0;
    const int second = upper.size() > 1 ? hexDigit(upper[1]) : 0;
    return first * 16 + second;
}

QString hexPairsToDecimal(const QString& text) {
    QByteArray bytes = text::toGbk(withCrLf(text));
    bytes.replace(" ", "");
    QString result;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        result += QString::number(HexPairToNumber(bytes.mid(i, 2))) + QLatin1Char(',');
    return result;
}

std::int32_t toWrappedInt32(const QString& text) {
    static const QRegularExpression leadingNumber(
        QStringLiteral("^\\s*([+-]?(?:(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?|inf(?:inity)?|nan))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch()) return 0;
    const double value = QLocale::c().toDouble(match.captured(1));
    // 2^63 itself is already out of range; anything below -2^63 too.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0) return 0;
    const auto whole = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole) & 0xFFFFFFFFu));
}

QString capitalNumerals(std::int32_t value) {
    static const QString digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
    static const QString places = QStringLiteral(" 拾佰仟");
    static const QString groups[] = {QString(), QStringLiteral("万"), QStringLiteral("亿")};
    if (value == 0) return QStringLiteral("零");
    const bool negative = value < 0;
    // The magnitude as unsigned, so the most negative value needs no negation that overflows.
    std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);

    QVector<int> groupValues;
    while (magnitude > 0) {
        groupValues.append(static_cast<int>(magnitude % 10000));
        magnitude /= 10000;
    }
    QString result;
    bool zeroPending = false;
    for (qsizetype g = groupValues.size() - 1; g >= 0; --g) {
        const int group = groupValues[g];
        if (group == 0) {
            zeroPending = !result.isEmpty();
            continue;
        }
        if (!result.isEmpty() && (zeroPending || group < 1000)) result += digits[0];
        zeroPending = false;
        bool innerZero = false;
        bool started = false;
        for (int place = 3; place >= 0; --place) {
            int divisor = 1;
            for (int k = 0; k < place; ++k) divisor *= 10;
            const int digit = group / divisor % 10;
            if (digit == 0) {
                innerZero = started;
                continue;
            }
            if (innerZero) result += digits[0];
            innerZero = false;
            started = true;
            result += digits[digit];
            if (place > 0) result += places[place];
        }
        result += groups[g];
    }
    return negative ? QStringLiteral("负") + result : result;
}

}  // namespace orvane::desk::texttools
