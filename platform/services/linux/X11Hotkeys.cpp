/*
 * Gives global hotkeys on X11 through the XCB connection Qt already holds. registerHotkey maps a
 * Qt key to a keycode, grabs it on the root window in all four lock variants and records it under
 * a random identifier; unregisterHotkey ungrabs and forgets it. A native event filter matches key
 * presses on the root window against the records and calls the activation handler with the
 * matching identifier. Only Alt, Control and Shift combinations are accepted. When Qt is not on
 * X11 the connection stays null and registering gives 0.
 */
#include "services/linux/X11Hotkeys.h"

#include <QRandomGenerator>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <memory>

namespace orvane::services {

namespace {

// A hotkey must still fire with NumLock or CapsLock on, so each one is grabbed with every
// combination of the two.
constexpr std::array<std::uint16_t, 4> kLockVariants = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                        XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Removed from a press's state before matching, so the lock keys' state never decides a match.
constexpr std::uint16_t kLockBits = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
// The eight keyboard modifier bits; masking with them drops the pointer-button bits that a press's
// state also carries.
constexpr std::uint16_t kKeyboardModifierBits = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_CONTROL |
                                                XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 | XCB_MOD_MASK_4 |
                                                XCB_MOD_MASK_5;

constexpr Qt::KeyboardModifiers kGrabbableModifiers = Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier;

// Example: Ctrl+Alt gives CONTROL | MOD_1, that is 4 | 8 = 12.
std::uint16_t modifierMaskFor(Qt::KeyboardModifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
    return mask;
}

struct KeyAndSymbol {
    Qt::Key key;
    xcb_keysym_t keysym;
};
// A key outside letters, digits, F1 to F12 and this table cannot be registered.
constexpr KeyAndSymbol kOtherKeys[] = {
    {Qt::Key_Tab, XK_Tab},       {Qt::Key_Return, XK_Return}, {Qt::Key_Escape, XK_Escape}, {Qt::Key_Space, XK_space},
    {Qt::Key_PageUp, XK_Prior},  {Qt::Key_PageDown, XK_Next}, {Qt::Key_End, XK_End},       {Qt::Key_Home, XK_Home},
    {Qt::Key_Left, XK_Left},     {Qt::Key_Up, XK_Up},         {Qt::Key_Right, XK_Right},   {Qt::Key_Down, XK_Down},
    {Qt::Key_Insert, XK_Insert}, {Qt::Key_Delete, XK_Delete},
};

// Letters map to the lowercase symbol, so Key_C gives XK_c, the symbol the unshifted key produces.
xcb_keysym_t keysymFor(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return XK_F1 + (key - Qt::Key_F1);
    for (const KeyAndSymbol& other : kOtherKeys)
        if (other.key == key) return other.keysym;
    return XCB_NO_SYMBOL;
}

// Null without a QGuiApplication or when Qt's platform is not X11.
xcb_connection_t* qtX11Connection() {
    if (!qGuiApp) return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

// The first screen's root window receives every grab.
X11Hotkeys::X11Hotkeys(QObject* parent) : QObject(parent), connection_(qtX11Connection()) {
    if (!connection_) return;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // With no screen, connection_ is cleared and every registration is refused.
    if (!screens.rem) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
    // Installed only with a connection; the destructor removes it under the same condition.
    qApp->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    // After the application is gone, so is its connection, and the server has dropped the grabs.
    if (!connection_ || !QCoreApplication::instance()) return;
    qApp->removeNativeEventFilter(this);
    for (const Registration& registration : registrations_) ungrab(registration.modifierMask, registration.keycode);
    xcb_flush(connection_);
}

int X11Hotkeys::registerHotkey(QKeyCombination combination) {
    if (!connection_) return 0;
    // A modifier we cannot grab would leave a registration that fires on another combination.
    if (combination.keyboardModifiers() & ~kGrabbableModifiers) return 0;
    // 0 when the key has no symbol here or the current keyboard map has no key for it.
    const std::uint8_t keycode = keycodeFor(combination.key());
    if (keycode == 0) return 0;
    const std::uint16_t mask = modifierMaskFor(combination.keyboardModifiers());
    // X lets a client grab the same key twice, but one ungrab would then end both.
    for (const Registration& registration : registrations_)
        if (registration.keycode == keycode && registration.modifierMask == mask) return 0;
    // The server refuses a grab, for example, when another client already holds the combination.
    if (!grab(mask, keycode)) return 0;
    const int identifier = newIdentifier();
    registrations_.push_back({identifier, mask, keycode});
    return identifier;
}

int X11Hotkeys::newIdentifier() const {
    // Identifiers outlive the program in the launcher's hotkey table; drawn at random they do not
    // meet a stale one from an earlier run, which would start or release the wrong entry's key.
    for (;;) {
        // bounded(1, 0x7fffffff) yields 1 to 0x7ffffffe, always positive and never 0.
        const int candidate = static_cast<int>(QRandomGenerator::system()->bounded(1u, 0x7fffffffu));
        bool taken = false;
        // On a clash with a live registration the loop draws again.
        for (const auto& r : registrations_) taken = taken || r.identifier == candidate;
        if (!taken) return candidate;
    }
}

bool X11Hotkeys::unregisterHotkey(int identifier) {
    for (auto it = registrations_.begin(); it != registrations_.end(); ++it) {
        if (it->identifier != identifier) continue;
        ungrab(it->modifierMask, it->keycode);
        // Ungrab only queues requests, so they are sent here.
        xcb_flush(connection_);
        registrations_.erase(it);
        return true;
    }
    // An unknown identifier changes nothing.
    return false;
}

void X11Hotkeys::setActivationHandler(std::function<void(int identifier)> handler) { handler_ = std::move(handler); }

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; masking it lets such presses count too.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Presses reported for other windows are left to Qt.
    if (press->event != root_) return false;
    // Example: Ctrl with NumLock on has state 4 | 16, which reduces to 4 and matches a Ctrl
    // registration.
    const std::uint16_t modifiers = press->state & kKeyboardModifierBits & ~kLockBits;
    for (const Registration& registration : registrations_) {
        if (registration.keycode != press->detail || registration.modifierMask != modifiers) continue;
        // The handler may unregister hotkeys, so nothing of the list is touched after it.
        if (handler_) handler_(registration.identifier);
        // True consumes the press, so Qt does not handle it further.
        return true;
    }
    return false;
}

// The key map is fetched afresh on each call, so a changed layout is used; the first keycode
// producing the symbol wins.
std::uint8_t X11Hotkeys::keycodeFor(Qt::Key key) const {
    const xcb_keysym_t keysym = keysymFor(key);
    if (keysym == XCB_NO_SYMBOL) return 0;
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(xcb_key_symbols_alloc(connection_),
                                                                                &xcb_key_symbols_free);
    if (!symbols) return 0;
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> keycodes(xcb_key_symbols_get_keycode(symbols.get(), keysym),
                                                                  &std::free);
    return keycodes ? keycodes.get()[0] : 0;
}

bool X11Hotkeys::grab(std::uint16_t modifierMask, std::uint8_t keycode) {
    // Checked requests report their errors through xcb_request_check instead of the event loop.
    std::array<xcb_void_cookie_t, kLockVariants.size()> cookies{};
    for (std::size_t i = 0; i < kLockVariants.size(); ++i)
        cookies[i] = xcb_grab_key_checked(connection_, 1, root_, modifierMask | kLockVariants[i], keycode,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Every check is collected, so that a refused variant leaves the others known and undone.
    std::array<bool, kLockVariants.size()> granted{};
    bool allGranted = true;
    for (std::size_t i = 0; i < kLockVariants.size(); ++i) {
        // Waits for the server's answer to this request; the error is released with free.
        xcb_generic_error_t* error = xcb_request_check(connection_, cookies[i]);
        granted[i] = !error;
        allGranted = allGranted && granted[i];
        std::free(error);
    }
    // Undoes the granted variants, so a failed registration leaves no partial grab behind.
    if (!allGranted) {
        for (std::size_t i = 0; i < kLockVariants.size(); ++i)
            if (granted[i]) xcb_ungrab_key(connection_, keycode, root_, modifierMask | kLockVariants[i]);
    }
    // Sends any queued ungrabs.
    xcb_flush(connection_);
    return allGranted;
}

void X11Hotkeys::ungrab(std::uint16_t modifierMask, std::uint8_t keycode) {
    // Only queues the ungrabs; unregisterHotkey and the destructor flush afterwards.
    for (std::uint16_t variant : kLockVariants) xcb_ungrab_key(connection_, keycode, root_, modifierMask | variant);
}

}  // namespace orvane::services
