/*
 * Reads an XMLTV guide as a stream of element events and fills a ProgramGuide with its channels
 * and with the programmes that fall in a time window. readXmltv checks the first bytes, wraps
 * packed data in a GzipDevice and hands the text to an XmltvReader. The reader tracks element
 * depth, gathers display-names and titles, and keeps each channel or programme only when its
 * element ends. After the stream ends, finish() sorts each channel's programmes, gives a stop time
 * to each stopless one and drops what ends before the window. Every limit or failure is added to
 * the guide's problems, and what was already kept stays.
 */
#include "guide/xmltv_guide.h"

#include "base/amount_text.h"
#include "base/regular_file.h"
#include "guide/gzip_device.h"
#include "guide/xml_stream.h"
#include "guide/xmltv_time.h"
#include "playlists/playlist_entry.h"
#include "playlists/source_notice.h"
#include "stream_rules/media_name.h"

#include <QDateTime>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace lumeq::service {

namespace {

constexpr qint64 kHour = 60 * 60;
constexpr qsizetype kMaxNamesPerChannel = 8;

// A title or a display-name longer than this is cut before it is decoded: no list shows more.
constexpr std::size_t kMaxTextBytes = 4 * kMaxNameLetters;

// The guide's elements as they stream by: <tv>, then <channel> and <programme> elements whose
// children hold their names and titles. A channel or a programme is kept when its element
// ends, so a guide broken off inside one never keeps half of it.
class XmltvReader : public XmlHandler {
public:
    XmltvReader(const GuideWindow& window, const GuideLimits& limits, const std::atomic_bool* stopRequested,
                ProgramGuide& guide)
        : stream_(*this), window_(window), limits_(limits), stopRequested_(stopRequested), guide_(guide) {}

    // packed: the text comes through a GzipDevice, whose reads fail on damaged data.
    void read(QIODevice& text, bool packed) {
        // Whatever way the stream ends, finish() below still runs, so channels and programmes kept
        // before an error or a limit are not lost.
        switch (stream_.read(text, limits_.text)) {
        case XmlStream::End::Whole:
        case XmlStream::End::Stopped:
            break;
        case XmlStream::End::Malformed:
            guide_.problems += QStringLiteral("XML hatası (satır %1)").arg(stream_.line());
            break;
        case XmlStream::End::DeviceFailed:
            guide_.problems += packed ? QStringLiteral("sıkıştırılmış dosya bozuk ya da yarım")
                                      : QStringLiteral("dosya okunamadı");
            break;
        case XmlStream::End::TooLong:
            guide_.problems +=
                QStringLiteral("rehber %1 sınırını aşıyor; yalnızca başı okundu").arg(sizeText(limits_.text));
            break;
        }
        finish();
    }

    void elementBegins(std::string_view name, const XmlAttributes& attributes) override {
        // Depth 1 is the root, 2 a channel or a programme, and 3 their children. Deeper elements
        // change no state.
        ++depth_;
        if (depth_ == 1) {
            if (name != "tv") stop(QStringLiteral("XMLTV rehberi değil"));
        } else if (depth_ == 2) {
            if (name == "programme") beginProgramme(attributes);
            else if (name == "channel") beginChannel(attributes);
        } else if (depth_ == 3 && inChannel_ && name == "display-name") {
            collecting_ = true;
        } else if (depth_ == 3 && inProgramme_ && name == "title") {
            // Once a Turkish title has been taken, later titles of the same programme are not even
            // collected.
            collecting_ = !titleInTurkish_;
            collectingTurkish_ = attributes.value("lang").starts_with("tr");
        }
    }

    void elementEnds(std::string_view) override {
        // collecting_ is only set at depth 3, so this ends exactly the display-name or title that
        // began it.
        if (depth_ == 3 && collecting_) endText();
        else if (depth_ == 2 && inChannel_) endChannel();
        else if (depth_ == 2 && inProgramme_) endProgramme();
        // Between two programmes, also those outside the window, which make up most of a guide.
        if (depth_ == 2 && stopRequested_ && stopRequested_->load(std::memory_order_relaxed)) stop(kStoppedProblem);
        --depth_;
    }

    void text(std::string_view piece) override {
        // substr clamps to what is left below kMaxTextBytes, so text split over many pieces never
        // grows past the cap.
        if (collecting_ && collected_.size() < kMaxTextBytes)
            collected_.append(piece.substr(0, kMaxTextBytes - collected_.size()));
    }

private:
    void beginChannel(const XmlAttributes& attributes) {
        const std::string_view id = attributes.value("id");
        // A skipped channel leaves inChannel_ false, so its display-names are not collected and
        // nothing is pushed at its end.
        if (id.empty() || std::ssize(guide_.channels) >= limits_.channels) return;
        inChannel_ = true;
        channel_ = GuideChannel{QString::fromUtf8(id), {}};
    }

    void endChannel() {
        inChannel_ = false;
        guide_.channels.push_back(std::move(channel_));
    }

    void beginProgramme(const XmlAttributes& attributes) {
        const std::string_view stopText = attributes.value("stop");
        const std::optional<qint64> begins = xmltvTime(attributes.value("start"));
        const std::optional<qint64> ends = xmltvTime(stopText);  // none for an empty text
        const std::string_view channel = attributes.value("channel");
        // A programme is counted as unreadable when its start does not parse, its channel is
        // empty, or it has a stop time that does not parse or is not after its start.
        if (!begins || channel.empty() || (!stopText.empty() && (!ends || *ends <= *begins))) {
            ++unreadable_;
            return;
        }
        // Without a stop time a programme lasts until the next one: it may reach into the window.
        if (ends.value_or(std::numeric_limits<qint64>::max()) <= window_.from || *begins >= window_.to) return;
        inProgramme_ = true;
        titleInTurkish_ = false;
        // A stop of 0 marks a programme with no stop time until finish() gives it one.
        programme_ = Programme{*begins, ends.value_or(0), {}};
        programmeChannel_ = QString::fromUtf8(channel);
    }

    // The programme's title is the Turkish one where it has one, else its first.
    void endText() {
        collecting_ = false;
        // An empty result is dropped below, so a blank display-name or title never counts as one.
        QString text = shownText(QString::fromUtf8(collected_), kMaxNameLetters);
        collected_.clear();
        if (text.isEmpty()) return;
        if (inChannel_) {
            // A channel keeps its first eight non-empty display-names, and later ones are dropped.
            if (channel_.names.size() < kMaxNamesPerChannel) channel_.names += text;
        } else if (programme_.title.isEmpty() || collectingTurkish_) {
            programme_.title = interned(std::move(text));
            titleInTurkish_ = collectingTurkish_;
        }
    }

    void endProgramme() {
        inProgramme_ = false;
        if (programme_.title.isEmpty()) return;
        const QString& id = programmeChannel_;
        // A new channel id is refused once the map holds limits_.channels ids. Ids already in the
        // map keep taking programmes.
        if (!guide_.programmes.contains(id) && guide_.programmes.size() >= limits_.channels) return;
        if (programme_.stop == 0 && programme_.start < window_.from) {
            // Without a stop time, the last programme to begin before the window may still be on.
            Programme& latest = latestBefore_[id];
            // Only the latest-starting stopless programme before the window is kept per channel.
            // With `<=`, a later one with the same start replaces the earlier one. These
            // programmes do not count toward keptProgrammes_.
            if (latest.title.isEmpty() || latest.start <= programme_.start) latest = std::move(programme_);
            return;
        }
        guide_.programmes[id].push_back(std::move(programme_));
        // The count is checked right after each keep, so reading stops exactly at the limit.
        if (++keptProgrammes_ == limits_.programmes)
            stop(QStringLiteral("yalnızca ilk %1 yayın alındı").arg(countText(limits_.programmes)));
    }

    // A guide repeats its titles (the news, every hour): kept once, shared by every programme.
    QString interned(QString title) {
        const auto known = titles_.constFind(title);
        // A title already seen returns the stored QString, whose implicit sharing lets all equal
        // titles use one buffer.
        if (known != titles_.constEnd()) return *known;
        titles_.insert(title);
        return title;
    }

    void stop(const QString& problem) {
        guide_.problems += problem;
        stream_.stop();
    }

    void finish() {
        // The stopless programmes kept from before the window join their channels here, before
        // sorting gives them their place.
        for (auto latest = latestBefore_.begin(); latest != latestBefore_.end(); ++latest)
            guide_.programmes[latest.key()].push_back(std::move(latest.value()));
        for (auto channel = guide_.programmes.begin(); channel != guide_.programmes.end();) {
            std::vector<Programme>& programmes = channel.value();
            // stable_sort keeps the guide's order for programmes with equal starts.
            std::stable_sort(programmes.begin(), programmes.end(),
                             [](const Programme& a, const Programme& b) { return a.start < b.start; });
            for (std::size_t i = 0; i < programmes.size(); ++i)
                if (programmes[i].stop == 0)
                    programmes[i].stop = i + 1 < programmes.size() ? programmes[i + 1].start : window_.to;
            // This drops a stopless programme that started before the window but was followed by
            // another before `from`. It also drops one that got a stop equal to its start from a
            // next programme with the same start.
            std::erase_if(programmes, [&](const Programme& p) { return p.stop <= window_.from || p.stop <= p.start; });
            if (programmes.empty()) channel = guide_.programmes.erase(channel);
            else ++channel;
        }
        if (unreadable_ > 0)
            guide_.problems += QStringLiteral("%1 yayının zamanı okunamadı").arg(countText(unreadable_));
    }

    XmlStream stream_;
    const GuideWindow window_;
    const GuideLimits limits_;
    const std::atomic_bool* stopRequested_;
    ProgramGuide& guide_;
    // The number of elements open, counting the root as 1.
    int depth_ = 0;
    bool inChannel_ = false;
    GuideChannel channel_;
    bool inProgramme_ = false;
    Programme programme_;
    QString programmeChannel_;
    bool titleInTurkish_ = false;
    bool collecting_ = false;         // inside a display-name or a title that is wanted
    bool collectingTurkish_ = false;  // … and that title is in Turkish
    std::string collected_;
    QHash<QString, Programme> latestBefore_;  // by channel: the last stopless programme before the window
    QSet<QString> titles_;
    qsizetype keptProgrammes_ = 0;
    qint64 unreadable_ = 0;
};

}  // namespace

const QString kStoppedProblem = QStringLiteral("okuma durduruldu");

// NotFetched is chosen before anything else. Otherwise a guide that kept no channel and no
// programme counts as NothingTaken.
QString guideNotice(const ProgramGuide& guide) {
    const SourceReach reach = !guide.fetched                                            ? SourceReach::NotFetched
                              : guide.channels.empty() && guide.programmes.isEmpty() ? SourceReach::NothingTaken
                                                                                     : SourceReach::SomeTaken;
    return sourceNotice(SourceKind::Guide, reach, guide.source, guide.problems);
}

qint64 oldestGuideDay(qint64 now, int archiveDays) {
    // The date is taken on the local clock, then moved back archiveDays days and set to that day's
    // local midnight. For example, at 15:00 with archiveDays 2, the result is 00:00 two days
    // earlier.
    return QDateTime::fromSecsSinceEpoch(now).date().addDays(-archiveDays).startOfDay().toSecsSinceEpoch();
}

GuideWindow guideWindowAround(qint64 now, int archiveDays) {
    const qint64 from = now - kHour;
    // to is now + 172800 seconds. from only moves earlier when archiveDays is positive and the
    // archive day begins before now − 3600.
    return {archiveDays > 0 ? std::min(from, oldestGuideDay(now, archiveDays)) : from, now + 48 * kHour};
}

ProgramGuide readXmltv(QIODevice& device, const QString& source, const GuideWindow& window,
                       const GuideLimits& limits, const std::atomic_bool* stopRequested) {
    ProgramGuide guide;
    guide.source = source;
    XmltvReader reader(window, limits, stopRequested, guide);
    // Packed data is read through the GzipDevice, so limits_.text counts unpacked bytes.
    if (GzipDevice::looksPacked(device)) {
        GzipDevice unpacked(device);
        reader.read(unpacked, true);
    } else {
        reader.read(device, false);
    }
    return guide;
}

ProgramGuide readGuideFile(const QString& path, const GuideWindow& window, const GuideLimits& limits,
                           const std::atomic_bool* stopRequested) {
    QFile file;
    if (const FileOpening opening = openRegularFile(path, file); opening != FileOpening::Opened) {
        ProgramGuide unreadable;
        // The label is set the same way as for a guide that could be read, so both name the source
        // alike in notices.
        unreadable.source = sourceLabel(path);
        unreadable.problems += fileOpeningProblem(opening);
        return unreadable;
    }
    return readXmltv(file, sourceLabel(path), window, limits, stopRequested);
}

}  // namespace lumeq::service
