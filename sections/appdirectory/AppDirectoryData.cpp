/*
 * Holds the ten categories of the application directory as fixed tables of rows, each row a
 * caption and a page code that rowsOf turns into an address. makeCategories builds them in
 * Category order and pairs each with its app-centre button, title and list-box name.
 * directoryCategories builds that vector once, on its first call, and hands out a read-only view
 * of it. Business is padded with blank rows, while every other category holds only its listed
 * rows.
 */
#include "appdirectory/AppDirectoryData.h"

#include "links/WebHosts.h"

#include <vector>

namespace orvane::web {

namespace {

// A row's page on the download site; rows whose page is not known open the site's search for
// their name, empty rows and rows without an address open nothing.
constexpr int Search = -1;
// Zero, like any value below -1, leaves the address empty; only a positive page or Search produces
// one.
constexpr int NoLink = 0;

// A compile-time row: a UTF-8 caption and its page code, which is a positive page number, Search
// or NoLink.
struct Row {
    const char* text;
    int page;
};

// Decodes each caption from UTF-8 and picks the address by page code: positive goes through
// hosts::softPage, Search builds a site search for the row's own caption, anything else stays
// empty. Example: {x, 4955} gives softPage(4955), {x, Search} gives softSearch(x), {x, NoLink}
// gives an empty address.
QList<LinkRow> rowsOf(std::initializer_list<Row> rows) {
    QList<LinkRow> list;
    for (const Row& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        QString address;
        if (r.page > 0) address = hosts::softPage(r.page);
        if (r.page == Search) address = hosts::softSearch(text);
        list.append({text, address});
    }
    return list;
}

// Ten listed rows, each with a known page, followed by blank rows.
QList<LinkRow> businessRows() {
    QList<LinkRow> rows = rowsOf({
        {"鑫健酒店管理系统", 102400},
        {"新锐酒店客房管理系统", 107730},
        {"富景酒店宾馆管理系统", 82697},
        {"顶尖酒店客房管理系统", 4955},
        {"航班管家", 50645},
        {"管家婆企业管理软件", 62068},
        {"AH企业管理系统(ERP软件)", 80300},
        {"蓝软5000ERP(生产企业管理系统) 工业版", 43384},
        {"蓝软7000ERP生产企业管理系统(工业版) ", 77233},
        {"正微ERP企业管理软件", 99297},
    });
    // Appends 51 blank rows, with i running from 10 to 60, for 61 rows in all; a blank row has
    // neither text nor address.
    for (int i = 10; i <= 60; ++i) rows.append({QString(), QString()});
    return rows;
}

// The push order must match the Category enum in AppDirectory.cpp, since the lists and both
// handler tables there are indexed by it.
std::vector<FixedCatalogue> makeCategories() {
    std::vector<FixedCatalogue> c;
    // Each entry holds the app-centre button that opens it, the UTF-8 title shown over its list,
    // the list box's name and its rows.
    c.push_back({core::AppCentreButton::Business, "商务应用", "商务应用列表框", businessRows()});
    // 24 rows, each with a known page.
    c.push_back({core::AppCentreButton::Finance, "财经应用", "财经应用列表框",
                 rowsOf({
                     {"紫辰记账本", 29974},
                     {"笨笨家庭记账本", 102007},
                     {"我的家庭电子账本", 75556},
                     {"个人所得税计算器", 7547},
                     {"益盟操盘手乾坤版体验版", 84581},
                     {"益盟操盘手乾坤版", 104812},
                     {"益盟操盘手Level-2 手机主力版", 100550},
                     {"国泰君安易阳指手机炒股软件", 86756},
                     {"国泰君安锐智行情交易软件", 72758},
                     {"同花顺免费炒股软件", 39710},
                     {"同花顺手机炒股软件高端版", 54759},
                     {"同花顺深度行情系统", 1648},
                     {"大智慧新一代 6.0 免费炒股软件", 2260},
                     {"大智慧手机版", 51186},
                     {"大智慧经典版 6.0 免费炒股软件", 87028},
                     {"掌上钱龙Windows Phone (仅触摸)", 107453},
                     {"掌上钱龙Symbian (触摸) ", 107451},
                     {"掌上钱龙", 112612},
                     {"中国银河证券\"海王星\"网上交易软件", 16250},
                     {"中国银河证券\"双子星\"网上交易软件", 16249},
                     {"迅驰基金投资决策系统", 42564},
                     {"易天富基金分析决策软件", 62987},
                     {"财神MT4外汇股指期货黄金分析软件", 53687},
                     {"外汇行情分析系统", 18715},
                 })});
    // 14 rows, each with a known page.
    c.push_back({core::AppCentreButton::Communication, "交流应用", "交流应用列表框",
                 rowsOf({
                     {"腾讯微博Android版", 106731},
                     {"腾讯微博 (S60V3) ", 5065},
                     {"搜狐微博客户端 for Android", 102816},
                     {"搜狐微博自动关注推广助手", 111158},
                     {"新浪微博手机客户端 for S60v5", 100176},
                     {"新浪微博手机客户端 For S60V3", 100178},
                     {"众益新浪微博营销系统", 23758},
                     {"飞信2010 安全版", 53887},
                     {"飞信手机客户端Java通用版", 103314},
                     {"飞信校园版", 96922},
                     {"飞信企业版", 87090},
                     {"飞信手机客户端Symbian S60 V3通用版", 103315},
                     {"雅虎通(Yahoo! Messenger)", 273},
                     {"3G麻辣交友 for Android", 106337},
                 })});
    // 80 rows: 11 with a known page, 67 that open a site search for their own caption and 2 that
    // open nothing.
    c.push_back({core::AppCentreButton::Tools, "工具应用", "工具应用列表框",
                 rowsOf({
                     {"谷歌浏览器Google Chrome", 7993},
                     {"傲游(Maxthon) 浏览器", Search},
                     {"搜狗高速浏览器", Search},
                     {"CAJ全文浏览器", Search},
                     {"UC手机浏览器 7.7正式版 S60V3专版", Search},
                     {"UC手机浏览器 7.7for Java 通用版", Search},
                     {"UC手机浏览器 7.7正式版 S60V5 专版", Search},
                     {"MiniIE浏览器", Search},
                     {"360安全浏览器", Search},
                     {"世界之窗浏览器", Search},
                     {"糖果浏览器", Search},
                     {"腾讯TT浏览器", Search},
                     {"手机QQ浏览器 For Java通用版", Search},
                     {"雨林木风115浏览器", 104187},
                     // These two rows have only the text "htt", which is no address, so they open nothing.
                     {"好 1.X浏览器", NoLink},
                     {"好 2.X浏览器", NoLink},
                     {"黄金眼图片浏览器", 35790},
                     {"SSReader超星图书浏览器", Search},
                     {"3A 思维导图", Search},
                     {"美图秀秀 2.7.0 正式版", 74160},
                     {"美图秀秀(iPhone正式版)", Search},
                     {"美图秀秀 For Android 1.0.6 正式版", Search},
                     {"Macromedia Flash 8.0 简体版", Search},
                     {"Flash相册制作大师", Search},
                     {"FlashSwf 播放器", 31923},
                     {"Adobe Flash Player", Search},
                     {"网页FLASH抓取器", Search},
                     {"中望CAD", Search},
                     {"浩辰CAD专业版", 84397},
                     {"浩辰CAD2011 标准版", 84398},
                     {"浩辰CAD电气工程计算-工业版", 101356},
                     {"浩辰CAD架空线路优化设计软件", 101355},
                     {"浩辰CAD电气工程计算-电力版", 101354},
                     {"浩辰CAD建筑", Search},
                     {"浩辰CAD结构", Search},
                     {"浩辰CAD给排水", Search},
                     {"浩辰暖通软件INt For AutoCAD", Search},
                     {"浩辰CAD平台软件 专业版", Search},
                     {"AutoCAD DWG to PDF Converter", Search},
                     {"Autodesk AutoCAD 2005 简体中文汉化程序", Search},
                     {"CAD 机械版", Search},
                     {"CAD病毒专杀工具", Search},
                     {"化工设计绘图软件PIDCAD", Search},
                     {"Acme CADConverter 简体中文版", Search},
                     {"CAD图纸查看器", Search},
                     {"远盛水工软件", Search},
                     {"金林钣金展开软件 1.7 CAD版", Search},
                     {"CAXA电子图板二维cad 2009R1绿色版", Search},
                     {"钢构CAD", Search},
                     {"电气绘图软件MESCAD", Search},
                     {"机械工程师CAD2010 企业版", Search},
                     {"园林景观设计软件 YLCAD", Search},
                     {"纬地三维道路CAD软件", Search},
                     {"金合极思服装CAD软件 GENIS", Search},
                     {"SPCAD音箱设计软件", Search},
                     {"鸿业暖通空调设计软件 for 中望CAD 730", Search},
                     {"清华斯维尔建筑设计 FOR 中望CAD 730", Search},
                     {"化工工艺物料、管道及仪表流程图绘制软件 FOR ACAD", Search},
                     {"ZIP.DLL解压缩(动态库)", Search},
                     {"好压压缩文件管理器(HaoZip) ", Search},
                     {"好压压缩文件管理器多国语言版(32/64位二合一版)", Search},
                     {"好压压缩文件管理器", Search},
                     {"音频编辑录音器", Search},
                     {"宽网MP3转换录音器", Search},
                     {"网络硬盘", Search},
                     {"云盘网络硬盘", Search},
                     {"99盘网络硬盘客户端", Search},
                     {"搜狗拼音输入法", Search},
                     {"搜狗五笔输入法", Search},
                     {"微软王码五笔输入法 86&98版", Search},
                     {"微软拼音输入法", Search},
                     {"万能五笔输入法平台", Search},
                     {"紫光华宇拼音输入法", Search},
                     {"QQ拼音输入法", Search},
                     {"qq非主流繁体字输入法伴侣", Search},
                     {"大手笔中文输入法", Search},
                     {"德深鼠标输入法", Search},
                     {"谷歌拼音输入法", Search},
                     {"万能五笔输入法", Search},
                     {"智能拼音输入法", 76032},
                 })});
    // Ten rows, each with a known page.
    c.push_back({core::AppCentreButton::Life, "生活应用", "生活应用列表框",
                 rowsOf({
                     {"普瑞车辆管理软件", 91967},
                     {"求索车辆管理系统 3.7 SQL网络版", 35616},
                     {"实易车辆管理系统", 67167},
                     {"数码照片压缩大师", 96021},
                     {"Turbo Photo 数码照片增强编辑管理", 5620},
                     {"数码大师2010(完美白金版)", 4680},
                     {"双狮数码证件照片排版", 58982},
                     {"身份证手机号码邮编区号查询精灵", 93684},
                     {"极品公交时刻表", 63548},
                     {"飞翔快递单打印软件", 63704},
                 })});
    // Four rows, each with a known page.
    c.push_back({core::AppCentreButton::Entertainment, "娱乐应用", "娱乐应用列表框",
                 rowsOf({
                     {"飞天餐饮娱乐管理系统", 15305},
                     {"语酷(UniCool)视频交友娱乐平台", 95726},
                     {"金友酒店宾馆、桑拿会所、休闲娱乐全行业管理系统", 9823},
                     {"ZCOM娱乐空间", 1118},
                 })});
    // Four rows, each with a known page.
    c.push_back({core::AppCentreButton::Health, "健康应用", "健康应用列表框",
                 rowsOf({
                     {"宝来乐育儿助手", 66719},
                     {"健康上网专家", 73615},
                     {"糖尿病健康饮食指南", 30134},
                     {"糖尿病康复专家", 25653},
                 })});
    // Eight rows, each with a known page.
    c.push_back({core::AppCentreButton::Reading, "阅读应用", "阅读应用列表框",
                 rowsOf({
                     {"小说下载阅读器", 54087},
                     {"AnyView手机阅读器 for Java Lite", 99803},
                     {"eREAD电子书阅读器", 16625},
                     {"迷你PDF阅读器", 58184},
                     {"TXTBOOK Reader 小说电子书阅读器", 60928},
                     {"宇云RSS阅读器", 95637},
                     {"看天下图书 RSS阅读器", 77128},
                     {"手机RSS阅读器", 66885},
                 })});
    // Six rows, each with a known page.
    c.push_back({core::AppCentreButton::Education, "教育应用", "教育应用列表框",
                 rowsOf({
                     {"佳佳儿童乐园", 76784},
                     {"儿童识字软件3300字 3300 正式版", 103243},
                     {"儿童拼音乐园", 6907},
                     {"唐诗三百首儿童注音朗读版", 36267},
                     {"儿童折纸大全", 65716},
                     {"中望CAD2008 教育版", 4265},
                 })});
    // A single row with a known page.
    c.push_back({core::AppCentreButton::Games, "游戏应用", "游戏应用列表框", rowsOf({{"木木flash小游戏合集", 87187}})});
    return c;
}

}  // namespace

// The vector is a function-local static, which C++ initialises exactly once, even with concurrent
// first callers, so every caller shares the same data.
std::span<const FixedCatalogue> directoryCategories() {
    static const std::vector<FixedCatalogue> categories = makeCategories();
    // The span refers to that static vector, so it stays valid for the rest of the program.
    return categories;
}

}  // namespace orvane::web
