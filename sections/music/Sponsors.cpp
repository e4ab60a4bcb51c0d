/*
 * Holds the sponsor table that the music window draws and the music process checks against: each
 * entry's object names, caption, place in the banner, link and tooltip. sponsors() gives the
 * window the rows in order, and isSponsorLink lets the process open only an address that is
 * exactly one of these links.
 */
#include "music/Sponsors.h"

#include <algorithm>

namespace orvane::web {

namespace {

// The partner number of the maker in these programmes is 10586.
const Sponsor Sponsors[] = {
    {"uusee网络电视透明标签",
     "uusee网络电视图片框",
     "UUSee网络电视",
     {8, 8},
     "http://union.uusee.com/pop/down_new.php?u=orvane&c=10586&d=0",
     "UUSee网络电视：基于P2P技术的网络电视播放软件，数百个电视频道与海量影视节目，画面清晰，播放流畅。"},
    {"皮皮播放器透明标签",
     "皮皮播放器图片框",
     "皮皮播放器",
     {8, 44},
     "http://www.pipi.cn/cpm/down1/index.html?operchap=210&subchap=10586",
     "皮皮高清影音：支持多种格式的高清视频播放器，边下边播，海量高清影片随点随看。"},
    {"易播影音盒透明标签",
     "易播影音盒图片框",
     "易播影音盒",
     {136, 8},
     "http://down.qvod.com:55/yb/QvodSetup_10586.exe",
     "快播（QvodPlayer）：点播与播放合一的视频播放器，支持边下载边观看，占用资源少。"},
    {"风行Funshion透明标签1",
     "风行Funshion图片框",
     "风行Funshion",
     {136, 44},
     "http://union.cpsredirect.cn/"
     "index.php?p=funshion&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.funshion.com%2F&a=1&cc=1",
     "风行网络电影：P2P网络视频客户端，热门电影、电视剧随点随播，无需等待下载完毕。"},
    {"金山词霸透明标签",
     "金山词霸图片框",
     "金山词霸",
     {264, 8},
     "http://union.ad.iciba.com/click__1__50002.5097__.html",
     "金山词霸：权威的英汉词典与翻译服务，屏幕取词、真人发音，学习英语的好帮手。"},
    {"麦克疯透明标签",
     "麦克疯图片框",
     "麦克疯",
     {264, 48},
     "http://union.cpsredirect.cn/index.php?p=mkf&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.mkfeng.com%2F&a=2&cc=1",
     "麦克疯：在线K歌软件，海量伴奏随时点唱，录下您的歌声与好友分享。"},
    {"skype透明标签",
     "skype图片框",
     "Skype",
     {392, 8},
     "http://skype.tom.com/skype/union/?sp_id=orvane",
     "Skype：免费的网络语音通话软件，与全球的Skype用户免费通话，也可拨打普通电话。"},
    {"招商信诺人寿保险透明标签",
     "招商信诺人寿保险图片框",
     "招商信诺人寿",
     {392, 48},
     "http://union.cpsredirect.cn/"
     "index.php?p=cignacmb&c=10586&sc=[subcode]&durl=http%3A%2F%2Fwww.cignacmb.com%2F&a=3&cc=1",
     "招商信诺人寿保险：中外合资的人寿保险公司，提供意外、健康与人寿等多种保险保障。"},
};

}  // namespace

// A view of the static table, valid for the whole run; the rows keep their order, which is the row
// openSponsorLink takes.
std::span<const Sponsor> sponsors() { return Sponsors; }

// An exact comparison of the whole text: an address with anything added, removed or encoded
// differently is refused.
bool isSponsorLink(const QString& address) {
    return std::any_of(std::begin(Sponsors), std::end(Sponsors),
                       [&address](const Sponsor& s) { return address == QLatin1String(s.link); });
}

}  // namespace orvane::web
