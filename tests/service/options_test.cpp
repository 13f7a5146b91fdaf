/*
 * Checks parseOptions, which returns either a ServiceOptions or a CommandLineStop. With only the
 * program name, the defaults hold, and repeated --playlist and --epg values keep their order. Each
 * port and the cache folder can be set in both the "--opt value" and "--opt=value" forms. Bad
 * input stops with exit code 2, and --help stops with 0. Each stop's text is checked only for a
 * fragment.
 */
#include <gtest/gtest.h>

#include "base/options.h"

namespace lumeq::service {

namespace {

// The first argument is the program name, as in argv; every call here passes it first.
const QString program = QStringLiteral("lumeq-channel-service");

TEST(ServiceOptions, DefaultsAreThePlayersAddresses) {
    const auto parsed = parseOptions({program});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(parsed));
    const ServiceOptions& options = std::get<ServiceOptions>(parsed);
    EXPECT_EQ(options.port, 8470);
    EXPECT_EQ(options.makerPort, 8471);
    EXPECT_EQ(options.icecastPort, 8472);
    // Only the endings of the default paths are compared, so the test holds wherever the base
    // folders lie.
    EXPECT_TRUE(options.cacheDir.endsWith(QStringLiteral("/lumeq-channel-service")));
    EXPECT_TRUE(options.playlistFolder.endsWith(QStringLiteral("/lumeq-live-tv/playlists")));
    EXPECT_TRUE(options.favouritesFile.endsWith(QStringLiteral("/lumeq-live-tv/favourites.json")));
    EXPECT_TRUE(options.playlists.isEmpty());
    EXPECT_FALSE(options.builtinChannels);
}

TEST(ServiceOptions, PlaylistsAndGuidesRepeatInTheirOrder) {
    // Mixes both option forms; --builtin-channels is a flag that takes no value.
    const auto parsed = parseOptions({program, QStringLiteral("--playlist"), QStringLiteral("b.m3u"),
                                      QStringLiteral("--playlist=http://x/a.m3u"), QStringLiteral("--epg"),
                                      QStringLiteral("g.xml.gz"), QStringLiteral("--builtin-channels")});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(parsed));
    const ServiceOptions& options = std::get<ServiceOptions>(parsed);
    EXPECT_EQ(options.playlists, (QStringList{QStringLiteral("b.m3u"), QStringLiteral("http://x/a.m3u")}));
    EXPECT_EQ(options.guides, QStringList{QStringLiteral("g.xml.gz")});
    EXPECT_TRUE(options.builtinChannels);
}

TEST(ServiceOptions, EveryPortAndTheCacheCanBeChanged) {
    const auto parsed = parseOptions({program, QStringLiteral("--port"), QStringLiteral("9000"),
                                      QStringLiteral("--maker-port=9001"), QStringLiteral("--icecast-port"),
                                      QStringLiteral("9002"), QStringLiteral("--cache-dir"), QStringLiteral("/tmp/c")});
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(parsed));
    const ServiceOptions& options = std::get<ServiceOptions>(parsed);
    EXPECT_EQ(options.port, 9000);
    EXPECT_EQ(options.makerPort, 9001);
    EXPECT_EQ(options.icecastPort, 9002);
    EXPECT_EQ(options.cacheDir, QStringLiteral("/tmp/c"));
}

TEST(ServiceOptions, MistakesStopWithCode2AndHelpWithCode0) {
    struct Case {
        QStringList arguments;
        int exitCode;
        QString says;
    };
    // The ports 0 and 65536 and a non-number are each rejected, as are an unknown option and a
    // stray positional argument. --help answers with text that mentions --cache-dir.
    const Case cases[] = {
        {{QStringLiteral("--port"), QStringLiteral("0")}, 2, QStringLiteral("--port wants a port number")},
        {{QStringLiteral("--maker-port"), QStringLiteral("65536")}, 2, QStringLiteral("--maker-port wants")},
        {{QStringLiteral("--icecast-port"), QStringLiteral("abc")}, 2, QStringLiteral("--icecast-port wants")},
        {{QStringLiteral("--colour")}, 2, QStringLiteral("colour")},
        {{QStringLiteral("extra")}, 2, QStringLiteral("unexpected argument 'extra'")},
        {{QStringLiteral("--help")}, 0, QStringLiteral("--cache-dir")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The program name is prepended so that each case lists only its arguments.
        const auto parsed = parseOptions(QStringList{program} + c.arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLineStop>(parsed));
        EXPECT_EQ(std::get<CommandLineStop>(parsed).exitCode, c.exitCode);
        // On failure the whole text is printed, to show what the parser said.
        EXPECT_TRUE(std::get<CommandLineStop>(parsed).text.contains(c.says)) << std::get<CommandLineStop>(parsed).text.toStdString();
    }
}

}  // namespace

}  // namespace lumeq::service
