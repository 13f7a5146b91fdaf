/*
 * Builds the service's options from its command line: defaults first, under the user's standard
 * cache, config and data folders, then each option given. parseOptions returns either the filled
 * ServiceOptions or a CommandLineStop with its text and exit code, 0 for help and 2 for any error;
 * readPort checks each port option and leaves the default when the option is absent.
 */
#include "base/options.h"

#include <QCommandLineParser>
#include <QStandardPaths>

namespace lumeq::service {

namespace {

// Returns true and leaves port as it was when the option is absent; otherwise only an unsigned
// number from 1 to 65535 passes. For example, --port 70000 fails with "--port wants a port number
// from 1 to 65535, not '70000'".
bool readPort(const QCommandLineParser& parser, const QCommandLineOption& option, quint16& port, QString& error) {
    if (!parser.isSet(option)) return true;
    bool ok = false;
    const uint value = parser.value(option).toUInt(&ok);
    if (!ok || value == 0 || value > 65535) {
        error = QStringLiteral("--%1 wants a port number from 1 to 65535, not '%2'")
                    .arg(option.names().constFirst(), parser.value(option));
        return false;
    }
    port = static_cast<quint16>(value);
    return true;
}

}  // namespace

std::variant<ServiceOptions, CommandLineStop> parseOptions(const QStringList& arguments) {
    ServiceOptions options;
    // writableLocation gives the user's own folders, which the XDG_* variables move on Linux.
    options.cacheDir = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                       + QStringLiteral("/lumeq-channel-service");
    options.sourceCacheDir = options.cacheDir + QStringLiteral("/sources");
    options.playlistFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/lumeq-live-tv/playlists");
    options.favouritesFile = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                             + QStringLiteral("/lumeq-live-tv/favourites.json");

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Channel list pages and live channels for Lumeq Live Tv."));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port of the pages and TV channels."),
                                  QStringLiteral("port"));
    const QCommandLineOption makerPort(QStringLiteral("maker-port"), QStringLiteral("Port of the maker's site."),
                                       QStringLiteral("port"));
    const QCommandLineOption icecastPort(QStringLiteral("icecast-port"),
                                         QStringLiteral("Port of the radio stations."),
                                         QStringLiteral("port"));
    const QCommandLineOption cacheDir(QStringLiteral("cache-dir"),
                                      QStringLiteral("Folder for the encoded loops."), QStringLiteral("folder"));
    const QCommandLineOption playlist(
        QStringLiteral("playlist"),
        QStringLiteral("An M3U or PLS playlist (file or http/https address) or a provider account file (NAME.xtream); may be given more than once."),
        QStringLiteral("source"));
    const QCommandLineOption epg(QStringLiteral("epg"),
                                 QStringLiteral("An XMLTV program guide, .xml or .xml.gz (file or http/https "
                                                "address); may be given more than once."),
                                 QStringLiteral("source"));
    const QCommandLineOption builtinChannels(QStringLiteral("builtin-channels"),
                                          QStringLiteral("Offer the built-in channels beside the playlists."));
    parser.addOptions({port, makerPort, icecastPort, cacheDir, playlist, epg, builtinChannels});
    const QCommandLineOption help = parser.addHelpOption();

    // A parse error stops with code 2 before help is looked at, so a bad option beside --help
    // gives the error, not the help.
    if (!parser.parse(arguments)) return CommandLineStop{parser.errorText(), 2};
    if (parser.isSet(help)) return CommandLineStop{parser.helpText(), 0};
    // Arguments without an option are refused; only the first is named.
    if (!parser.positionalArguments().isEmpty())
        return CommandLineStop{
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()), 2};

    QString error;
    // The ports are read in order and the first bad one stops the rest, so error holds just that
    // one's message.
    if (!readPort(parser, port, options.port, error) || !readPort(parser, makerPort, options.makerPort, error)
        || !readPort(parser, icecastPort, options.icecastPort, error))
        return CommandLineStop{error, 2};
    if (parser.isSet(cacheDir)) options.cacheDir = parser.value(cacheDir);
    // values() keeps every --playlist and --epg in the order given, and is empty when there are
    // none.
    options.playlists = parser.values(playlist);
    options.guides = parser.values(epg);
    // A flag without a value: true only when given.
    options.builtinChannels = parser.isSet(builtinChannels);
    return options;
}

}  // namespace lumeq::service
