/*
 * Reads an XMLTV guide, plain or gzip-packed, into a ProgramGuide confined to a time window and to
 * limits on text size, channels and programmes. XmltvReader walks the children of the tv element
 * once. Channel elements give display names, and programme elements reaching into the window are
 * kept per channel. Reaching a limit stops reading with a problem recorded. finish() then sorts
 * each channel's programmes, gives stopless ones the next start as their stop, and drops what ends
 * before the window; readXmltv and readGuideFile return the filled guide.
 */
#include "xmltv_guide.h"

#include "gzip_device.h"
#include "playback/media_name.h"
#include "playlist_entry.h"
#include "source_notice.h"
#include "xmltv_time.h"

#include <QFile>
#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <optional>

namespace lumeq::service {

namespace {

constexpr qint64 kHour = 60 * 60;
// Display names past eight per channel are skipped.
constexpr qsizetype kMaxNamesPerChannel = 8;

QString count(qint64 n) {
    return QLocale(QLocale::Turkish).toString(n);
}

class XmltvReader {
public:
    // unpacked: the gzip device the text comes through, if it does.
    XmltvReader(QIODevice& text, const GzipDevice* unpacked, const GuideWindow& window, const GuideLimits& limits,
                ProgramGuide& guide)
        : xml_(&text), unpacked_(unpacked), window_(window), limits_(limits), guide_(guide) {
        xml_.setNamespaceProcessing(false);  // XMLTV has none, and the guide reads faster without
    }

    void read() {
        // A first element other than tv is reported here only if it caused no XML error; such an
        // error is reported below instead.
        if (!xml_.readNextStartElement() || xml_.name() != u"tv") {
            if (!xml_.hasError()) stop(QStringLiteral("XMLTV rehberi değil"));
        }
        while (!stopped_ && xml_.readNextStartElement()) {
            if (xml_.name() == u"programme") readProgramme();
            else if (xml_.name() == u"channel") readChannel();
            else xml_.skipCurrentElement();
            // Checked after each element, so the element that crosses the limit is read whole
            // before reading stops.
            if (xml_.characterOffset() > limits_.text)
                stop(QStringLiteral("rehber %1 sınırını aşıyor; yalnızca başı okundu").arg(sizeText(limits_.text)));
        }
        // A broken gzip stream is reported in place of the XML error it causes.
        if (unpacked_ && unpacked_->failed())
            guide_.problems += QStringLiteral("sıkıştırılmış dosya bozuk ya da yarım");
        else if (xml_.hasError())
            guide_.problems += QStringLiteral("XML hatası (satır %1)").arg(xml_.lineNumber());
        finish();
    }

private:
    void readChannel() {
        const QString id = xml_.attributes().value(QLatin1StringView("id")).toString();
        // Channels without an id, or past the channel limit, are skipped whole.
        if (id.isEmpty() || std::ssize(guide_.channels) >= limits_.channels) {
            xml_.skipCurrentElement();
            return;
        }
        GuideChannel channel{id, {}};
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"display-name" && channel.names.size() < kMaxNamesPerChannel) {
                const QString name = shownText(xml_.readElementText(), kMaxNameLetters);
                if (!name.isEmpty()) channel.names += name;
            } else {
                xml_.skipCurrentElement();
            }
        }
        // A channel cut short by an XML error is not kept.
        if (!xml_.hasError()) guide_.channels.push_back(std::move(channel));
    }

    void readProgramme() {
        const QXmlStreamAttributes attributes = xml_.attributes();
        const QStringView stopText = attributes.value(QLatin1StringView("stop"));
        const std::optional<qint64> begins = xmltvTime(attributes.value(QLatin1StringView("start")));
        const std::optional<qint64> ends = xmltvTime(stopText);  // none for an empty text
        const QStringView channel = attributes.value(QLatin1StringView("channel"));
        // A missing or unreadable start, a missing channel, or a given stop that is unreadable or
        // not after the start: counted once in unreadable_ and skipped.
        if (!begins || channel.isEmpty() || (!stopText.isEmpty() && (!ends || *ends <= *begins))) {
            ++unreadable_;
            xml_.skipCurrentElement();
            return;
        }
        // Without a stop time a programme lasts until the next one: it may reach into the window.
        if (ends.value_or(std::numeric_limits<qint64>::max()) <= window_.from || *begins >= window_.to) {
            xml_.skipCurrentElement();
            return;
        }
        // A missing stop is held as 0 until finish() sets it.
        Programme programme{*begins, ends.value_or(0), readTitle()};
        // A programme the guide breaks off inside is not kept, however much of it was read.
        if (programme.title.isEmpty() || xml_.hasError()) return;
        const QString id = channel.toString();
        // New channels past limits_.channels get no programmes; channels already present keep
        // getting them.
        if (!guide_.programmes.contains(id) && guide_.programmes.size() >= limits_.channels) return;
        // A list created here that stays empty is erased in finish().
        std::vector<Programme>& kept = guide_.programmes[id];
        if (!ends && *begins < window_.from) {
            // Without a stop time, the last programme to begin before the window may still be on.
            auto& latest = latestBefore_[id];
            // The latest start wins: of stopless starts 100 and 300 before the window, 300 is
            // kept; on equal starts the later one read wins.
            if (latest.title.isEmpty() || latest.start <= *begins) latest = std::move(programme);
            return;
        }
        kept.push_back(std::move(programme));
        // Reading stops when the limit-th programme is kept; entries in latestBefore_ are not
        // counted.
        if (++keptProgrammes_ == limits_.programmes)
            stop(QStringLiteral("yalnızca ilk %1 yayın alındı").arg(count(limits_.programmes)));
    }

    // The programme's title in Turkish where it has one, else its first.
    QString readTitle() {
        QString title;
        bool turkish = false;
        while (xml_.readNextStartElement()) {
            // Once a Turkish title is found, every later title is skipped.
            if (xml_.name() != u"title" || turkish) {
                xml_.skipCurrentElement();
                continue;
            }
            // Any lang beginning with "tr" in either case counts as Turkish.
            const bool inTurkish = xml_.attributes().value(QLatin1StringView("lang")).startsWith(u"tr", Qt::CaseInsensitive);
            QString text = shownText(xml_.readElementText(), kMaxNameLetters);
            // The first non-empty title is kept until a Turkish one replaces it.
            if (text.isEmpty() || (!title.isEmpty() && !inTurkish)) continue;
            title = std::move(text);
            turkish = inTurkish;
        }
        return interned(std::move(title));
    }

    // A guide repeats its titles (the news, every hour): kept once, shared by every programme.
    QString interned(QString title) {
        if (title.isEmpty()) return title;
        const auto known = titles_.constFind(title);
        // The stored copy is returned, so equal titles share one string's data.
        if (known != titles_.constEnd()) return *known;
        titles_.insert(title);
        return title;
    }

    void stop(const QString& problem) {
        guide_.problems += problem;
        stopped_ = true;
    }

    void finish() {
        // Added before sorting, so they get their stop from the next programme's start.
        for (auto latest = latestBefore_.begin(); latest != latestBefore_.end(); ++latest)
            guide_.programmes[latest.key()].push_back(std::move(latest.value()));
        for (auto channel = guide_.programmes.begin(); channel != guide_.programmes.end();) {
            std::vector<Programme>& programmes = channel.value();
            // The stable sort keeps document order among equal starts.
            std::stable_sort(programmes.begin(), programmes.end(),
                             [](const Programme& a, const Programme& b) { return a.start < b.start; });
            for (std::size_t i = 0; i < programmes.size(); ++i)
                if (programmes[i].stop == 0)
                    programmes[i].stop = i + 1 < programmes.size() ? programmes[i + 1].start : window_.to;
            // Also drops a stopless one followed by the same start: its stop equals its start.
            std::erase_if(programmes, [&](const Programme& p) { return p.stop <= window_.from || p.stop <= p.start; });
            // Channels left empty are erased, so programmes only holds channels with something to
            // show.
            if (programmes.empty()) channel = guide_.programmes.erase(channel);
            else ++channel;
        }
        if (unreadable_ > 0)
            guide_.problems += QStringLiteral("%1 yayının zamanı okunamadı").arg(count(unreadable_));
    }

    QXmlStreamReader xml_;
    const GzipDevice* unpacked_;
    const GuideWindow window_;
    const GuideLimits limits_;
    ProgramGuide& guide_;
    QHash<QString, Programme> latestBefore_;  // by channel: the last stopless programme before the window
    QSet<QString> titles_;
    qsizetype keptProgrammes_ = 0;
    qint64 unreadable_ = 0;
    bool stopped_ = false;
};

}  // namespace

GuideWindow guideWindowAround(qint64 now) {
    // From one hour before now to 48 hours after: now 10'000 gives 6'400 to 182'800.
    return {now - kHour, now + 48 * kHour};
}

ProgramGuide readXmltv(QIODevice& device, const QString& source, const GuideWindow& window,
                       const GuideLimits& limits) {
    ProgramGuide guide;
    guide.source = source;
    if (GzipDevice::looksPacked(device)) {
        GzipDevice unpacked(device);
        // The reader is given the GzipDevice so it can ask afterwards whether unpacking failed.
        XmltvReader(unpacked, &unpacked, window, limits, guide).read();
    } else {
        XmltvReader(device, nullptr, window, limits, guide).read();
    }
    return guide;
}

ProgramGuide readGuideFile(const QString& path, const GuideWindow& window, const GuideLimits& limits) {
    QFile file(path);
    // An unopenable file gives a guide with no programmes and one problem, labelled as any source
    // is.
    if (!file.open(QIODevice::ReadOnly)) {
        ProgramGuide unreadable;
        unreadable.source = sourceLabel(path);
        unreadable.problems += QStringLiteral("dosya okunamadı");
        return unreadable;
    }
    return readXmltv(file, sourceLabel(path), window, limits);
}

}  // namespace lumeq::service
