/*
 * Renders the icecast2 XML configuration as UTF-8 from the settings: first a mount block per
 * station, then the server document around them with limits, passwords, port and log folder. Each
 * value taken from the settings or a channel is HTML-escaped before it enters the XML, so a name
 * holding & or < keeps the document well formed.
 */
#include "builtin/icecast_config.h"

#include "builtin/stream_addresses.h"

namespace lumeq::service {

QByteArray icecastConfig(const IcecastSettings& settings) {
    QString mounts;
    // Each station's mount name comes from streamPath, and its name and about texts become the
    // stream name and description. An empty station list gives no mount blocks and a source limit
    // of 0.
    for (const Channel* station : settings.stations)
        mounts += QStringLiteral(
                      "  <mount type=\"normal\">\n"
                      "    <mount-name>%1</mount-name>\n"
                      "    <charset>UTF-8</charset>\n"
                      "    <stream-name>%2</stream-name>\n"
                      "    <stream-description>%3</stream-description>\n"
                      "    <public>0</public>\n"
                      "  </mount>\n")
                      .arg(streamPath(*station).toHtmlEscaped(), station->name.toHtmlEscaped(),
                           station->about.toHtmlEscaped());

    // The chained arg calls fill the placeholders in order: %1 gets the station count as the
    // source limit, %2 and %3 the source and admin passwords, %4 the port, %5 the mount blocks and
    // %6 the log folder. The mount blocks go in without a second escaping, since their values were
    // escaped as they were built.
    return QStringLiteral(
               "<icecast>\n"
               "  <location>Lumeq</location>\n"
               "  <admin>lumeq@localhost</admin>\n"
               "  <hostname>127.0.0.1</hostname>\n"
               "  <limits>\n"
               "    <clients>100</clients>\n"
               "    <sources>%1</sources>\n"
               // About four seconds of a 320 kbit/s station: what a new listener gets at once, so
               // that its player starts with sound in hand.
               "    <burst-size>163840</burst-size>\n"
               "  </limits>\n"
               "  <authentication>\n"
               "    <source-password>%2</source-password>\n"
               "    <admin-user>admin</admin-user>\n"
               "    <admin-password>%3</admin-password>\n"
               "  </authentication>\n"
               "  <listen-socket>\n"
               "    <port>%4</port>\n"
               "    <bind-address>127.0.0.1</bind-address>\n"
               "  </listen-socket>\n"
               "%5"
               "  <fileserve>1</fileserve>\n"
               "  <paths>\n"
               "    <basedir>/usr/share/icecast2</basedir>\n"
               "    <logdir>%6</logdir>\n"
               "    <webroot>/usr/share/icecast2/web</webroot>\n"
               "    <adminroot>/usr/share/icecast2/admin</adminroot>\n"
               "  </paths>\n"
               "  <logging>\n"
               "    <accesslog>access.log</accesslog>\n"
               "    <errorlog>-</errorlog>\n"
               "    <loglevel>1</loglevel>\n"
               "  </logging>\n"
               "</icecast>\n")
        .arg(settings.stations.size())
        .arg(settings.sourcePassword.toHtmlEscaped(), settings.adminPassword.toHtmlEscaped())
        .arg(settings.port)
        .arg(mounts, settings.folder.toHtmlEscaped())
        .toUtf8();
}

}  // namespace lumeq::service
