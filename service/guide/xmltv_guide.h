#pragma once
// The program guide: an XMLTV file read as a stream, keeping only the programmes of the days
// the list page can show, so that a guide of a hundred megabytes is never held whole.
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

namespace lumeq::service {

struct Programme {
    qint64 start = 0;  // seconds since the epoch
    qint64 stop = 0;
    QString title;
};

struct GuideChannel {
    QString id;
    QStringList names;  // its display-names, in the guide's order
};

struct ProgramGuide {
    QString source;                     // as the notice names it (see sourceLabel)
    std::vector<GuideChannel> channels;  // in the guide's order
    QHash<QString, std::vector<Programme>> programmes;  // by channel id, each by start time
    QStringList problems;               // one short Turkish phrase each; empty when all was read
    bool fetched = true;                // false: an address that could not be fetched, and no copy of it
};

// What the list page and the log say of the guide (see sourceNotice), or an empty text.
QString guideNotice(const ProgramGuide& guide);

// The programmes kept: those that end after `from` and begin before `to`.
struct GuideWindow {
    qint64 from;
    qint64 to;
};

// 00:00, by the local clock, of the day `archiveDays` before today's: where the guide page begins.
qint64 oldestGuideDay(qint64 now, int archiveDays);

// From an hour before now (a programme that ran late), or from the oldest day a channel's
// archive keeps when that is earlier, to two days after it.
GuideWindow guideWindowAround(qint64 now, int archiveDays = 0);

// How much of one guide is read. Text counts in bytes of XML; a packed guide counts unpacked,
// so that a small .gz cannot unpack forever.
struct GuideLimits {
    qint64 text = qint64(1) << 30;
    qsizetype programmes = 500'000;
    qsizetype channels = 50'000;
};

// XMLTV from the device (open for reading), plain or gzip-packed (told by its first bytes).
// A programme without a stop time ends where the next one of its channel begins. Whatever was
// read whole before an error or a limit is kept; the error or the limit is in the problems.
// stopRequested, when given, is looked at after each channel and programme: once it is set the
// reading ends there, as after a limit, with kStoppedProblem among the problems.
ProgramGuide readXmltv(QIODevice& device, const QString& source, const GuideWindow& window,
                       const GuideLimits& limits = {}, const std::atomic_bool* stopRequested = nullptr);

// A guide file (.xml or .xml.gz): what readXmltv gives, or an empty guide with a problem when
// the file cannot be opened or is no regular file (see openRegularFile).
ProgramGuide readGuideFile(const QString& path, const GuideWindow& window, const GuideLimits& limits = {},
                           const std::atomic_bool* stopRequested = nullptr);

// The problem of a guide whose reading was stopped from outside.
extern const QString kStoppedProblem;

}  // namespace lumeq::service
