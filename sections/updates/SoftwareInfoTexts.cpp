/*
 * Supplies the fixed texts of the software-information pages: the introduction, the about-page
 * lines with each line's unit name and rectangle, the version history and the note shown on the
 * version pages. Each function builds or returns its text on each call, except aboutLines, whose
 * table is built once. Line breaks in all the texts are "\r\n".
 */
#include "updates/SoftwareInfoTexts.h"

#include "modules/ProgramModules.h"

#include <QStringList>

namespace orvane::web::softwareinfo {

QString introduction() {
    // Adjacent literals join, so the "\r\n\r" and "\n" pieces still give the same blank-line break
    // as the other paragraphs.
    return QStringLiteral(
        "    Orvane 是一款小巧的个人桌面工具箱，常驻在屏幕右侧，随时为您服务。\r\n\r\n"
        "    它把常用的程序、网页和小工具集中在一个窗口里：快捷程序按分类管理您的软件，并可设置全局热键；"
        "我的网页保存您常去的网站；快速查询和应用程序列出实用的网站与软件下载站；网搜可在多个搜索引擎中查找资料。\r\n\r"
        "\n"
        "    此外还有电话号簿、记事本、文字转换、Windows 工具、定时关机、在线音乐和信息反馈等功能。\r\n\r\n"
        "    程序支持多用户登录，管理员可以为普通用户锁定部分功能；所有设置在修改时立即保存。");
}

std::span<const AboutLine> aboutLines() {
    // The static table is built on the first call only, so buildVersion() is read once per
    // process. The returned span points into this static storage and stays valid after the call.
    // The short lines step 28 down from y 12. The notice starts lower and is 100 high to hold its
    // wrapped text.
    static const AboutLine lines[] = {
        {"透明标签49", QStringLiteral("软件名称：Orvane"), {12, 12, 300, 20}},
        {"透明标签50", QStringLiteral("软件版本：") + modules::buildVersion(), {12, 40, 300, 20}},
        {"透明标签51", QStringLiteral("开发者：Orvane 工作室"), {12, 68, 300, 20}},
        {"透明标签52", QStringLiteral("电子邮件：support@orvane.org"), {12, 96, 300, 20}},
        {"透明标签54", QStringLiteral("官方网址：www.orvane.org"), {12, 124, 300, 20}},
        {"透明标签53",
         QStringLiteral("    本软件为免费软件，欢迎个人用户使用和传播。未经许可，不得将本软件用于商业用途，"
                        "也不得修改、反编译本软件。使用本软件所产生的一切后果由使用者自行承担。"),
         {12, 168, 300, 100}},
    };
    return lines;
}

QString versionHistory() {
    const QStringList lines = {
        QStringLiteral("[012] 版本：6.03.33：优化读取版本信息，提高程序启动速度。"),
        QStringLiteral("[011] 版本：6.03.32：优化主程序。"),
        QStringLiteral("[010] 版本：6.03.31：修正了在win7系统中运行时出错的问题，取消了主页设置。"),
        QStringLiteral("[009] 版本：6.03.30：修正了在新功能提示窗口中点击升级按钮时，无法升级的问题。"),
        QStringLiteral("[008] 版本：6.03.29：在主窗口增加了官方最新版本显示，方便用户升级。"),
        QStringLiteral("[007] 版本：6.03.28：修正了无法找到脚本文件的问题。"),
        QStringLiteral("[006] 版本：6.03.27 修正了互连网连接检测错误。"),
        QStringLiteral("[005] 版本：6.03.16 优化登录代码。"),
        QStringLiteral("[004] 版本：6.03.15 修正了点击软件信息按钮时，直接读取官方版本信息。"),
        QStringLiteral("[003] 版本：6.03.14 修正快捷程序中的重命名、修正网搜搜索错误。"),
        QStringLiteral("[002] 版本：6.03.13 优化网搜、记事本程序。"),
        QStringLiteral("[001] 版本：6.03.12（2011年7月22日发布）"),
    };
    // The text opens with an empty line and every entry ends with "\r\n", so the twelve entries
    // give thirteen line breaks.
    QString text = QStringLiteral("\r\n");
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return text;
}

QString versionNote() {
    return QStringLiteral(
        "注意：\r\n\r\n    当官方最新版本大于您使用的版本时，请您点击[在线升级]按钮。\r\n\r\n"
        "    当网络未连接时，官方最新版本无法显示。");
}

}  // namespace orvane::web::softwareinfo
