/*
 * Builds four catalogues of link rows; each address is assembled by the hosts helpers.
 * linkCatalogues builds them once, in a function-local static vector, and returns a span onto it.
 * FixedLinkList keeps spans into these rows, so they must stay put for the whole run. The
 * catalogue order is what LinkLists relies on, through its Catalogue enum and its two handler
 * arrays, because buildCatalogueLists pairs everything by position.
 */
#include "links/LinkCatalogues.h"

#include "links/WebHosts.h"

#include <vector>

namespace orvane::web {

namespace {

using namespace hosts;

// Converts the UTF-8 label and moves the address into the row.
LinkRow row(const char* text, QString address) { return {QString::fromUtf8(text), std::move(address)}; }
LinkRow page(const char* text, int pageId) { return row(text, softPage(pageId)); }
// A program whose page is not known: the download site's search for its name.
LinkRow search(const char* text) { return row(text, softSearch(QString::fromUtf8(text))); }
// A program that stands in the application directory under another name opens what that row opens.
LinkRow searchAs(const char* text, const char* directoryName) {
    // The list shows the first argument, while the search uses the second, so the two differ only
    // in what is looked up.
    return row(text, softSearch(QString::fromUtf8(directoryName)));
}
// An empty address: FixedLinkList::openSelected skips it, so selecting the row opens nothing.
LinkRow none(const char* text) { return row(text, QString()); }

// Every shop row opens its host's root. Rows that share a host open the same address, and only
// their text tells them apart.
QList<LinkRow> shoppingRows() {
    return {
        row("走秀网", http(ShopXiu, "/")),
        row("当当商城", http(ShopDangdang, "/")),
        row("乐淘正品", http(ShopLetao, "/")),
        row("卓越亚马逊", http(ShopAmazonCn, "/")),
        row("凡客诚品", http(ShopVancl, "/")),
        row("京东商城", http(ShopJd, "/")),
        row("京东图书商品", http(ShopJdBooks, "/")),
        row("红孩子商城", http(ShopRedbaby, "/")),
        row("艺龙旅游", http(ShopElong, "/")),
        row("中国图书网", http(ShopBooksChina, "/")),
        row("金象网-三诺安稳血糖试纸(买就送机器)", http(ShopJinxiang, "/")),
        row("金象网-艾申特维生素E", http(ShopJinxiang, "/")),
        row("金象网-痘根尽特价", http(ShopJinxiang, "/")),
        row("欧莱诺服装", http(ShopOleno, "/")),
        row("玛萨玛索(masamaso)男装", http(ShopMasamaso, "/")),
        row("逛街网", http(ShopGuangjie, "/")),
        row("v+商城", http(ShopVjia, "/")),
        row("有货潮流购物", http(ShopYoho, "/")),
        row("天天购物网", http(ShopTiantian, "/")),
        row("天天购物网-日韩美包抢购狂潮", http(ShopTiantian, "/")),
        row("天天购物网-夏日美妆十宗“最”", http(ShopTiantian, "/")),
    };
}

// Rows whose catalogue address carries partner codes open the download site's search instead;
// rows whose catalogue address is the bare "http://" open nothing.
QList<LinkRow> commonToolsRows() {
    // Rows show in this order, and a row is bound to its address only by its position. search()
    // trims and percent-encodes the text, so a name "A B" becomes "A%20B" in the query.
    return {
        search("金山装机精灵"),
        page("Windows优化大师", 24094),
        search("鲁大师"),
        search("超级兔子"),
        search("一键还原精灵"),
        search("完美卸载"),
        page("美图秀秀", 74160),
        search("Adobe Photoshop Album"),
        search("相片/图片编辑器"),
        search("iSee图片专家"),
        page("FlashSwf 播放器", 31923),
        search("Macromedia Fireworks"),
        search("下载快车"),
        search("迅雷下载"),
        search("超级旋风"),
        search("Vagaa哇嘎"),
        search("easyMule (VeryCD电驴)"),
        search("BitComet"),
        page("WinRAR", 5),
        search("7-Zip (32-bit)"),
        page("WinZIP", 17),
        search("FlashFXP"),
        search("LeechFTP"),
        search("LeapFTP"),
        search("CuteFTP"),
        searchAs("万能五笔", "万能五笔输入法"),
        searchAs("搜狗五笔", "搜狗五笔输入法"),
        searchAs("搜狗拼音", "搜狗拼音输入法"),
        searchAs("QQ拼音", "QQ拼音输入法"),
        search("Adobe Reader"),
        search("Foxit Reader"),
        search("POTU周博通"),
        search("Microsoft Office 2007 2010 文件格式兼容包"),
        page("大智慧", 2260),
        page("同花顺", 39710),
        page("益盟操盘手", 84581),
        search("和讯股道"),
        search("桌面股票"),
        page("中国银河证券\"双子星\"网上交易软件", 16249),
        search("行情眼"),
        search("千千静听"),
        page("Winamp5", 8),
        search("酷我音乐盒"),
        search("酷狗音乐"),
        search("酷我K歌"),
        search("极速酷6"),
        search("飞速Tudou"),
        search("土豆网络电影院"),
        search("RealPlayer"),
        page("暴风影音", 25918),
        none("uusee网络电视"),
        search("皮皮播放器"),
        none("易播影音盒"),
        search("风行Funshion"),
        search("麦克疯"),
        search("skype"),
        row("QQ", http(VendorQq, "/")),
        row("MSN", http(VendorMsn, "/")),
        page("飞信", 53887),
        search("阿里旺旺"),
        search("TOM-Skype网络电话"),
        search("UUCall网络电话"),
        search("小白软件管家"),
    };
}

// The none("") rows are blank spacers that open nothing when selected. The path of one bank row is
// already percent-encoded in the literal, and http() passes it through unchanged.
QList<LinkRow> securityRows() {
    return {
        row("金山安全官方网站", http(Kingsoft, "/product/index.shtml")),
        row("360官方网站", http(Qihoo360, "/")),
        row("瑞星官方网站", http(Rising, "/")),
        row("卡巴斯基官方网站", http(Kaspersky, "/")),
        row("微软免费杀毒官方网站", http(Microsoft, "/security_essentials/Default_zh_cn.aspx")),
        row("ESET NOD32中文版官方网站", http(Eset, "/")),
        none(""),
        none(""),
        row("中国银行", http(BankOfChina, "/ebanking/")),
        row("工商银行", http(Icbc, "/icbc/%E7%94%B5%E5%AD%90%E9%93%B6%E8%A1%8C/")),
        row("建设银行", http(Ccb, "/cn/ebank/index.html")),
        row("农业银行", http(Abc, "/cn/default.htm")),
        row("交通银行", http(BankComm, "/BankCommSite/cn/share/electronbank/electron_bank_index.jsp?type=dzyh")),
        row("中信银行", http(Citic, "/")),
        row("招商银行", http(Cmb, "/")),
        row("兴业银行", http(Cib, "/netbank/cn/ebank/")),
        row("光大银行", http(Ceb, "/Channel/91508")),
        row("民生银行", http(Cmbc, "/")),
        row("平安银行", http(PingAn, "/")),
        row("广东发展银行", http(Cgb, "/CN/ebank/index.html")),
        row("深圳发展银行", http(Sdb, "/website/page")),
        row("浦东发展银行", http(Spdb, "/chpage/c1/")),
        row("中国邮政储蓄银行", http(Psbc, "/portal/zh_CN/EBanking/index.html")),
        none(""),
        none(""),
        row("支付宝", https(Alipay, "/")),
        row("财付通", https(Tenpay, "/")),
        row("网银在线", https(ChinaBank, "/login.do")),
    };
}

// All rows use http except one, which is built with https().
QList<LinkRow> mailboxRows() {
    return {
        row("126邮箱", http(Mail126, "/")),
        row("163邮箱", http(Mail163, "/")),
        row("Yeahnet邮箱", http(MailYeah, "/")),
        row("21cn邮箱", http(Mail21cn, "/")),
        row("新浪邮箱", http(MailSina, "/cnmail/")),
        row("中华邮", http(MailChina, "/chinawm/index.html")),
        row("139邮箱", http(Mail139, "/")),
        row("189邮箱", http(Mail189, "/webmail/")),
        row("QQ邮箱", https(MailQq, "/cgi-bin/loginpage")),
        row("中国联通手机邮箱", http(MailWo, "/smsmail/login.html")),
    };
}

}  // namespace

// The vector is built on the first call; C++ makes that initialisation happen once, even under
// concurrent calls. It is never changed afterwards, so the returned span and the row spans taken
// from it stay valid.
std::span<const FixedCatalogue> linkCatalogues() {
    static const std::vector<FixedCatalogue> catalogues{
        {core::MenuButton::Shopping, "网上购物", "网上购物列表框", shoppingRows()},
        {core::MenuButton::CommonTools, "常用工具", "常用工具列表框", commonToolsRows()},
        {core::MenuButton::SecurityTools, "安全工具", "安全工具列表框", securityRows()},
        {core::MenuButton::Mailbox, "我的邮箱", "我的邮箱列表框", mailboxRows()},
    };
    return catalogues;
}

}  // namespace orvane::web
