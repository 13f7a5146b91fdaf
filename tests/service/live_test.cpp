// The real service on free ports, with its built-in channels played from loops ffmpeg made,
// checked from the outside: pages, the list's links, every stream, and what a media engine
// makes of them.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "list_page_data.h"
#include "media_engine.h"
#include "raw_http.h"
#include "shared_service.h"

namespace lumeq::service {

namespace {

// Runs ffprobe for up to 60 s and returns its JSON report of streams and programs, or an empty
// object when it gives no valid JSON.
QJsonObject ffprobe(const QString& address) {
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                                            QStringLiteral("-show_programs"), QStringLiteral("-of"),
                                            QStringLiteral("json"), address});
    probe.waitForFinished(60000);
    return QJsonDocument::fromJson(probe.readAllStandardOutput()).object();
}

// Each stream becomes type/name, sorted so that results compare the same whatever order ffprobe
// lists the streams in.
QStringList codecsOf(const QJsonObject& probe) {
    QStringList codecs;
    for (const QJsonValue stream : probe.value(QStringLiteral("streams")).toArray())
        codecs << stream[QStringLiteral("codec_type")].toString() + QLatin1Char('/')
                      + stream[QStringLiteral("codec_name")].toString();
    codecs.sort();
    return codecs;
}

// One small grey picture of the stream, 32 x 18 pixels.
QByteArray thumbnail(const QString& address) {
    // One frame scaled to 32 x 18 and converted to gray, written raw to stdout at one byte per
    // pixel, so a full picture is 576 bytes.
    QProcess grab;
    grab.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), address, QStringLiteral("-frames:v"),
                QStringLiteral("1"), QStringLiteral("-vf"), QStringLiteral("scale=32:18,format=gray"),
                QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("pipe:1")});
    grab.waitForFinished(60000);
    return grab.readAllStandardOutput();
}

// 0 when the tag is missing, since an empty capture converts to 0.
int mediaSequence(const QByteArray& playlist) {
    static const QRegularExpression sequence(QStringLiteral("#EXT-X-MEDIA-SEQUENCE:(\\d+)"));
    return sequence.match(QString::fromLatin1(playlist)).captured(1).toInt();
}

// The time stamps (in seconds) of the audio packets in an MPEG-TS, in the order they come.
std::vector<double> audioPacketTimes(const QByteArray& ts) {
    std::vector<double> times;
    // Walks whole 188-byte packets; a trailing partial packet is ignored.
    for (qsizetype at = 0; at + 188 <= ts.size(); at += 188) {
        const auto* packet = reinterpret_cast<const unsigned char*>(ts.constData() + at);
        // The payload unit start flag marks a packet whose payload begins a PES packet.
        const bool startsPes = packet[1] & 0x40;
        const int adaptation = (packet[3] >> 4) & 3;
        // Adaptation field control 3 puts an adaptation field before the payload, with its length
        // in byte 4; e.g. a length of 7 starts the payload at byte 12.
        const int payload = adaptation == 3 ? 5 + packet[4] : 4;
        // Skipped: packets without the 0x47 sync byte, without a PES start, with no payload
        // (control 2), or without room for the 14 PES header bytes read below.
        if (packet[0] != 0x47 || !startsPes || adaptation == 2 || payload + 14 > 188) continue;
        const unsigned char* pes = packet + payload;
        // Start code 00 00 01, then a stream id from 0xC0 to 0xDF, the MPEG audio stream ids.
        const bool audio = pes[0] == 0 && pes[1] == 0 && pes[2] == 1 && (pes[3] & 0xe0) == 0xc0;
        // Bit 0x80 of byte 7 says a PTS is present.
        if (!audio || !(pes[7] & 0x80)) continue;
        // The 33-bit PTS is spread over bytes 9 to 13 around marker bits.
        const qint64 pts = (qint64(pes[9] >> 1 & 7) << 30) | (qint64(pes[10]) << 22) | (qint64(pes[11] >> 1) << 15)
                           | (qint64(pes[12]) << 7) | (pes[13] >> 1);
        // The PTS counts a 90 kHz clock, so 180000 becomes 2.0 s.
        times.push_back(pts / 90000.0);
    }
    return times;
}

class LiveService : public SharedServiceTest {
protected:
    // The channels as listed on the web port's list page, linked against that page's own address.
    static std::vector<ListedChannel> channels() {
        return listedChannels(rawGet(service_->ports().web, "/livetv/list1.php").body,
                              service_->address(QStringLiteral("/livetv/list1.php")));
    }
    static std::vector<ListedChannel> channelsEndingWith(const QString& extension) {
        std::vector<ListedChannel> found;
        for (const ListedChannel& channel : channels())
            if (channel.stream.endsWith(extension)) found.push_back(channel);
        return found;
    }
};

TEST_F(LiveService, ServesEachPageAsUtf8HtmlInTurkish) {
    struct Case {
        bool makerPort;
        QByteArray path;
        QString phrase;
    };
    const Case cases[] = {
        {false, "/", QStringLiteral("Canlı televizyon ve radyo yayınları")},
        {false, "/livetv/list1.php", QStringLiteral("Çocuk Kanalı")},
        {false, "/reklam/reklam1.php", QStringLiteral("Derbi Lumeq Spor'da!")},
        {false, "/help/help.php", QStringLiteral("Herzaman Üstte")},
        {false, "/help/help.php", QStringLiteral("Bağlantı Kurulamadı")},
        {true, "/", QStringLiteral("Lumeq Grup")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The maker port serves its own page at /, while the list, ad and help pages come from the
        // web port.
        const quint16 port = c.makerPort ? service_->ports().maker : service_->ports().web;
        const RawResponse response = rawGet(port, c.path);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.header("content-type"), "text/html; charset=utf-8");
        const QString text = QString::fromUtf8(response.body);
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
        EXPECT_TRUE(text.contains(c.phrase));
        // Invalid UTF-8 would decode to replacement characters, so their absence shows the body is
        // valid.
        EXPECT_FALSE(text.contains(QStringLiteral("{{"))) << "a template value was left unfilled";
    }
}

TEST_F(LiveService, AnswersOtherAddressesWithNotFound) {
    // An unknown page, an unknown channel, a segment not held, a path climbing out of /live, a TV
    // channel asked for on the other kind of address, and the list page on the maker port each get
    // a 404 HTML page.
    const QPair<bool, QByteArray> cases[] = {
        {false, "/livetv/list2.php"},
        {false, "/live/Yok%20Kanal.m3u8"},
        {false, "/live/lumeq-haber-999999.ts"},
        {false, "/live/../icecast/icecast.xml"},
        {false, "/tv/Lumeq%20Haber.ts"},  // an HLS channel has no MPEG-TS address
        {true, "/livetv/list1.php"},
    };
    for (const auto& [makerPort, path] : cases) {
        SCOPED_TRACE(path.toStdString());
        const RawResponse response = rawGet(makerPort ? service_->ports().maker : service_->ports().web, path);
        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.header("content-type"), "text/html; charset=utf-8");
    }
}

TEST_F(LiveService, ListLinksAreTheListPageAddressThenHashThenTheStreamAddress) {
    const quint16 web = service_->ports().web;
    const quint16 icecast = service_->ports().icecast;
    for (const QByteArray& host : {QByteArray("127.0.0.1"), QByteArray("localhost")}) {
        SCOPED_TRACE(host.toStdString());
        // The page is asked for once per host name and must build its links from the host the
        // client used, which every stream address then starts with.
        const QByteArray authority = host + ':' + QByteArray::number(web);
        const QString listAddress = QStringLiteral("http://%1/livetv/list1.php#").arg(QString::fromLatin1(authority));
        const std::vector<ListedChannel> listed =
            listedChannels(rawGet(web, "/livetv/list1.php", {}, 1 << 20, 20000, authority).body, listAddress.chopped(1));
        // Six channels: three HLS, one MPEG-TS and two radio.
        ASSERT_EQ(listed.size(), 6u);
        for (const ListedChannel& channel : listed) {
            SCOPED_TRACE(channel.name.toStdString());
            EXPECT_TRUE(channel.href.startsWith(listAddress));
            // Radio streams are on the Icecast port, every other stream on the web port.
            const quint16 streamPort = channel.stream.endsWith(QStringLiteral(".mp3")) ? icecast : web;
            EXPECT_TRUE(channel.stream.startsWith(QStringLiteral("http://%1:%2/").arg(QString::fromLatin1(host)).arg(streamPort)));
            // The address's last segment, decoded and without its extension, is the name.
            const QString file = QUrl(channel.stream).fileName(QUrl::FullyDecoded);
            EXPECT_EQ(file.left(file.lastIndexOf(QLatin1Char('.'))), channel.name);
        }
    }
}

TEST_F(LiveService, ListsThreeHlsOneMpegTsAndTwoRadioChannelsTvFirst) {
    QStringList order;
    for (const ListedChannel& channel : channels()) order << QUrl(channel.stream).fileName(QUrl::FullyDecoded);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Lumeq Haber.m3u8"), QStringLiteral("Lumeq Spor.m3u8"),
                                  QStringLiteral("Çocuk Kanalı.m3u8"), QStringLiteral("Lumeq Belgesel.ts"),
                                  QStringLiteral("Radyo Lumeq.mp3"), QStringLiteral("Türkü FM.mp3")}));
    // The page's rows as its script draws them, headings among the channels.
    const QString page = listedRows(rawGet(service_->ports().web, "/livetv/list1.php").body).join(QLatin1Char('\n'));
    // The RADYO heading comes after the last TV channel and before the first radio channel.
    EXPECT_LT(page.indexOf(QStringLiteral("Lumeq Belgesel")), page.indexOf(QStringLiteral("RADYO")));
    EXPECT_LT(page.indexOf(QStringLiteral("RADYO")), page.indexOf(QStringLiteral("Radyo Lumeq")));
}

TEST_F(LiveService, HlsPlaylistsMoveOnAndTheirSegmentsAreMpegTs) {
    for (const ListedChannel& channel : channelsEndingWith(QStringLiteral(".m3u8"))) {
        SCOPED_TRACE(channel.name.toStdString());
        const RawResponse first = rawGetUrl(channel.stream);
        ASSERT_EQ(first.status, 200);
        EXPECT_EQ(first.header("content-type"), "application/vnd.apple.mpegurl");
        EXPECT_TRUE(first.body.startsWith("#EXTM3U"));
        EXPECT_FALSE(first.body.contains("#EXT-X-ENDLIST")) << "a live playlist has no end";

        // The playlist's last line names its newest segment, which is resolved against the
        // playlist's folder.
        const QByteArray lastSegment = first.body.trimmed().split('\n').constLast();
        const RawResponse segment = rawGetUrl(channel.stream.left(channel.stream.lastIndexOf(QLatin1Char('/')) + 1)
                                              + QString::fromLatin1(lastSegment));
        ASSERT_EQ(segment.status, 200);
        EXPECT_EQ(segment.header("content-type"), "video/mp2t");
        // At least ten whole 188-byte packets, the first one starting with the 0x47 sync byte.
        ASSERT_GE(segment.body.size(), 188 * 10);
        EXPECT_EQ(segment.body[0], 0x47);
        EXPECT_EQ(segment.body.size() % 188, 0);

        int sequence = mediaSequence(first.body);
        const QDeadlineTimer deadline(30000);
        // Re-reads the playlist every 250 ms for up to 30 s until its media sequence grows past
        // that of the first read.
        while (sequence == mediaSequence(first.body) && !deadline.hasExpired()) {
            QThread::msleep(250);
            sequence = mediaSequence(rawGetUrl(channel.stream).body);
        }
        EXPECT_GT(sequence, mediaSequence(first.body));
    }
}

TEST_F(LiveService, MpegTsChannelSendsWholePacketsStartingAtItsTables) {
    const std::vector<ListedChannel> ts = channelsEndingWith(QStringLiteral(".ts"));
    ASSERT_EQ(ts.size(), 1u);
    // Exactly 2000 packets are read from the endless stream.
    const RawResponse response = rawGetUrl(ts[0].stream, {}, 188 * 2000);
    ASSERT_EQ(response.status, 200);
    EXPECT_EQ(response.header("content-type"), "video/mp2t");
    ASSERT_EQ(response.body.size(), 188 * 2000);
    for (qsizetype at = 0; at < response.body.size(); at += 188) ASSERT_EQ(response.body[at], 0x47) << at;
    // The first packet is the programme table, so a decoder starts at once.
    EXPECT_EQ(response.body.mid(1, 2), QByteArray("\x40\x00", 2));

    // ffprobe reads the service name from the stream's tables, and it must match the listed name.
    const QJsonArray programs = ffprobe(ts[0].stream).value(QStringLiteral("programs")).toArray();
    ASSERT_FALSE(programs.isEmpty());
    EXPECT_EQ(programs[0][QStringLiteral("tags")][QStringLiteral("service_name")].toString(), ts[0].name);
}

// Each audio frame in a packet of its own, next to the picture of its time: a player joining the
// stream finds the sound it starts with right after the key frame, not a quarter second later.
TEST_F(LiveService, TvChannelsCarryTheirSoundFrameByFrame) {
    const std::vector<ListedChannel> ts = channelsEndingWith(QStringLiteral(".ts"));
    const std::vector<ListedChannel> hls = channelsEndingWith(QStringLiteral(".m3u8"));
    ASSERT_FALSE(ts.empty());
    ASSERT_FALSE(hls.empty());
    const QByteArray playlist = rawGetUrl(hls[0].stream).body;
    const QString segment = hls[0].stream.left(hls[0].stream.lastIndexOf(QLatin1Char('/')) + 1)
                            + QString::fromLatin1(playlist.trimmed().split('\n').constLast());
    // The MPEG-TS channel as a player joining it mid-stream receives it, next to one HLS segment.
    const QPair<QString, QByteArray> joined[] = {
        {ts[0].name, rawGetUrl(ts[0].stream, {}, 188 * 2000).body},
        {hls[0].name + QStringLiteral(" (a segment)"), rawGetUrl(segment).body},
    };
    for (const auto& [what, bytes] : joined) {
        SCOPED_TRACE(what.toStdString());
        const std::vector<double> times = audioPacketTimes(bytes);
        ASSERT_GE(times.size(), 10u) << "too little sound to judge";
        // The largest gap between the times of consecutive audio packets, which grows with the
        // number of frames each packet holds.
        double widest = 0;
        // At 1024 / 48000 s, about 21.3 ms per frame, packets of one or two frames stay under 0.05
        // s, while eleven frames per packet would leave gaps near 0.23 s.
        for (size_t i = 1; i < times.size(); ++i) widest = std::max(widest, times[i] - times[i - 1]);
        // An AAC frame lasts 1024 / 48000 s; the muxer's default gathers about eleven of them.
        EXPECT_LT(widest, 0.05) << "audio packets hold several frames each";
    }
}

TEST_F(LiveService, StreamsAskedWithIcyMetadataCarryTheChannelNameAsTitle) {
    for (const ListedChannel& channel : channels()) {
        SCOPED_TRACE(channel.name.toStdString());
        // Asks for ICY metadata and reads 48 KiB, so the body holds at least the first metadata
        // block whenever the interval is smaller than that.
        const RawResponse response = rawGetUrl(channel.stream, {{"Icy-MetaData", "1"}}, 48 * 1024);
        ASSERT_EQ(response.status, 200);
        EXPECT_EQ(QString::fromUtf8(response.header("icy-name")), channel.name);
        // A missing header converts to 0 and so fails the next check.
        const qsizetype interval = response.header("icy-metaint").toLongLong();
        ASSERT_GT(interval, 0);
        EXPECT_EQ(firstIcyTitle(response.body, interval), channel.name);
    }
}

TEST_F(LiveService, TvChannelsHoldH264AndAacAndRadioOnlyMp3) {
    for (const ListedChannel& channel : channels()) {
        SCOPED_TRACE(channel.name.toStdString());
        // Radio holds only MP3, and TV holds AAC and H.264, listed in the sorted order codecsOf
        // returns.
        const QStringList expected = channel.stream.endsWith(QStringLiteral(".mp3"))
                                         ? QStringList{QStringLiteral("audio/mp3")}
                                         : QStringList{QStringLiteral("audio/aac"), QStringLiteral("video/h264")};
        EXPECT_EQ(codecsOf(ffprobe(channel.stream)), expected);
    }
}

TEST_F(LiveService, MediaEngineShowsEachChannelsNameAsItsTitle) {
    for (const ListedChannel& channel : channels()) {
        // As the list gives it, and decoded as a browser may show it (with raw spaces at most).
        for (const QString& address : {channel.stream, QUrl(channel.stream).toString(),
                                       QUrl(channel.stream).toString(QUrl::FullyDecoded)}) {
            SCOPED_TRACE(address.toStdString());
            const EngineView view = playInEngine(address, channel.name);
            EXPECT_EQ(view.title, channel.name);
            EXPECT_GE(view.played, 1.0);
        }
    }
}

TEST_F(LiveService, TvChannelsLookDifferent) {
    std::vector<std::pair<QString, QByteArray>> pictures;
    // One thumbnail for each channel that is not radio.
    for (const ListedChannel& channel : channels())
        if (!channel.stream.endsWith(QStringLiteral(".mp3"))) pictures.emplace_back(channel.name, thumbnail(channel.stream));
    ASSERT_EQ(pictures.size(), 4u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        // A short picture means ffmpeg failed or the stream gave no frame.
        ASSERT_EQ(pictures[i].second.size(), 32 * 18) << pictures[i].first.toStdString();
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            double difference = 0;
            for (qsizetype p = 0; p < 32 * 18; ++p)
                difference += std::abs(uchar(pictures[i].second[p]) - uchar(pictures[j].second[p]));
            // The mean difference over the 576 pixels must exceed 20 of 255 gray levels; e.g.
            // pictures 21 levels apart at every pixel pass, and 20 apart do not.
            EXPECT_GT(difference / (32 * 18), 20.0)
                << pictures[i].first.toStdString() << " and " << pictures[j].first.toStdString();
        }
    }
}

}  // namespace

}  // namespace lumeq::service
