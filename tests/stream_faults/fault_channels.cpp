/*
 * Builds the fault suite's media and servers. The constructor makes a clip, a titled MP3 and a
 * live HLS under one TestStreams folder. Only if all three succeed does it start a
 * StreamFaultServer over that folder; otherwise error_ takes the streams' error and faults_ stays
 * null. The URL getters all go through faults_, so they need a ready object. publishList later
 * serves the channel list page and the advert page from a LoopbackHttpServer on the service host's
 * port.
 */
#include "fault_channels.h"

#include <QUrl>

#include "ui/addresses.h"

namespace lumeq::test {

namespace {

using namespace std::chrono_literals;

const QString kClip = "kanal/Canlı Yayın.ts";
const QString kHls = "hls";
const QString kTitled = "baslik/uzun.mp3";
constexpr std::chrono::seconds kClipLength = 60s;

// 1 MB of UTF-8.
QString hugeTitle() {
    const QString piece = QStringLiteral("Çok uzun bir başlık ");
    QString title;
    while (title.toUtf8().size() < (1 << 20)) title += piece.repeated(1024);
    return title;
}

QByteArray html(const QString& body) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"></head><body>" + body.toUtf8() + "</body></html>";
}

}  // namespace

FaultChannels::FaultChannels() {
    // The && chain stops at the first failure, so no later media is made once one step fails.
    const bool made = streams_.makeClip(kClip, {double(kClipLength.count()), QColor(0x20, 0x90, 0xd0), {}, true}) &&
                      streams_.makeClip(kTitled, {60, {}, hugeTitle(), false}) &&
                      streams_.startLiveHls(kHls, QColor(0xd0, 0x60, 0x20), 30s);
    if (!made) {
        error_ = streams_.error();
        return;
    }
    faults_ = std::make_unique<StreamFaultServer>(streams_.root());
}

// The same clip under different channel numbers gives different addresses: channel 2 gives the
// clip's live URL followed by "?kanal=2".
std::string FaultChannels::liveClipUrl(int channel) const {
    // The server reads no query; the list page's links must differ for a pick
    // to take them.
    return faults_->liveUrl(kClip, kClipLength) + "?kanal=" + std::to_string(channel);
}

std::string FaultChannels::hlsUrl() const { return faults_->hlsUrl(kHls + "/index.m3u8"); }

std::string FaultChannels::hugeTitleUrl() const { return faults_->fileUrl(kTitled); }

std::string FaultChannels::drippingUrl() const { return faults_->drippingUrl(kClip); }

QString FaultChannels::linkId(std::size_t index) { return QStringLiteral("kanal%1").arg(index); }

bool FaultChannels::publishList(const std::vector<std::string>& addresses) {
    QString links;
    // Each href is "#" plus the HTML-escaped address. The id counts from zero while the link text
    // counts from one, so index 0 gets id linkId(0) and reads "Kanal 1".
    for (std::size_t i = 0; i < addresses.size(); ++i)
        links += QStringLiteral("<p><a id=\"%1\" href=\"#%2\">Kanal %3</a></p>")
                     .arg(linkId(i), QString::fromStdString(addresses[i]).toHtmlEscaped())
                     .arg(i + 1);
    const QByteArray list = html(links);
    const QByteArray advert = html(QStringLiteral("Reklam"));
    const QString listPath = QUrl(listPage()).path();
    const QString advertPath = QUrl(advertPage()).path();
    // The server listens on the port taken from serviceHost(), and only the paths of the list and
    // advert page URLs are kept for matching.
    site_ = std::make_unique<LoopbackHttpServer>(streams_.root(), quint16(QUrl(serviceHost()).port()));
    // The hook captures both bodies and paths by value, because it outlives this call. It answers
    // every other path with 404.
    site_->setHook([=](const QString& path) -> std::optional<HttpReply> {
        if (path == listPath) return HttpReply{200, "text/html; charset=utf-8", list, {}};
        if (path == advertPath) return HttpReply{200, "text/html; charset=utf-8", advert, {}};
        return HttpReply{404};
    });
    // A port of 0 means the server could not bind the service host's port, which is why the suite
    // needs the ports lock.
    return site_->port() != 0;
}

}  // namespace lumeq::test
