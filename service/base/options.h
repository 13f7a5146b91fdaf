#pragma once
// The service's command line.
#include <QString>
#include <QStringList>

#include <variant>

namespace lumeq::service {

// What the command line can change; the defaults are the addresses the player is built with.
struct ServiceOptions {
    quint16 port = 8470;         // pages, HLS and MPEG-TS channels
    quint16 makerPort = 8471;    // the maker's site
    quint16 icecastPort = 8472;  // the radio stations
    QString cacheDir;            // encoded loops, kept between runs
    QStringList playlists;       // --playlist: files and http(s) addresses, in the order given
    QStringList guides;          // --epg: XMLTV files and addresses
    bool builtinChannels = false;   // the built-in channels also when the user has playlists
    QString playlistFolder;      // every *.m3u, *.m3u8 and *.pls in it is a playlist of the user's
    QString sourceCacheDir;      // the last good copy of each fetched playlist, guide and logo
    QString favouritesFile;      // the ids of the user's favourite channels
};

// The command line asked for help (exit code 0) or was wrong (exit code 2): print the text and end.
struct CommandLineStop {
    QString text;
    int exitCode;
};

std::variant<ServiceOptions, CommandLineStop> parseOptions(const QStringList& arguments);

}  // namespace lumeq::service
