#pragma once

#include "services/Power.h"
#include "ui/SkinnedWindow.h"

#include <QTimer>

class QLineEdit;
class QLabel;
class QRadioButton;

namespace orvane::core {
class MainWindow;
}

namespace orvane::ui {
class TransparentLabel;
}

namespace orvane::desk {

// Shuts the computer down at a time of day; can wait hidden in the tray.
class ScheduledShutdownWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit ScheduledShutdownWindow(core::MainWindow& main);

    // Opens the window, or brings the open one back (from the tray too).
    static ScheduledShutdownWindow* load(core::MainWindow& main);

    void ScheduledShutdownWindowCreated();
    void ScheduledShutdownClockTimerTick();
    void ScheduledShutdownOkButtonClick();
    void ScheduledShutdownHideButtonClick();
    void ScheduledShutdownWindowTrayNotify(int kind);
    void ScheduledShutdownCloseButtonClick();
    void ScheduledShutdownTimeEditGotFocus();
    void ScheduledShutdownMusicPathGotFocus();
    void ScheduledShutdownMusicPathDoubleClick();
    void ScheduledShutdownEveryDayLabelMouseDown();
    void ScheduledShutdownMonToSatLabelMouseDown();
    void ScheduledShutdownSomeDayLabelMouseDown();

    QTimer& clockTimer() { return clock_; }
    bool inTray() const { return inTray_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUnits();
    void buildUnseenUnits();
    void balloonTip(const QString& text);
    void showPendingTip();
    void checkDayChoice(QRadioButton* chosen);
    void shutdownAnswered(services::PowerOutcome outcome);

    core::MainWindow& main_;
    QTimer clock_;
    QLabel* time_ = nullptr;
    ui::TransparentLabel* date_ = nullptr;
    QLineEdit* timeEdit_ = nullptr;
    QLineEdit* musicPath_ = nullptr;
    QRadioButton* dayChoices_[3] = {};
    bool inTray_ = false;
    bool closing_ = false;
    bool shutdownRequested_ = false;  // a shutdown request waits for the system's answer
    QString pendingTip_;
};

// The firing rule of the shutdown time: the stored hour is the current hour, the current minute is
// at or past the stored minute, and it is second 1.
bool shutdownDue(const QString& hour, const QString& minute, const QTime& now);

}  // namespace orvane::desk
