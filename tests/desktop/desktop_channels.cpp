/*
 * Builds the loopback world the desktop tests play. A radio clip and a live HLS folder are made
 * through TestStreams, then a LoopbackHttpServer is bound on the service host's port, with a hook
 * that answers the program's list and advert paths with generated pages. The list page is two
 * full-width coloured links, one per channel, plus a script that gives the page its channelKeys
 * stepping. pick() finds a link by its colour on a shot of the list window and clicks it, so it is
 * only of use once the constructor has succeeded and ready() is true.
 */
#include "desktop_channels.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QUrl>

#include "skin_reading.h"
#include "support/x11_tools.h"
#include "ui/addresses.h"

namespace lumeq::test {

namespace {

using namespace std::chrono_literals;

const QString kTvFolder = QStringLiteral("Canlı Kanal");
const QString kRadioFile = QStringLiteral("radyo/Radyo Deneme.mp3");

// The two links fill the top of the list pane, one above the other; the pane
// starts 24 pixels down the list window.
constexpr int kLinkHeight = 80;
constexpr int kPaneTop = 24;
const QColor kTvColour(200, 16, 46);
const QColor kRadioColour(30, 80, 200);

// Row 0 is the TV link and row 1 the radio link, and the point is the middle of the row in
// list-window pixels. For the radio this gives y = 24 + 1 * 80 + 80 / 2 = 144, at x 150.
QPoint linkSpot(Channel channel) {
    const int row = channel == Channel::Tv ? 0 : 1;
    return {150, kPaneTop + row * kLinkHeight + kLinkHeight / 2};
}

// The anchor is empty but drawn as a block kLinkHeight pixels high, filled with the colour, so it
// can be found on screen by colour alone. Its href is the HTML-escaped address after a '#', so
// clicking it changes only the page's hash.
QString link(const std::string& address, const QColor& colour) {
    return QStringLiteral("<a href=\"#%1\" style=\"display:block;height:%2px;background:%3\"></a>")
        .arg(QString::fromStdString(address).toHtmlEscaped())
        .arg(kLinkHeight)
        .arg(colour.name());
}

// The moves the player asks of its list page, over the two links: steps only, round the ends.
QString keysScript(const std::vector<std::string>& addresses) {
    QStringList quoted;
    for (const std::string& address : addresses) quoted << QStringLiteral("'%1'").arg(QString::fromStdString(address));
    // The first step from no pick goes to the first link when the value is positive and to the
    // last when it is negative. After that the steps wrap: from the last of two links a step of +1
    // gives (1 + 1 + 2) % 2 = 0. Any kind other than 'step' returns null.
    return QStringLiteral(R"(<script>
const links = [%1], names = ['%2', '%3'];
let at = -1;
window.channelKeys = {
  move(kind, value) {
    if (kind !== 'step') return null;
    at = at < 0 ? (value > 0 ? 0 : links.length - 1) : (at + value + links.length) % links.length;
    location.hash = links[at];
    return {number: String(at + 1), name: names[at]};
  },
  count() { return links.length; },
};
</script>)")
        .arg(quoted.join(QLatin1Char(',')), DesktopChannels::kTvName, DesktopChannels::kRadioName);
}

QByteArray html(const QString& body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">" +
           body.toUtf8() + "</body></html>";
}

}  // namespace

const QString DesktopChannels::kTvName = QStringLiteral("Canlı Kanal");
const QString DesktopChannels::kRadioName = QStringLiteral("Radyo Deneme");

DesktopChannels::DesktopChannels() {
    // If either stream cannot be made, the constructor stops with the stream helper's error and
    // leaves site_ null, so ready() then reports false.
    if (!streams_.makeClip(kRadioFile, {600, {}, {}, false}) || !streams_.startLiveHls(kTvFolder, kTvColour, 30s)) {
        error_ = streams_.error();
        return;
    }
    // Another run may hold the service host's port for a while on a shared machine.
    const quint16 port = static_cast<quint16>(QUrl(serviceHost()).port());
    // Tries the bind once a second for up to five minutes, where a port() of 0 means it failed.
    // The loop always leaves site_ set, so the check below never reads a null site_.
    for (const QDeadlineTimer deadline(5min);; QTest::qWait(1000)) {
        site_ = std::make_unique<LoopbackHttpServer>(streams_.root(), port);
        if (site_->port() != 0 || deadline.hasExpired()) break;
    }
    if (site_->port() == 0) {
        error_ = QStringLiteral("the service host's port %1 stayed taken").arg(port);
        return;
    }
    // Percent-encodes the path but keeps its slashes, so folder and file names with spaces or
    // non-ASCII letters still make valid URL paths on the site.
    const auto onSite = [&](const QString& path) {
        return site_->url(QString::fromLatin1(QUrl::toPercentEncoding(path, "/")));
    };
    const QByteArray list = html(link(onSite(kTvFolder + "/index.m3u8"), kTvColour) +
                                 link(onSite(kRadioFile), kRadioColour) +
                                 keysScript({onSite(kTvFolder + "/index.m3u8"), onSite(kRadioFile)}));
    // Only the paths of the list and advert addresses are compared, not their hosts. Any other
    // path returns nullopt and is left to the server.
    const QString listPath = QUrl(listPage()).path();
    const QString advertPath = QUrl(advertPage()).path();
    site_->setHook([=](const QString& path) -> std::optional<HttpReply> {
        if (path == listPath) return HttpReply{200, "text/html; charset=utf-8", list, {}};
        if (path == advertPath) return HttpReply{200, "text/html; charset=utf-8", html("Reklam"), {}};
        return std::nullopt;
    });
}

bool DesktopChannels::pick(const RunningPlayer& program, Channel channel) const {
    const QPoint spot = linkSpot(channel);
    const QColor colour = channel == Channel::Tv ? kTvColour : kRadioColour;
    // Waits up to a minute until more than 600 of the 800 pixels in a 40 by 20 box centred on the
    // spot are near the channel's colour (tolerance 20), which means the page has painted. Only
    // then does it click and move the pointer away.
    const bool shown = waitUntil(
        [&] { return pixelsNear(program.listShot(), QRect(spot - QPoint(20, 10), QSize(40, 20)), colour, 20) > 600; },
        60s);
    if (!shown) return false;
    clickOn(program.listWindow(), spot);
    program.parkPointer();
    return true;
}

}  // namespace lumeq::test
