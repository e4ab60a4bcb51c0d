#pragma once

#include "mainwindow/HostUnits.h"
#include "ui/GraphicButton.h"
#include "ui/SkinnedWindow.h"

#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QLabel;

namespace orvane::core {

class EdgeDocking;
class ProgramState;
class ProgramsPanel;
class SettingsPanel;
class SharedListFrame;

// The logged-in user's window: a compact skinned window at the right screen edge whose main
// menu opens the panels of every section.
class MainWindow : public ui::SkinnedWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramState& state);
    ~MainWindow() override;

    // Builds the window, runs its start-up (MainWindowCreated) and shows it. Returns null when the
    // start-up ended the program.
    static MainWindow* load(ProgramState& state);
    // Gets ready on worker threads, while the login window waits, what building the window would
    // otherwise wait for longest: its background picture and the database driver.
    static void prepare();

    ProgramState& state() { return state_; }

    // Start-up and layout.
    void MainWindowCreated();
    void RefreshMainWindowLayout();
    void placeWindow();
    void ApplyStartupSettings();
    bool OpenDatabases();

    // Main-menu navigation.
    void MainMenuButtonClick();
    void MainMenuApplicationsButtonClick();
    void NoPermissionCloseButtonClick();
    void MainMenuPowerButtonClick();
    void PowerCloseButtonClick();
    void PowerExitProgramButtonClick();
    void MainMenuChangePasswordButtonClick();

    // Section locks and the section-button group.
    // Hands the program to the user who has just logged in, at the first login and at every later
    // one: what is open was opened under another user's rights and closes (the windows the main
    // window owns and every panel but the main menu), then the section locks hold for the new user.
    // Nothing changes while the same user stays logged in, as after a cancelled re-login.
    void applyRightsOfLogin();
    void ApplySectionLocksRestricted();
    void ApplySectionLocksPrivileged();
    void DisableSectionButtons();
    void EnableSectionButtons();

    // Date strip, clock, hover tips, edge docking.
    void UpdateDateTimeDisplay();
    void MainClockTimerTick();
    void InstallMainTooltips();
    void MainDockTimerTick();
    // A window taller than the screen shows the rows under the pointer as it moves over it.
    void followPointer();

    // The window's own units that sections use.
    QAbstractButton* menuButton(MenuButton button) const { return menuButtons_[static_cast<std::size_t>(button)]; }
    QAbstractButton* appCentreButton(AppCentreButton button) const {
        return appCentreButtons_[static_cast<std::size_t>(button)];
    }
    QAbstractButton* button(HostButton button) const;
    QAbstractButton* mainMenuButton() const { return mainMenuButton_; }
    QAbstractButton* versionButton() const { return versionButton_; }
    QWidget* mainMenuPanel() const { return mainMenuPanel_; }
    QWidget* dateStrip() const { return dateStrip_; }
    QWidget* appCentrePanel() const { return appCentrePanel_; }
    QWidget* powerPanel() const { return powerPanel_; }
    // The notice that the user has no right to a section: shown at its place over the panels, or
    // hidden off its place by the buttons that open a section.
    void showNoPermissionNotice();
    void hideNoPermissionNotice();
    // The framed panel that the tools list and the link lists share.
    SharedListFrame& listFrame() { return *listFrame_; }

    // Panel switching: a section registers the panels it owns; the switch of their group hides them.
    void registerSectionPanel(QWidget* panel, PanelGroup group = PanelGroup::MainMenu);
    void hideSectionPanels(PanelGroup group);

    // A hover tip of a section's button: set now and again whenever the window sets its own tips.
    void addHoverTip(QWidget* unit, const QString& tip);

    // Sections ask the window to open what another section owns; the owner connects to the signal,
    // and nothing happens when it is not installed.
    void requestOnlineMusic() { emit onlineMusicRequested(); }
    void requestMakerHomePage() { emit makerHomePageRequested(); }

    // A panel of the window: a picture box, hidden off its place until a handler shows it.
    QWidget* addPanel(const QString& name, const QString& picture, QSize size);
    ui::GraphicButton* addButton(QWidget* parent, const QString& name, const QString& picture, QRect place);
    // A 1-pixel line of an edit box's frame, hidden until its panel places it.
    QWidget* addFrameLine(QWidget* parent, const QString& name);

    // A part of the window that shows nothing at start (a hidden panel with its units and bindings)
    // is built when it is first needed: when one of the trigger buttons is pressed (before its
    // click is delivered, so the part's own handler receives that click), or when
    // buildDeferredParts() runs. Parts are built in the order they were added.
    void addDeferredPart(const QList<QAbstractButton*>& triggers, std::function<void()> build);
    // Builds every part still waiting.
    void buildDeferredParts();

    // Runs work once the window has been painted for the first time (at once, queued, when it has
    // been): what the user need not wait for does not hold the window back.
    void afterFirstPaint(std::function<void()> work);

    // Shows a panel at its place, or hides it (invisible; moved off its place, out to the right,
    // when asked). A panel of this window shown at the framed place (16,36) is open until it is
    // hidden, wherever it is moved meanwhile.
    static void showAt(QWidget* panel, int left, int top);
    static void hidePanel(QWidget* panel, bool moveOffPlace = true);
    // The framed panel opened last and not closed since; null when none is open.
    QWidget* openFramedPanel() const;

    QTimer& clockTimer() { return clockTimer_; }
    QTimer& dockTimer() { return dockTimer_; }
    ProgramsPanel* programsPanel() const { return programsPanel_; }
    // Null until its part is built: by the settings button or buildDeferredParts().
    SettingsPanel* settingsPanel() const { return settingsPanel_; }

signals:
    void onlineMusicRequested();
    void makerHomePageRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void coverPanelsAroundFramedPanel();
    // The framed panels open, lowest first.
    std::vector<QWidget*> openFramedPanels() const;
    void notePanelShown(QWidget* panel, QPoint place);
    void buildUnits();
    void buildMainMenu(QWidget* panel);
    void buildAppCentre(QWidget* panel);
    void buildPowerPanel(QWidget* panel);
    void buildNoPermissionPanel(QWidget* panel);
    // The lock pictures of the buttons in this panel: the application centre's, or the main menu's.
    void addLockPictures(QWidget* panel, bool appCentre);
    void applyLockRule();
    void closeWhatIsOpen();
    void buildDeferredPart(size_t index);
    // Shows each lock picture by its key; a user with the right keeps every locked button enabled.
    void applySectionLocks(bool permitted);

    ProgramState& state_;
    // Builders of the parts not built yet; an empty one stands for a part already built.
    std::vector<std::function<void()>> deferredParts_;
    std::vector<std::function<void()>> afterFirstPaint_;
    bool painted_ = false;
    QTimer clockTimer_;
    QTimer dockTimer_;
    EdgeDocking* docking_ = nullptr;
    ProgramsPanel* programsPanel_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    size_t settingsPart_ = 0;
    std::array<QAbstractButton*, MenuButtonCount> menuButtons_{};
    std::array<QAbstractButton*, AppCentreButtonCount> appCentreButtons_{};
    // The lock pictures in the order of the section-lock table.
    std::vector<QWidget*> lockPictures_;
    // The user whose rights the window applies; none before the first login is applied.
    std::optional<QString> rightsUser_;
    QAbstractButton* mainMenuButton_ = nullptr;
    QAbstractButton* versionButton_ = nullptr;
    QWidget* mainMenuPanel_ = nullptr;
    QWidget* dateStrip_ = nullptr;
    QLabel* timeLabel_ = nullptr;
    ui::TransparentLabel* dateLabel_ = nullptr;
    ui::PictureBox* framedPanelCover_ = nullptr;
    QWidget* appCentrePanel_ = nullptr;
    QWidget* powerPanel_ = nullptr;
    QWidget* noPermissionPanel_ = nullptr;
    SharedListFrame* listFrame_ = nullptr;
    std::vector<QPointer<QWidget>> sectionPanels_[2];
    // Opened at the framed place by showAt, and not hidden since.
    std::vector<QPointer<QWidget>> framedPanelsOpened_;
    std::vector<std::pair<QPointer<QWidget>, QString>> hoverTips_;
};

}  // namespace orvane::core
