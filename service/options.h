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
};

// The command line asked for help (exit code 0) or was wrong (exit code 2): print the text and end.
struct CommandLineStop {
    QString text;
    int exitCode;
};

std::variant<ServiceOptions, CommandLineStop> parseOptions(const QStringList& arguments);

}  // namespace lumeq::service
