#pragma once

#include <cstddef>
#include <variant>

namespace orvane::core {

// The section buttons of the main menu, in the order of the menu's rows.
enum class MenuButton {
    MyPrograms,
    LostChildren,
    QuickQuery,
    Settings,
    SoftwareInfo,
    Applications,
    WindowsTools,
    SecurityTools,
    ChangePassword,
    MyPages,
    CommonTools,
    SpecialTools,
    OnlineMusic,
    PhoneBook,
    Shopping,
    WebSearch,
    Notepad,
    Mailbox,
    Weather,
    Feedback,
    Help,
    Power,
};
inline constexpr std::size_t MenuButtonCount = 22;

// The eleven buttons of the application centre, top to bottom.
enum class AppCentreButton {
    Business,
    Finance,
    Communication,
    Tools,
    Life,
    Entertainment,
    Health,
    Reading,
    Education,
    Games,
    OtherApps,
};
inline constexpr std::size_t AppCentreButtonCount = 11;

// A button of the window's own that a section binds its handler to.
using HostButton = std::variant<MenuButton, AppCentreButton>;

// Which switch hides a registered panel.
enum class PanelGroup {
    // Hidden and moved off its place when the main-menu button brings the main menu back.
    MainMenu,
    // Hidden where it is when the application list closes.
    ClosedWithAppList,
};

}  // namespace orvane::core
