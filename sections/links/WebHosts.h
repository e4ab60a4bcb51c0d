#pragma once

#include <QString>

// The web hosts the directory and the link lists open pages on, in one place.
namespace orvane::web::hosts {

// The software-download site of the application directory and the everyday-software list.
inline constexpr char DownloadSite[] = "www.onlinedown.net";
// Its search; the program's name follows, percent-encoded.
inline constexpr char DownloadSiteSearch[] = "http://www.onlinedown.net/search.php?searchname=";

// Webmail providers.
inline constexpr char Mail126[] = "mail.126.com";
inline constexpr char Mail163[] = "mail.163.com";
inline constexpr char MailYeah[] = "mail.yeah.net";
inline constexpr char Mail21cn[] = "mail.21cn.com";
inline constexpr char MailSina[] = "mail.sina.com.cn";
inline constexpr char MailChina[] = "mail.china.com";
inline constexpr char Mail139[] = "mail.10086.cn";
inline constexpr char Mail189[] = "webmail.189.cn";
inline constexpr char MailQq[] = "mail.qq.com";
inline constexpr char MailWo[] = "mail.wo.com.cn";

// Shops, each reached on its own site.
inline constexpr char ShopXiu[] = "www.xiu.com";
inline constexpr char ShopDangdang[] = "www.dangdang.com";
inline constexpr char ShopLetao[] = "www.letao.com";
inline constexpr char ShopAmazonCn[] = "www.amazon.cn";
inline constexpr char ShopVancl[] = "www.vancl.com";
inline constexpr char ShopJd[] = "www.jd.com";
inline constexpr char ShopJdBooks[] = "book.jd.com";
inline constexpr char ShopRedbaby[] = "www.redbaby.com.cn";
inline constexpr char ShopElong[] = "www.elong.com";
inline constexpr char ShopBooksChina[] = "www.bookschina.com";
inline constexpr char ShopJinxiang[] = "www.jxdyf.com";
inline constexpr char ShopOleno[] = "www.oleno.com.cn";
inline constexpr char ShopMasamaso[] = "www.masamaso.com";
inline constexpr char ShopGuangjie[] = "www.guangjie.com";
inline constexpr char ShopVjia[] = "www.vjia.com";
inline constexpr char ShopYoho[] = "www.yohobuy.com";
inline constexpr char ShopTiantian[] = "www.tiantian.com";

// Program vendors' portals.
inline constexpr char VendorQq[] = "www.qq.com";
inline constexpr char VendorMsn[] = "www.msn.com";

// Security vendors, banks and payment services.
inline constexpr char Kingsoft[] = "www.ijinshan.com";
inline constexpr char Qihoo360[] = "www.360.cn";
inline constexpr char Rising[] = "www.rising.com.cn";
inline constexpr char Kaspersky[] = "www.kaspersky.com.cn";
inline constexpr char Microsoft[] = "www.microsoft.com";
inline constexpr char Eset[] = "www.eset.com.cn";
inline constexpr char BankOfChina[] = "www.boc.cn";
inline constexpr char Icbc[] = "www.icbc.com.cn";
inline constexpr char Ccb[] = "www.ccb.com";
inline constexpr char Abc[] = "www.abchina.com";
inline constexpr char BankComm[] = "www.bankcomm.com";
inline constexpr char Citic[] = "bank.ecitic.com";
inline constexpr char Cmb[] = "www.cmbchina.com";
inline constexpr char Cib[] = "www.cib.com.cn";
inline constexpr char Ceb[] = "www.cebbank.com";
inline constexpr char Cmbc[] = "www.cmbc.com.cn";
inline constexpr char PingAn[] = "bank.pingan.com";
inline constexpr char Cgb[] = "www.cgbchina.com.cn";
inline constexpr char Sdb[] = "www.sdb.com.cn";
inline constexpr char Spdb[] = "www.spdb.com.cn";
inline constexpr char Psbc[] = "www.psbc.com";
inline constexpr char Alipay[] = "www.alipay.com";
inline constexpr char Tenpay[] = "www.tenpay.com";
inline constexpr char ChinaBank[] = "www.chinabank.com.cn";

// An address on a host: "http://" or "https://" + host + path.
QString http(const char* host, const char* path);
QString https(const char* host, const char* path);
// A program's page on the download site, by its page number.
QString softPage(int pageId);
// The download site's search for a program's name (surrounding blanks left out).
QString softSearch(const QString& name);

}  // namespace orvane::web::hosts
