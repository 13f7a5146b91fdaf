/*
 * Tests how UserChannels merges playlists from several sources into one channel list. A source
 * read again keeps its place, and a copy keeps what it had. Lookup by channelId finds the first
 * source's entry and falls back to a later duplicate once that entry goes. Notices and guide
 * addresses are gathered from every source. Entries are built with addresses derived from their
 * names.
 */
#include <gtest/gtest.h>

#include "playlists/channel_link.h"
#include "playlists/user_channels.h"

namespace lumeq::service {
namespace {

// The address is made from the name alone, so two entries with the same name differ only in what a
// test changes afterwards, such as the group.
PlaylistEntry entry(const QString& name, const QString& group = {}) {
    PlaylistEntry made;
    made.name = name;
    made.address = QStringLiteral("http://tv.example/") + name + QStringLiteral(".m3u8");
    made.group = group;
    return made;
}

// The label becomes the playlist's source name, which appears in notices such as the one expected
// below.
Playlist playlist(const QString& label, std::vector<PlaylistEntry> entries, QStringList problems = {},
                  QStringList guides = {}) {
    Playlist made;
    made.source = label;
    made.entries = std::move(entries);
    made.problems = std::move(problems);
    made.guideAddresses = std::move(guides);
    return made;
}

// Flattens the merged list in its order: sources in first-set order, entries in playlist order.
QStringList names(const UserChannels& channels) {
    QStringList all;
    for (const UserChannel& channel : channels.channels()) all += channel.entry.name;
    return all;
}

TEST(UserChannels, SourcesKeepTheirPlaceWhenReadAgain) {
    UserChannels channels;
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {entry(QStringLiteral("A1")), entry(QStringLiteral("A2"))}));
    channels.setSource(QStringLiteral("http://b/list"), playlist(QStringLiteral("b"), {entry(QStringLiteral("B1"))}));
    // Setting /a.m3u again replaces A1 and A2 with A3, and A3 stays ahead of B1 because the source
    // keeps its first place.
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {entry(QStringLiteral("A3"))}));
    EXPECT_EQ(names(channels), (QStringList{QStringLiteral("A3"), QStringLiteral("B1")}));
    EXPECT_EQ(channels.sources(), (QStringList{QStringLiteral("/a.m3u"), QStringLiteral("http://b/list")}));
}

TEST(UserChannels, ACopyKeepsWhatItHadWhileTheOriginalChanges) {
    UserChannels channels;
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {entry(QStringLiteral("A1"))}));
    // The copy is taken before a new source is added and an old one is replaced; the checks below
    // expect it to see neither change.
    const UserChannels copy = channels;
    channels.setSource(QStringLiteral("/b.m3u"), playlist(QStringLiteral("b.m3u"), {entry(QStringLiteral("B1"))}));
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {entry(QStringLiteral("A2"))}));
    EXPECT_EQ(names(copy), QStringList{QStringLiteral("A1")});
    EXPECT_NE(copy.find(channelId(entry(QStringLiteral("A1")))), nullptr);
    EXPECT_EQ(copy.find(channelId(entry(QStringLiteral("A2")))), nullptr);
    EXPECT_EQ(names(channels), (QStringList{QStringLiteral("A2"), QStringLiteral("B1")}));
}

TEST(UserChannels, FindsAnEntryByItsIdAcrossSources) {
    UserChannels channels;
    PlaylistEntry first = entry(QStringLiteral("Haber"), QStringLiteral("Ulusal"));
    // The duplicate has the same name and address but another group, and the test expects it to
    // have the same channelId as first.
    PlaylistEntry duplicate = first;
    duplicate.group = QStringLiteral("Yedek");
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {entry(QStringLiteral("Spor")), first}));
    channels.setSource(QStringLiteral("/b.m3u"), playlist(QStringLiteral("b.m3u"), {duplicate}));
    ASSERT_NE(channels.find(channelId(first)), nullptr);
    EXPECT_EQ(channels.find(channelId(first))->group, QStringLiteral("Ulusal"));
    // Index 1 because Spor comes before Haber in the first source.
    EXPECT_EQ(channels.channels().at(1).id, channelId(first));
    EXPECT_EQ(channels.find(QStringLiteral("0000000000000000")), nullptr);
    // Emptying /a.m3u leaves the duplicate from /b.m3u as the only entry with that id, so find now
    // returns it.
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {}));
    EXPECT_EQ(channels.find(channelId(first))->group, QStringLiteral("Yedek"));
}

TEST(UserChannels, NoticesAndGuidesComeFromEverySource) {
    UserChannels channels;
    const QString guide = QStringLiteral("http://epg.example/guide.xml.gz");
    // Source a has one problem and a guide, and source b has the same guide. The notice prefixes
    // a's label to the problem, and the shared guide is listed once.
    channels.setSource(QStringLiteral("/a.m3u"), playlist(QStringLiteral("a.m3u"), {}, {QStringLiteral("dosya okunamadı")}, {guide}));
    channels.setSource(QStringLiteral("/b.m3u"), playlist(QStringLiteral("b.m3u"), {entry(QStringLiteral("B"))}, {}, {guide}));
    EXPECT_EQ(channels.notices(), QStringList{QStringLiteral("Liste okunamadı: a.m3u: dosya okunamadı")});
    EXPECT_EQ(channels.guideAddresses(), QStringList{guide});
}

}  // namespace
}  // namespace lumeq::service
