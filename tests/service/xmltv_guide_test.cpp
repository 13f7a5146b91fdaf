// The program guide: XMLTV read as a stream, plain or packed by the real gzip, with only the
// programmes of the window kept.
#include "file_helpers.h"
#include "guide/xmltv_guide.h"
#include "guide/xmltv_time.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <atomic>
#include <map>
#include <string>
#include <vector>

using namespace lumeq::service;
using namespace lumeq::service::test;

namespace {

qint64 utc(const char* isoTime) {
    return QDateTime::fromString(QString::fromLatin1(isoTime), Qt::ISODate).toSecsSinceEpoch();
}

// The reading window passed to every readXmltv call here, 24 hours long; programmes outside it are
// dropped, so kFixtureSchedule holds only what these two bounds let through.
const GuideWindow kWindow{utc("2026-12-13T09:00:00Z"), utc("2026-12-14T09:00:00Z")};

// Reads the fixture from the folder named by the LUMEQ_GUIDE_FIXTURES macro; every expectation
// built on kFixtureSchedule rests on that file's contents.
QByteArray fixtureGuide() {
    return fileBytes(QStringLiteral(LUMEQ_GUIDE_FIXTURES "/guide.xml"));
}

// Takes the bytes by value because QBuffer needs a non-const QByteArray to read from, and that
// array must outlive the read. The source name is the same for plain and gzip input, so any
// unpacking the tests see is chosen by the bytes.
ProgramGuide guideOf(QByteArray bytes, const GuideLimits& limits = {}) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readXmltv(buffer, QStringLiteral("rehber.xml"), kWindow, limits);
}

// Shows day of month and 24-hour time in UTC, so a programme starting at 07:00 UTC on the 13th
// reads "13 07:00"; the day keeps spans that cross midnight visible.
std::string clock(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).toString(QStringLiteral("dd HH:mm")).toStdString();
}

// Channel id → "dd HH:mm-dd HH:mm title" (UTC) for each programme kept.
std::map<std::string, std::vector<std::string>> schedule(const ProgramGuide& guide) {
    // std::map sorts by channel id, so the comparison ignores the order of guide.programmes, while
    // each vector keeps the order the guide gave, which the tests do check.
    std::map<std::string, std::vector<std::string>> out;
    for (auto channel = guide.programmes.begin(); channel != guide.programmes.end(); ++channel)
        for (const Programme& p : channel.value())
            out[channel.key().toStdString()].push_back(clock(p.start) + "-" + clock(p.stop) + " " +
                                                       p.title.toStdString());
    return out;
}

// Ids keep the case they had in the file ("Haber.TR"). trt1.tr's 07:00-09:30 and Haber.TR's
// 08:00-10:00 begin before the window opens at 09:00 and are kept because they run into it; Akşam
// ends exactly when the window closes.
const std::map<std::string, std::vector<std::string>> kFixtureSchedule = {
    {"trt1.tr", {"13 07:00-13 09:30 Öğle Haberleri", "13 09:30-13 11:00 Dizi"}},
    {"Haber.TR",
     {"13 08:00-13 10:00 Sabah Haberleri", "13 10:00-13 11:30 Gün Ortası", "13 11:30-14 09:00 Akşam"}},
    {"radyo.tr", {"13 09:00-13 10:00 Müzik & Sohbet"}},
};

// Accepted forms: an offset with or without a colon or given in hours alone, no zone meaning UTC,
// Z, and GMT with padding spaces. Seconds may be left out. A leap day is valid, and a time before
// the epoch gives a negative count. For example, 18:30 at +0300 is 15:30 UTC, and at -0130 it is
// 20:00 UTC.
TEST(XmltvTime, ReadsTheFormsGuidesWriteAndNothingElse) {
    const std::pair<const char*, const char*> valid[] = {
        {"20261213183000 +0300", "2026-12-13T15:30:00Z"}, {"20261213183000 -0130", "2026-12-13T20:00:00Z"},
        {"20261213183000 +03:00", "2026-12-13T15:30:00Z"}, {"20261213183000", "2026-12-13T18:30:00Z"},
        {"202612131830 +0000", "2026-12-13T18:30:00Z"},     {"20261213183000Z", "2026-12-13T18:30:00Z"},
        {" 20240229235959 GMT ", "2024-02-29T23:59:59Z"},   {"20270101000000 +14", "2026-12-31T10:00:00Z"},
        {"19691231235959 +0000", "1969-12-31T23:59:59Z"},
    };
    for (const auto& [text, iso] : valid)
        EXPECT_EQ(xmltvTime(text), std::optional<qint64>(utc(iso))) << text;
    // Rejected forms: empty text, non-digits, too few digits, month 13, Feb 29 in a non-leap year,
    // minute 60, a named zone other than GMT, a one-digit offset, an offset of 25 hours, and the
    // dashed ISO layout.
    for (const char* text : {"", "yarın", "2026121318", "20261313183000", "20230229120000", "20261213246000",
                             "20261213183000 BST", "20261213183000 +3", "20261213183000 +2500", "2026-12-13 18:30"})
        EXPECT_EQ(xmltvTime(text), std::nullopt) << text;
}

// channels keep file order, with trt1.tr first, and each channel keeps its display names in order.
// The programmes with unreadable times go into a single counted problem, not one problem each.
TEST(XmltvGuide, KeepsTheWindowsProgrammesInOrderWithStopTimesFilledIn) {
    const ProgramGuide guide = guideOf(fixtureGuide());
    EXPECT_EQ(schedule(guide), kFixtureSchedule);
    ASSERT_EQ(guide.channels.size(), 3u);
    EXPECT_EQ(guide.channels[0].id, QStringLiteral("trt1.tr"));
    EXPECT_EQ(guide.channels[0].names, (QStringList{QStringLiteral("TRT 1"), QStringLiteral("TRT1 HD")}));
    EXPECT_EQ(guide.channels[2].names, QStringList{QStringLiteral("SHOW TV")});
    EXPECT_EQ(texts(guide.problems), std::vector<std::string>{"2 yayının zamanı okunamadı"});
}

// The second input is two gzip members concatenated, each packing half the text. The midpoint may
// fall inside a tag or a multi-byte letter, so the output of both members must be joined into one
// stream before parsing.
TEST(XmltvGuide, ReadsTheSameThroughGzipInOneMemberOrSeveral) {
    const QByteArray text = fixtureGuide();
    const qsizetype half = text.size() / 2;
    for (const QByteArray& packed : {gzipped(text), gzipped(text.left(half)) + gzipped(text.mid(half))}) {
        const ProgramGuide guide = guideOf(packed);
        EXPECT_EQ(schedule(guide), kFixtureSchedule);
        EXPECT_EQ(texts(guide.problems), std::vector<std::string>{"2 yayının zamanı okunamadı"});
    }
}

TEST(XmltvGuide, ReadsTheEncodingTheGuideDeclares) {
    // Builds a one-programme guide that declares the given encoding and carries the title as raw
    // bytes.
    const auto guideIn = [](const char* encoding, const QByteArray& title) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding +
               "\"?><tv><programme start=\"20261213100000 +0000\" stop=\"20261213110000 +0000\" "
               "channel=\"c\"><title>" + title + "</title></programme></tv>";
    };
    // Each set of title bytes must decode under its own declared single-byte code page. The
    // ISO-8859-1 case shows the same bytes coming out differently than under ISO-8859-9.
    const std::pair<QByteArray, const char*> cases[] = {
        {guideIn("UTF-8", "\xc3\x96\xc4\x9fle \xc5\x9eovu"), "Öğle Şovu"},
        {guideIn("ISO-8859-9", "\xd6\xf0le \xde" "ovu"), "Öğle Şovu"},
        {guideIn("windows-1254", "\xd6\xf0le \xde" "ovu \x96 \x80"), "Öğle Şovu – €"},
        {guideIn("ISO-8859-1", "\xd6\xf0le"), "Öðle"},
    };
    for (const auto& [bytes, title] : cases) {
        const ProgramGuide guide = guideOf(bytes);
        EXPECT_EQ(schedule(guide), (std::map<std::string, std::vector<std::string>>{
                                       {"c", {std::string("13 10:00-13 11:00 ") + title}}}));
        // The streamed message is only built when the expectation fails, that is when problems is
        // not empty, so front() always has an element.
        EXPECT_TRUE(guide.problems.isEmpty()) << texts(guide.problems).front();
    }
    // A code page of several bytes a letter is not one expat can be taught.
    EXPECT_EQ(texts(guideOf(guideIn("Shift_JIS", "x")).problems), std::vector<std::string>{"XML hatası (satır 1)"});
}

TEST(XmltvGuide, DamagedGzipIsSaidToBeSo) {
    const QByteArray packed = gzipped(fixtureGuide());
    QByteArray garbled = packed;
    // Every seventh byte from offset 20 up to the last 8 is flipped with 0x5a. The opening bytes
    // stay untouched, so the input still begins as gzip, and the damage falls inside the packed
    // data.
    for (qsizetype i = 20; i < garbled.size() - 8; i += 7) garbled[i] = static_cast<char>(garbled[i] ^ 0x5a);
    // Dropping the last 30 bytes cuts the packed data short. contains is used because XML errors
    // from the partial text may be reported alongside.
    for (const QByteArray& damaged : {packed.left(packed.size() - 30), garbled}) {
        const ProgramGuide guide = guideOf(damaged);
        EXPECT_TRUE(guide.problems.contains(QStringLiteral("sıkıştırılmış dosya bozuk ya da yarım")))
            << texts(guide.problems).size();
    }
}

TEST(XmltvGuide, ACutOffGuideKeepsOnlyWholeProgrammes) {
    const QByteArray text = fixtureGuide();
    // Broken off in the description of a programme whose title was read whole.
    const ProgramGuide guide = guideOf(text.left(text.indexOf("Uzun bir açıklama")));
    EXPECT_EQ(schedule(guide), (std::map<std::string, std::vector<std::string>>{
                                   {"trt1.tr", {"13 07:00-13 09:30 Öğle Haberleri"}}}));
    // Exactly one problem is expected; its line number depends on where the text was cut, so only
    // the prefix is checked.
    ASSERT_EQ(guide.problems.size(), 1);
    EXPECT_TRUE(guide.problems[0].startsWith(QStringLiteral("XML hatası (satır "))) << guide.problems[0].toStdString();
}

TEST(XmltvGuide, WhatIsNoGuideIsSaidToBeNone) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"<html><body>404</body></html>", "XMLTV rehberi değil"},
        {"", "XML hatası (satır 1)"},
        {"\x89PNG\r\n\x1a\n binary", "XML hatası (satır 1)"},
    };
    for (const auto& [bytes, problem] : cases) {
        const ProgramGuide guide = guideOf(bytes);
        EXPECT_TRUE(guide.programmes.isEmpty());
        EXPECT_EQ(texts(guide.problems), std::vector<std::string>{problem}) << bytes.toStdString();
    }
}

TEST(XmltvGuide, StopsAtItsLimitsKeepingWhatCameBefore) {
    GuideLimits fewProgrammes;
    // The first two programmes in the file are both trt1.tr's, so the reader stops before reaching
    // any other channel. The message naming the limit comes first among the problems.
    fewProgrammes.programmes = 2;
    const ProgramGuide cut = guideOf(fixtureGuide(), fewProgrammes);
    EXPECT_EQ(schedule(cut), (std::map<std::string, std::vector<std::string>>{
                                 {"trt1.tr", {"13 07:00-13 09:30 Öğle Haberleri", "13 09:30-13 11:00 Dizi"}}}));
    EXPECT_EQ(cut.problems.front(), QStringLiteral("yalnızca ilk 2 yayın alındı"));

    // Each channel entry is about 74 bytes, so 2000 of them come to some 148,000 bytes, more than
    // twice the 65,536-byte limit set below.
    QByteArray huge = "<tv>";
    for (int i = 0; i < 2000; ++i) huge += "<channel id=\"c\"><display-name>uzun bir kanal adı</display-name></channel>";
    huge += "</tv>";
    GuideLimits littleText;
    littleText.text = 64 * 1024;
    const ProgramGuide stopped = guideOf(huge, littleText);
    // Only "fewer than all" is checked, since the exact count depends on where reading stops.
    EXPECT_LT(stopped.channels.size(), 2000u);
    EXPECT_EQ(texts(stopped.problems), std::vector<std::string>{"rehber 65536 bayt sınırını aşıyor; yalnızca başı okundu"});
}

TEST(XmltvGuide, AStopFromOutsideEndsTheReadingAfterTheElementUnderWay) {
    QByteArray text = fixtureGuide();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    // Left false, the flag changes nothing: the full schedule is read.
    std::atomic_bool stopRequested = false;
    EXPECT_EQ(schedule(readXmltv(buffer, QStringLiteral("rehber.xml"), kWindow, {}, &stopRequested)), kFixtureSchedule);

    // Rewinds the buffer so the second read starts from the first byte again.
    buffer.seek(0);
    // The flag is set before reading starts, yet the element already being read is finished. So
    // the first channel is kept with both its names, nothing after it is read, and kStoppedProblem
    // is the only problem.
    stopRequested = true;
    const ProgramGuide stopped = readXmltv(buffer, QStringLiteral("rehber.xml"), kWindow, {}, &stopRequested);
    ASSERT_EQ(stopped.channels.size(), 1u);
    EXPECT_EQ(stopped.channels[0].names, (QStringList{QStringLiteral("TRT 1"), QStringLiteral("TRT1 HD")}));
    EXPECT_TRUE(stopped.programmes.isEmpty());
    EXPECT_EQ(stopped.problems, QStringList{kStoppedProblem});
}

TEST(XmltvGuide, AFileIsReadPlainOrPackedByItsBytesNotItsName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString packedUnderPlainName = dir.filePath(QStringLiteral("rehber.xml"));
    // The gzip bytes are written under a plain .xml name. The source that comes back is the bare
    // file name, without its folder.
    writeFile(packedUnderPlainName, gzipped(fixtureGuide()));
    const ProgramGuide guide = readGuideFile(packedUnderPlainName, kWindow);
    EXPECT_EQ(guide.source, QStringLiteral("rehber.xml"));
    EXPECT_EQ(schedule(guide), kFixtureSchedule);

    // A file that is not there yields exactly one problem.
    const ProgramGuide missing = readGuideFile(dir.filePath(QStringLiteral("yok.xml.gz")), kWindow);
    EXPECT_EQ(texts(missing.problems), std::vector<std::string>{"dosya okunamadı"});
}

}  // namespace
