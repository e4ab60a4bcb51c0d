// Texts of every shape of line (one line: a minified page, a one-line file, the hexadecimal tool's
// output; only line breaks, LF, CR or CR LF; a log of 80-character lines) in the program's text
// box as the page source tool, the notepad and a paste hand them over, against the budget: the window repaints within 1
// s of the text arriving, and peak memory stays within 4 times the text's size over the idle program. Each case runs in
// a process of its own, so that its peak is its own; without arguments it runs every case, under Xvfb with the real X
// platform when a display is there, and offscreen.
//   build/benchmarks/orvane_long_line_benchmarks

#include "text/Gbk.h"
#include "texttools/TextConversions.h"
#include "ui/PlainTextBox.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <utility>

namespace {

// Kilobytes of the process: resident now, or at its peak.
long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// A minified page: one line of markup, script and text, GBK as pages without a charset are read.
QByteArray minifiedPage(qint64 bytes) {
    const QByteArray unit = "<div class=\"c\"><a href=\"/p?id=42\">Orvane</a>function f(a){return a+1};</div>";
    QByteArray page;
    page.reserve(bytes);
    while (page.size() + unit.size() <= bytes) page += unit;
    page += QByteArray(bytes - page.size(), 'x');
    return page;
}

// A text of the shape, GBK as pages without a charset are read.
QByteArray textOfShape(const QString& shape, qint64 bytes) {
    if (shape == QLatin1String("line")) return minifiedPage(bytes);
    QByteArray unit =
        shape == QLatin1String("lf")   ? QByteArray("\n")
        : shape == QLatin1String("cr") ? QByteArray("\r")
        : shape == QLatin1String("crlf")
            ? QByteArray("\r\n")
            : QByteArray("2026-12-15 13:09:45 INFO  orvane.notepad   saved a text of 4096 bytes to ind.txt\n");
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + unit.size() <= bytes) text += unit;
    text += QByteArray(bytes - text.size(), ' ');
    return text;
}

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

int runCase(const QString& kind, const QString& shape, qint64 bytes) {
    orvane::ui::PlainTextBox box;
    box.resize(340, 336);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) return 1;
    QApplication::processEvents();

    // What each path has in hand before its text reaches the box.
    QByteArray input = textOfShape(shape, kind == QLatin1String("hex") ? bytes / 2 : bytes);
    if (kind == QLatin1String("hex")) input = input.toHex();
    if (kind == QLatin1String("paste")) QApplication::clipboard()->setText(orvane::text::fromGbk(input));
    // The hexadecimal tool reads its input from a box of its own.
    orvane::ui::PlainTextBox hexInput;
    if (kind == QLatin1String("hex")) hexInput.setPlainText(QString::fromLatin1(input));
    // The idle program has read its settings files, which are GBK, so its GBK converter is loaded.
    (void)orvane::text::fromGbk(QByteArrayLiteral("[Config]"));
    QApplication::processEvents();
    const long idleKb = statusKb("VmRSS:");

    PaintWatch watch;
    box.viewport()->installEventFilter(&watch);
    QElapsedTimer clock;
    clock.start();
    // As the page source tool, the notepad and the hexadecimal tool hand their text to the box.
    if (kind == QLatin1String("paste")) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    } else if (kind == QLatin1String("hex")) {
        box.setPlainTextInParts(orvane::desk::texttools::hexPairsToDecimalInParts(hexInput.textInParts()));
    } else {
        QStringDecoder gbk("GBK");
        box.setPlainTextInParts(orvane::ui::PlainTextBox::decodedParts(input, gbk, true));
    }
    // The page source tool keeps the page's bytes, which it saves while the text is unedited.
    if (kind != QLatin1String("page")) input = QByteArray();
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 paintMs = clock.elapsed();
    const long peakKb = statusKb("VmHWM:");
    // The size of the text the box shows: for the hexadecimal tool its decimal numbers, longer than
    // the input. The text is ASCII, a byte a character, as the other cases' sizes count it.
    const qint64 shown = kind == QLatin1String("hex") ? box.toPlainText().size() : bytes;
    const double overIdle = double(peakKb - idleKb) * 1024 / double(shown);
    std::printf(
        "%-9s %-7s %2lld MB %-7s repainted after %6lld ms (budget 1000), peak %6.1f MB over idle = "
        "%.2f x the text (budget 4) %s\n",
        qPrintable(QGuiApplication::platformName()), qPrintable(kind), bytes >> 20, qPrintable(shape), paintMs,
        double(peakKb - idleKb) / 1024, overIdle, paintMs <= 1000 && overIdle <= 4 ? "ok" : "OVER");
    return 0;
}

// The hexadecimal tool's output is one line, whatever its input.
const std::pair<const char*, const char*> Cases[] = {
    {"page", "line"},    {"page", "lf"},      {"page", "cr"},    {"page", "crlf"},
    {"page", "80"},      {"notepad", "line"}, {"notepad", "lf"}, {"notepad", "cr"},
    {"notepad", "crlf"}, {"notepad", "80"},   {"paste", "line"}, {"paste", "lf"},
    {"paste", "cr"},     {"paste", "crlf"},   {"paste", "80"},   {"hex", "line"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4) {
        // As the program sets its allocator at start.
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
        QApplication app(argc, argv);
        return runCase(QString::fromLatin1(argv[1]), QString::fromLatin1(argv[2]), QByteArray(argv[3]).toLongLong());
    }
    QStringList platforms{QStringLiteral("offscreen")};
    if (!qgetenv("DISPLAY").isEmpty()) platforms.prepend(QStringLiteral("xcb"));
    for (const QString& platform : platforms) {
        for (const auto& [kind, shape] : Cases) {
            for (const qint64 megabytes : {1, 16}) {
                QProcess one;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
                one.setProcessEnvironment(environment);
                one.setProcessChannelMode(QProcess::ForwardedOutputChannel);
                one.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(kind), QString::fromLatin1(shape),
                                                            QString::number(megabytes * 1024 * 1024)});
                one.waitForFinished(-1);
            }
        }
    }
    return 0;
}
