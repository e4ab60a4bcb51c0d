// Texts of one line (a minified page, a one-line file, the hexadecimal tool's output, a paste) in
// the program's text box, against the budget: the window repaints within 1 s of the text arriving,
// and peak memory stays within 4 times the text's size over the idle program. Each case runs in a
// process of its own, so that its peak is its own; without arguments it runs every case, under
// Xvfb with the real X platform when a display is there, and offscreen.
//   build/benchmarks/orvane_long_line_benchmarks

#include "text/Gbk.h"
#include "texttools/TextConversions.h"
#include "ui/PlainTextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <cstdio>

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

class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

int runCase(const QString& kind, qint64 bytes) {
    orvane::ui::PlainTextBox box;
    box.resize(340, 336);
    box.show();
    if (!QTest::qWaitForWindowExposed(&box)) return 1;
    QApplication::processEvents();

    // What each path has in hand before its text reaches the box.
    QByteArray input = minifiedPage(kind == QLatin1String("hex") ? bytes / 2 : bytes);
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
    input = QByteArray();
    while (!watch.painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 paintMs = clock.elapsed();
    const long peakKb = statusKb("VmHWM:");
    // The size of the text the box shows: for the hexadecimal tool its decimal numbers, longer than
    // the input. The text is ASCII, a byte a character, as the other cases' sizes count it.
    const qint64 shown = kind == QLatin1String("hex") ? box.toPlainText().size() : bytes;
    const double overIdle = double(peakKb - idleKb) * 1024 / double(shown);
    std::printf(
        "%-9s %-6s %5lld MB one line: repainted after %6lld ms (budget 1000), peak %6.1f MB over idle = "
        "%.2f x the text (budget 4) %s\n",
        qPrintable(QGuiApplication::platformName()), qPrintable(kind), bytes >> 20, paintMs,
        double(peakKb - idleKb) / 1024, overIdle, paintMs <= 1000 && overIdle <= 4 ? "ok" : "OVER");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        QApplication app(argc, argv);
        return runCase(QString::fromLatin1(argv[1]), QByteArray(argv[2]).toLongLong());
    }
    QStringList platforms{QStringLiteral("offscreen")};
    if (!qgetenv("DISPLAY").isEmpty()) platforms.prepend(QStringLiteral("xcb"));
    for (const QString& platform : platforms) {
        for (const char* kind : {"page", "notepad", "hex", "paste"}) {
            for (const qint64 megabytes : {1, 16}) {
                QProcess one;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
                one.setProcessEnvironment(environment);
                one.setProcessChannelMode(QProcess::ForwardedOutputChannel);
                one.start(QString::fromLocal8Bit(argv[0]),
                          {QString::fromLatin1(kind), QString::number(megabytes * 1024 * 1024)});
                one.waitForFinished(-1);
            }
        }
    }
    return 0;
}
