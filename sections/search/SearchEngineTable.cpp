/*
 * Maps search engines and their categories to the web addresses that run a keyword search, and
 * builds the names of the skin units that stand for them. Two static tables hold the data: Engines
 * lists each engine by position and display name, and Categories lists every category grouped by
 * engine, with RowStart marking where each group begins and ends. Lookups go by engine index,
 * engine name or category key. searchAddress then encodes the keyword in UTF-8 or GBK, as the
 * category's address declares, and puts it between the category's host and leading path and its
 * trailing text. Engine indexes passed in must lie in 0 to 5; no call here checks them.
 */
#include "search/SearchEngineTable.h"

#include "text/Gbk.h"

#include <QRegularExpression>

namespace orvane::web::search {

namespace {

// Hosts that serve each role today. Where a role's own service has closed, the engine's main
// search host stands in for it.
namespace host {
const char* const BaiduNews = "news.baidu.com";
const char* const BaiduWeb = "www.baidu.com";
const char* const BaiduPostBar = "tieba.baidu.com";
const char* const BaiduKnow = "zhidao.baidu.com";
const char* const BaiduMp3 = BaiduWeb;  // the music search has closed
const char* const BaiduImages = "image.baidu.com";
const char* const BaiduVideo = "v.baidu.com";
const char* const GoogleWeb1 = "www.google.com.hk";
const char* const GoogleWeb2 = "www.google.com";
const char* const GoogleImages = "images.google.com";
const char* const GoogleMaps = "maps.google.com";
const char* const GoogleTranslate = "translate.google.com";
const char* const YahooWeb = "search.yahoo.com";
const char* const YahooNews = "news.search.yahoo.com";
const char* const YahooMusic = YahooWeb;  // the music search has closed
const char* const YahooImages = "images.search.yahoo.com";
const char* const YahooMaps = YahooWeb;  // the maps have closed
const char* const SogouNews = "news.sogou.com";
const char* const SogouWeb = "www.sogou.com";
const char* const SogouMp3 = SogouWeb;  // the music search has closed
const char* const SogouPictures = "pic.sogou.com";
const char* const SogouVideo = "v.sogou.com";
const char* const SogouMaps = SogouWeb;  // the maps have closed
const char* const QuestionsAndAnswers = "www.zhihu.com";
const char* const YoudaoWeb = "www.youdao.com";  // the web search has closed; the portal stands in
const char* const YoudaoNews = YoudaoWeb;
const char* const YoudaoMp3 = YoudaoWeb;
const char* const YoudaoImages = YoudaoWeb;
const char* const YoudaoVideo = YoudaoWeb;
const char* const YoudaoShopping = YoudaoWeb;
const char* const YoudaoDictionary = "dict.youdao.com";
const char* const YoudaoTranslation = "fanyi.youdao.com";
const char* const SosoWeb = "www.soso.com";  // the engine has closed; its host forwards to its successor
const char* const SosoAsk = "wenwen.sogou.com";
}  // namespace host

// Each entry holds the engine's index, its display name and the key of its first category, the one
// at position 0 in its group of Categories.
const SearchEngine Engines[] = {
    {0, "百度", "baidu_News"}, {1, "谷歌", "Google_News"},     {2, "雅虎", "Yahoo_Information"},
    {3, "搜狗", "sogou_News"}, {4, "有道", "youdao_Hot News"}, {5, "搜搜", "soso_News"},
};

// Fields are key, engine index, display word, position within the engine, host, the address text
// before the keyword and the text after it. Rows must stay grouped by engine in index order,
// because categoriesOf cuts this table by the offsets in RowStart. Adding or removing a row means
// updating RowStart to match.
const SearchCategory Categories[] = {
    {"baidu_News", 0, "新闻", 0, host::BaiduNews, "/ns?cl=2&rn=20&tn=news&word=", ""},
    {"baidu_Web", 0, "网页", 1, host::BaiduWeb, "/s?&wd=", ""},
    {"baidu_Post Bar", 0, "贴吧", 2, host::BaiduPostBar, "/f?kw=", ""},
    {"baidu_Know", 0, "知道", 3, host::BaiduKnow, "/q?ct=17&pn=0&tn=ikaslist&rn=10&word=", ""},
    {"baidu_MP3", 0, "MP3", 4, host::BaiduMp3, "/m?tn=baidump3&ct=134217728&lm=-1&word=", ""},
    {"baidu_Pictures", 0, "图片", 5, host::BaiduImages, "/i?tn=baiduimage&ct=201326592&lm=-1&cl=2&word=", ""},
    {"baidu_Video", 0, "视频", 6, host::BaiduVideo, "/v?ct=301989888&rn=20&pn=0&db=0&s=7&word=", ""},
    {"baidu_Map", 0, "地图", 7, host::GoogleWeb1, "/?newmap=1&ie=utf-8&s=s&wd=", ""},
    {"Google_News", 1, "新闻", 0, host::GoogleWeb1,
     "/search?q=", "&um=1&ie=UTF-8&tbo=u&tbs=nws:1&source=og&sa=N&hl=zh-cn&tab=wn"},
    {"Google_Web", 1, "网页", 1, host::GoogleWeb1, "/search?complete=1&hl=zh-CN&source=hp&q=", ""},
    {"Google_Music", 1, "音乐", 2, host::GoogleWeb2, "/music/search?complete=1&hl=zh-cn&q=", ""},
    {"Google_Pictures", 1, "图片", 3, host::GoogleImages, "/images?gbv=2&source=hp&hl=zh-CN&q=", ""},
    {"Google_Video", 1, "视频", 4, host::GoogleWeb1,
     "/search?q=", "&um=1&ie=UTF-8&tbo=u&tbs=vid:1&source=og&sa=N&hl=zh-cn&tab=wv"},
    {"Google_Map", 1, "地图", 5, host::GoogleMaps, "/maps?q=", ""},
    {"Google_Shopping", 1, "购物", 6, host::GoogleWeb2, "/products?q=", ""},
    {"Google_Translation", 1, "翻译", 7, host::GoogleTranslate, "/translate_t?q=", ""},
    {"Yahoo_Information", 2, "资讯", 0, host::YahooNews, "/s?q=", ""},
    {"Yahoo_Web", 2, "网页", 1, host::YahooWeb, "/s?p=", ""},
    {"Yahoo_Music", 2, "音乐", 2, host::YahooMusic, "/s?q=", ""},
    {"Yahoo_Pictures", 2, "图片", 3, host::YahooImages, "/s?q=", ""},
    {"Yahoo_Map", 2, "地图", 4, host::YahooMaps, "/#ls=", ""},
    {"sogou_News", 3, "新闻", 0, host::SogouNews, "/news?query=", ""},
    {"sogou_Web", 3, "网页", 1, host::SogouWeb, "/web?query=", ""},
    {"sogou_Music", 3, "音乐", 2, host::SogouMp3, "/music.so?query=", ""},
    {"sogou_Pictures", 3, "图片", 3, host::SogouPictures, "/pics?query=", ""},
    {"sogou_Video", 3, "视频", 4, host::SogouVideo, "/v?query=", ""},
    {"sogou_Map", 3, "地图", 5, host::SogouMaps, "/#c=12344000,3712000,4&lq=", ""},
    {"sogou_Questions and answers", 3, "问答", 6, host::QuestionsAndAnswers, "/?query=", ""},
    {"youdao_Hot News", 4, "热闻", 0, host::YoudaoNews, "/search?q=", ""},
    {"youdao_Web", 4, "网页", 1, host::YoudaoWeb, "/search?keyfrom=web.suggest&q=", ""},
    {"youdao_Music", 4, "音乐", 2, host::YoudaoMp3, "/search?q=", ""},
    {"youdao_Pictures", 4, "图片", 3, host::YoudaoImages, "/search?q=", ""},
    {"youdao_Video", 4, "视频", 4, host::YoudaoVideo, "/search?q=", ""},
    {"youdao_Shopping", 4, "购物", 5, host::YoudaoShopping, "/search?q=", ""},
    {"youdao_Dictionary", 4, "词典", 6, host::YoudaoDictionary, "/search?q=", ""},
    {"youdao_Translation", 4, "翻译", 7, host::YoudaoTranslation, "/translate?i=", ""},
    {"soso_News", 5, "新闻", 0, host::SosoWeb, "/n.q?sc=news&ie=utf-8&ty=c&w=", ""},
    {"soso_Web", 5, "网页", 1, host::SosoWeb, "/q?pid=s.idx&ch=s.idx&w=", ""},
    {"soso_Music", 5, "音乐", 2, host::SosoWeb, "/fcgi-bin/m.q?w=", ""},
    {"soso_Pictures", 5, "图片", 3, host::SosoWeb, "/image.cgi?sc=img&ac=0&ch=s.p.res.i&pid=p.res.i&w=", ""},
    {"soso_Video", 5, "视频", 4, host::SosoWeb, "/search/?ie=utf-8&w=", ""},
    {"soso_Search bar", 5, "搜吧", 5, host::SosoWeb, "/", "?pid=b.idx"},
    {"soso_Ask", 5, "问问", 6, host::SosoAsk, "/z/Search.e?ie=utf-8&sp=S", ""},
    {"soso_Blog", 5, "博客", 7, host::SosoWeb, "/qz.q?sc=qz&op=blog.blog&ty=blog&ie=utf-8&w=", ""},
};

// Where each engine's categories start in the table, and where they end.
constexpr int RowStart[] = {0, 8, 16, 21, 28, 36, 44};

// An engine reads the keyword in the charset its address names with "ie=", GBK where it names none.
bool declaresUtf8(const SearchCategory& category) {
    // Built once on first use and matched case-insensitively, so "ie=UTF-8" and "ie=utf8" both
    // count. The "(&|$)" keeps a longer value such as "ie=utf-80" from matching.
    static const QRegularExpression utf8(QStringLiteral("[?&]ie=utf-?8(&|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Joining with "&" lets an "ie=utf-8" at the end of the before text still meet the "&" check.
    // It also keeps the last parameter of the before text from running into the first of the after
    // text. Google_News matches through its after text "&um=1&ie=UTF-8&…". baidu_Web has no "ie="
    // at all and so gets GBK.
    const QString query = QString::fromUtf8(category.before) + QLatin1Char('&') + QString::fromUtf8(category.after);
    return utf8.match(query).hasMatch();
}

}  // namespace

// Both spans cover static arrays, so they stay valid for the life of the program.
std::span<const SearchEngine> searchEngines() { return Engines; }
std::span<const SearchCategory> searchCategories() { return Categories; }

// Engine must be 0 to 5, since RowStart[engine + 1] is read. For example, engine 3 gives
// subspan(21, 28 - 21), the seven rows from sogou_News to sogou_Questions and answers.
std::span<const SearchCategory> categoriesOf(int engine) {
    return searchCategories().subspan(RowStart[engine], RowStart[engine + 1] - RowStart[engine]);
}

// Matches the display name exactly, as UTF-8 text, by a linear scan. Returns nullptr when no
// engine has that name.
const SearchEngine* engineNamed(const QString& name) {
    for (const SearchEngine& engine : Engines) {
        if (name == QString::fromUtf8(engine.name)) return &engine;
    }
    return nullptr;
}

// Compares whole keys, spaces included, by a linear scan. Returns nullptr when no category has
// that key.
const SearchCategory* categoryWithKey(const QString& key) {
    for (const SearchCategory& category : Categories) {
        if (key == QString::fromUtf8(category.key)) return &category;
    }
    return nullptr;
}

QString engineName(int engine) { return QString::fromUtf8(Engines[engine].name); }

// The selected state puts "_1" after "按钮" and the unselected state puts "_0" after it. For engine
// 0 selected, the result is the first engine's name followed by "按钮_1".
QString engineButtonName(int engine, bool selected) {
    return engineName(engine) + (selected ? QStringLiteral("按钮_1") : QStringLiteral("按钮_0"));
}

QString categoryRowName(int engine) { return engineName(engine) + QStringLiteral("_图片框"); }

// Unlike engineButtonName, the state digit comes before "按钮". Google_Map unselected gives
// "谷歌地图0按钮".
QString categoryButtonName(const SearchCategory& category, bool selected) {
    return engineName(category.engine) + QString::fromUtf8(category.word) +
           (selected ? QStringLiteral("1按钮") : QStringLiteral("0按钮"));
}

QString searchAddress(const SearchCategory& category, const QString& keyword) {
    const QByteArray bytes = declaresUtf8(category) ? keyword.toUtf8() : text::toGbk(keyword);
    // Every byte but the unreserved ones (letters, digits, "-._~"), so that "%", "#", "+", "&" and
    // "=" reach the engine as typed.
    return QString::fromLatin1(QByteArray("http://") + category.host + category.before + bytes.toPercentEncoding() +
                               category.after);
}

}  // namespace orvane::web::search
