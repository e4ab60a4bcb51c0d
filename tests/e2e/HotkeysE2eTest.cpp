#include "services/linux/X11Hotkeys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <memory>

// Runs inside its own Xvfb (see tests/cmake/services.cmake): keys are pressed with xdotool and
// arrive through the X server exactly as a user's would.
namespace orvane::services {
namespace {

const QKeyCombination kAltF5(Qt::AltModifier, Qt::Key_F5);
const QKeyCombination kAltF6(Qt::AltModifier, Qt::Key_F6);
// Pressed after the keys under test: once its report is in, every report of theirs is in too.
const QKeyCombination kMarker(Qt::ShiftModifier, Qt::Key_F10);
const char* const kMarkerKeys = "shift+F10";
constexpr int kReportTimeoutMs = 5000;

constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Another X client, for holding keys the program then cannot have.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~OtherClient() { xcb_disconnect(connection_); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    bool connected() const { return root_ != 0; }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        std::free(codes);
        xcb_key_symbols_free(symbols);
        return code;
    }

    // True when the server granted the grab.
    bool grab(xcb_keycode_t keycode, uint16_t modifiers) {
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool granted = !error;
        std::free(error);
        return granted;
    }

    void ungrabAll() {
        xcb_request_check(connection_, xcb_ungrab_key_checked(connection_, XCB_GRAB_ANY, root_, XCB_MOD_MASK_ANY));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

// Waits until the X server has handled everything the program sent, so that another client sees
// the program's ungrabs.
void syncProgramConnection() {
    xcb_connection_t* connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

class HotkeysE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "needs a real X server";
        hotkeys = std::make_unique<X11Hotkeys>();
        hotkeys->setActivationHandler([this](int identifier) { activated.append(identifier); });
        marker = std::make_unique<X11Hotkeys>();
        marker->setActivationHandler([this](int) { ++markers; });
        ASSERT_GT(marker->registerHotkey(kMarker), 0);
    }

    static void press(const QString& keys) {
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
        ASSERT_TRUE(xdotool.waitForFinished(10000)) << keys.toStdString();
        ASSERT_EQ(xdotool.exitCode(), 0) << keys.toStdString();
    }

    // Presses the keys, then the marker, and returns every identifier reported before the marker's
    // report: X delivers the presses in order, so a report of the keys cannot come after it.
    QList<int> pressAndCollect(const QString& keys) {
        activated.clear();
        const int markersBefore = markers;
        press(keys);
        press(QString::fromLatin1(kMarkerKeys));
        EXPECT_TRUE(QTest::qWaitFor([&] { return markers > markersBefore; }, kReportTimeoutMs))
            << "the marker " << kMarkerKeys << " was not reported";
        return activated;
    }

    std::unique_ptr<X11Hotkeys> hotkeys;
    std::unique_ptr<X11Hotkeys> marker;
    QList<int> activated;
    int markers = 0;
};

TEST_F(HotkeysE2eTest, PressIsReportedUntilUnregistered) {
    const int id = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(id, 0);
    EXPECT_EQ(pressAndCollect(QStringLiteral("alt+F5")), QList<int>{id});
    EXPECT_EQ(pressAndCollect(QStringLiteral("alt+F5")), QList<int>{id});

    ASSERT_TRUE(hotkeys->unregisterHotkey(id));
    EXPECT_TRUE(pressAndCollect(QStringLiteral("alt+F5")).isEmpty());
    EXPECT_FALSE(hotkeys->unregisterHotkey(id));
}

// The launcher keeps identifiers across runs; a later run must not hand out the same ones.
TEST_F(HotkeysE2eTest, IdentifiersOfALaterRunDoNotRepeatEarlierOnes) {
    const int first = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(first, 0);
    hotkeys = std::make_unique<X11Hotkeys>();
    const int second = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
}

struct KeyCase {
    QKeyCombination combination;
    const char* xdotoolKeys;
};

TEST_F(HotkeysE2eTest, KeysAndModifiersReachTheRightRegistration) {
    using Qt::AltModifier, Qt::ControlModifier, Qt::ShiftModifier;
    const KeyCase cases[] = {
        {ControlModifier | ShiftModifier | Qt::Key_K, "ctrl+shift+k"},
        {AltModifier | Qt::Key_7, "alt+7"},
        {ControlModifier | Qt::Key_F1, "ctrl+F1"},
        {ShiftModifier | ControlModifier | Qt::Key_F12, "ctrl+shift+F12"},
        {AltModifier | Qt::Key_Space, "alt+space"},
        {AltModifier | ShiftModifier | Qt::Key_Left, "alt+shift+Left"},
        {ControlModifier | Qt::Key_Down, "ctrl+Down"},
        {ShiftModifier | ControlModifier | Qt::Key_Delete, "ctrl+shift+Delete"},
        {AltModifier | Qt::Key_Home, "alt+Home"},
        {AltModifier | Qt::Key_PageDown, "alt+Next"},
        {ControlModifier | AltModifier | Qt::Key_Insert, "ctrl+alt+Insert"},
        {AltModifier | ShiftModifier | Qt::Key_Return, "alt+shift+Return"},
        {ControlModifier | ShiftModifier | Qt::Key_Escape, "ctrl+shift+Escape"},
        {ControlModifier | AltModifier | Qt::Key_Tab, "ctrl+alt+Tab"},
    };
    QList<int> identifiers;
    for (const KeyCase& c : cases) {
        const int id = hotkeys->registerHotkey(c.combination);
        ASSERT_GT(id, 0) << c.xdotoolKeys;
        EXPECT_FALSE(identifiers.contains(id));
        identifiers.append(id);
    }
    for (qsizetype i = 0; i < identifiers.size(); ++i) {
        const KeyCase& c = cases[i];
        EXPECT_EQ(pressAndCollect(QString::fromLatin1(c.xdotoolKeys)), QList<int>{identifiers[i]}) << c.xdotoolKeys;
    }
}

TEST_F(HotkeysE2eTest, ModifiersMustMatchExactly) {
    // Control+Alt+F-keys switch consoles in X itself, so the pair here is Alt and Alt+Shift.
    const int altF6 = hotkeys->registerHotkey(kAltF6);
    const int shiftAltF6 = hotkeys->registerHotkey(QKeyCombination(Qt::ShiftModifier | Qt::AltModifier, Qt::Key_F6));
    ASSERT_GT(altF6, 0);
    ASSERT_GT(shiftAltF6, 0);
    EXPECT_EQ(pressAndCollect(QStringLiteral("shift+alt+F6")), QList<int>{shiftAltF6});
    EXPECT_EQ(pressAndCollect(QStringLiteral("alt+F6")), QList<int>{altF6});
    EXPECT_TRUE(pressAndCollect(QStringLiteral("ctrl+F6")).isEmpty());
    EXPECT_TRUE(pressAndCollect(QStringLiteral("F6")).isEmpty());
}

class LockKeyTest : public HotkeysE2eTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockKeyTest, HotkeyStillFiresWithTheLockOn) {
    const QString lockKey = QString::fromLatin1(GetParam());
    const int id = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(id, 0);
    press(lockKey);
    const QList<int> reported = pressAndCollect(QStringLiteral("alt+F5"));
    press(lockKey);
    EXPECT_EQ(reported, QList<int>{id});
}

INSTANTIATE_TEST_SUITE_P(Locks, LockKeyTest, ::testing::Values("Num_Lock", "Caps_Lock"));

TEST_F(HotkeysE2eTest, SameKeyTwiceIsRefusedAndTheFirstKeepsWorking) {
    const int id = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(id, 0);
    EXPECT_EQ(hotkeys->registerHotkey(kAltF5), 0);
    EXPECT_EQ(pressAndCollect(QStringLiteral("alt+F5")), QList<int>{id});
}

// Keys without a grab of their own here (F13-F24, Backspace, a lone Shift or Control, no key) and
// modifiers other than Alt, Control and Shift are refused, never reported as registered.
TEST_F(HotkeysE2eTest, KeysThatCannotBeGrabbedAreRefused) {
    QList<QKeyCombination> combinations{
        Qt::AltModifier | Qt::Key_Backspace, Qt::AltModifier | Qt::Key_Shift,
        Qt::AltModifier | Qt::Key_Control,   Qt::AltModifier | Qt::Key_unknown,
        Qt::MetaModifier | Qt::Key_F5,       Qt::AltModifier | Qt::KeypadModifier | Qt::Key_7};
    for (int f13to24 = Qt::Key_F13; f13to24 <= Qt::Key_F24; ++f13to24)
        combinations.append(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(f13to24)));
    for (QKeyCombination combination : combinations)
        EXPECT_EQ(hotkeys->registerHotkey(combination), 0) << combination.toCombined();
}

// Another client holding any one of the four lock variants makes the registration fail, and the
// variants already grabbed are given back.
class HeldByAnotherClientTest : public HotkeysE2eTest, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(HeldByAnotherClientTest, RegistrationFailsAndGrabsNothing) {
    OtherClient other;
    ASSERT_TRUE(other.connected());
    const xcb_keycode_t f6 = other.keycodeOf(XK_F6);
    ASSERT_NE(f6, 0);
    ASSERT_TRUE(other.grab(f6, XCB_MOD_MASK_1 | GetParam()));

    EXPECT_EQ(hotkeys->registerHotkey(kAltF6), 0);
    syncProgramConnection();

    for (uint16_t variant : kLockVariants)
        if (variant != GetParam()) {
            EXPECT_TRUE(other.grab(f6, XCB_MOD_MASK_1 | variant)) << "variant " << variant;
        }
    other.ungrabAll();
    const int id = hotkeys->registerHotkey(kAltF6);
    EXPECT_GT(id, 0);
}

INSTANTIATE_TEST_SUITE_P(Variants, HeldByAnotherClientTest, ::testing::ValuesIn(kLockVariants));

TEST_F(HotkeysE2eTest, UnregisteringAndDestroyingGiveTheKeyBack) {
    OtherClient other;
    ASSERT_TRUE(other.connected());
    const xcb_keycode_t f5 = other.keycodeOf(XK_F5);
    const xcb_keycode_t f6 = other.keycodeOf(XK_F6);

    const int id = hotkeys->registerHotkey(kAltF5);
    ASSERT_GT(id, 0);
    EXPECT_FALSE(other.grab(f5, XCB_MOD_MASK_1 | XCB_MOD_MASK_2));
    ASSERT_TRUE(hotkeys->unregisterHotkey(id));
    syncProgramConnection();
    for (uint16_t variant : kLockVariants) EXPECT_TRUE(other.grab(f5, XCB_MOD_MASK_1 | variant));

    {
        X11Hotkeys shortLived;
        ASSERT_GT(shortLived.registerHotkey(QKeyCombination(Qt::ControlModifier, Qt::Key_F6)), 0);
        EXPECT_FALSE(other.grab(f6, XCB_MOD_MASK_CONTROL));
    }
    syncProgramConnection();
    for (uint16_t variant : kLockVariants) EXPECT_TRUE(other.grab(f6, XCB_MOD_MASK_CONTROL | variant));
    other.ungrabAll();
}

}  // namespace
}  // namespace orvane::services
