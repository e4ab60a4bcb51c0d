/*
 * Keeps the main window's layout as constant tables in an unnamed namespace and hands each out as
 * a read-only span over the whole array, so callers see the exact order and count written here.
 * The lock table's order is also the order of the window's lock pictures.
 */
#include "mainwindow/MainWindowLayout.h"

namespace orvane::core::layout {

namespace {

// 22 buttons in five rows 80 pixels apart (tops 72 to 392); the first and last rows hold five
// buttons, the rest four, with lefts about 70 apart.
const SectionButton SectionButtons[] = {
    {"我的程序按钮", "快捷程序", {16, 72}, ":/pictures/programs.svg"},
    {"宝贝回家按钮", "宝贝回家", {86, 72}, ":/pictures/lostchildren.svg"},
    {"快速查询按钮", "快速查询", {155, 72}, ":/pictures/quickquery.svg"},
    {"程序设置按钮", "程序设置", {225, 72}, ":/pictures/settings.svg"},
    {"软件信息按钮", "软件信息", {296, 72}, ":/pictures/softwareinfo.svg"},
    {"应用程序按钮", "应用程序", {16, 152}, ":/pictures/applications.svg"},
    {"XP工具按钮", "XP工具", {86, 152}, ":/pictures/xptools.svg"},
    {"安全工具按钮", "安全工具", {155, 152}, ":/pictures/security.svg"},
    {"用户修改密码按钮", "修改密码", {225, 152}, ":/pictures/password.svg"},
    {"我的网页按钮", "我的网页", {16, 232}, ":/pictures/mypages.svg"},
    {"常用工具按钮", "常用工具", {86, 232}, ":/pictures/commontools.svg"},
    {"特殊工具按钮", "特殊工具", {155, 232}, ":/pictures/specialtools.svg"},
    {"在线音乐按钮", "在线音乐", {225, 232}, ":/pictures/music.svg"},
    {"我的名片按钮", "电话号簿", {16, 312}, ":/pictures/phonebook.svg"},
    {"网上购物按钮", "网上购物", {86, 312}, ":/pictures/shopping.svg"},
    {"网搜按钮", "网搜", {155, 312}, ":/pictures/websearch.svg"},
    {"记事本按钮", "记事本", {225, 312}, ":/pictures/notepad.svg"},
    {"我的邮箱按钮", "我的邮箱", {16, 392}, ":/pictures/mailbox.svg"},
    {"天气预报按钮", "天气预报", {86, 392}, ":/pictures/weather.svg"},
    {"信息反馈按钮", "信息反馈", {155, 392}, ":/pictures/feedback.svg"},
    {"帮助按钮", "帮助", {225, 392}, ":/pictures/help.svg"},
    {"电脑关机按钮", "退出选择", {296, 392}, ":/pictures/power.svg"},
};

// A lock may name a main-menu or an application-centre button; core:: is needed because the layout
// struct AppCentreButton hides the enum here. Places are inside the panel of that button, e.g.
// (32,351) in the application centre, beside the button whose top is 346.
const SectionLock SectionLocks[] = {
    {"快捷程序", MenuButton::MyPrograms, "快捷程序锁图片按钮", {65, 120}},
    {"快速查询", MenuButton::QuickQuery, "快速查询锁图片按钮", {204, 120}},
    {"程序设置", MenuButton::Settings, "程序设置锁图片按钮", {275, 120}},
    {"其它应用", core::AppCentreButton::OtherApps, "其它应用锁图片按钮", {32, 351}},
    {"我的网页", MenuButton::MyPages, "我的网页锁图片按钮", {65, 280}},
    {"电话号簿", MenuButton::PhoneBook, "电话号簿锁图片按钮", {65, 360}},
};

// 20 entries, fewer than the 22 section buttons, so buttons not listed keep their state through
// the shutdown switch.
const MenuButton SectionButtonGroup[] = {
    MenuButton::MyPrograms,     MenuButton::LostChildren, MenuButton::QuickQuery,   MenuButton::Settings,
    MenuButton::SoftwareInfo,   MenuButton::Applications, MenuButton::WindowsTools, MenuButton::SecurityTools,
    MenuButton::ChangePassword, MenuButton::MyPages,      MenuButton::CommonTools,  MenuButton::SpecialTools,
    MenuButton::PhoneBook,      MenuButton::Shopping,     MenuButton::WebSearch,    MenuButton::OnlineMusic,
    MenuButton::Mailbox,        MenuButton::Weather,      MenuButton::Feedback,     MenuButton::Power,
};

// Only the top varies, so the 11 buttons form one column, about 31 pixels apart from 28 to 346.
const AppCentreButton AppCentreButtons[] = {
    {"商务应用按钮", "商务应用", 28},  {"财经应用按钮", "财经应用", 59},  {"交流应用按钮", "交流应用", 91},
    {"工具应用按钮", "工具应用", 124}, {"生活应用按钮", "生活应用", 156}, {"娱乐应用按钮", "娱乐应用", 187},
    {"健康应用按钮", "健康应用", 218}, {"阅读应用按钮", "阅读应用", 250}, {"教育应用按钮", "教育应用", 282},
    {"游戏应用按钮", "游戏应用", 314}, {"其它应用按钮", "其它应用", 346},
};

}  // namespace

// The spans point into static arrays and stay valid for the whole run.
std::span<const SectionButton> sectionButtons() { return SectionButtons; }
std::span<const SectionLock> sectionLocks() { return SectionLocks; }
std::span<const MenuButton> sectionButtonGroup() { return SectionButtonGroup; }
std::span<const AppCentreButton> appCentreButtons() { return AppCentreButtons; }

}  // namespace orvane::core::layout
