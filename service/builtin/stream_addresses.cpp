/*
 * Maps each channel kind to a path prefix and extension. From these it builds a channel's decoded
 * path and full address, and finds a channel of given kinds from a decoded path.
 */
#include "builtin/stream_addresses.h"

#include <QUrl>

namespace lumeq::service {

namespace {

struct PathShape {
    ChannelKind kind;
    QString prefix;
    QString extension;
};

const PathShape& shapeOf(ChannelKind kind) {
    // Every ChannelKind needs a row here; a kind without one reaches Q_UNREACHABLE.
    static const PathShape shapes[] = {
        {ChannelKind::HlsTv, QStringLiteral("/live/"), QStringLiteral(".m3u8")},
        {ChannelKind::TsTv, QStringLiteral("/tv/"), QStringLiteral(".ts")},
        {ChannelKind::Radio, QStringLiteral("/"), QStringLiteral(".mp3")},
    };
    for (const PathShape& shape : shapes)
        if (shape.kind == kind) return shape;
    Q_UNREACHABLE();
}

const Channel* channelOfKindsAtPath(const QString& decodedPath, std::initializer_list<ChannelKind> kinds) {
    for (ChannelKind kind : kinds) {
        const PathShape& shape = shapeOf(kind);
        if (decodedPath.startsWith(shape.prefix) && decodedPath.endsWith(shape.extension)) {
            // The name is what lies between prefix and extension: "/tv/Lumeq Belgesel.ts" loses 4
            // and 3 characters and leaves "Lumeq Belgesel".
            const QString name = decodedPath.mid(shape.prefix.size(),
                                                 decodedPath.size() - shape.prefix.size() - shape.extension.size());
            // A name unknown for this kind lets the next kind in the list be tried.
            if (const Channel* channel = findChannel(name, kind)) return channel;
        }
    }
    return nullptr;
}

}  // namespace

QString streamPath(const Channel& channel) {
    const PathShape& shape = shapeOf(channel.kind);
    return shape.prefix + channel.name + shape.extension;
}

QString streamAddress(const Channel& channel, const Endpoints& endpoints) {
    const PathShape& shape = shapeOf(channel.kind);
    // Radio is served on the icecast port; every TV kind is served on the service's own port.
    const quint16 port = channel.kind == ChannelKind::Radio ? endpoints.icecastPort : endpoints.port;
    return QStringLiteral("http://%1:%2%3%4%5")
        .arg(endpoints.host)
        .arg(port)
        .arg(shape.prefix, QString::fromLatin1(QUrl::toPercentEncoding(channel.name)), shape.extension);
}

const Channel* channelAtPath(const QString& decodedPath) {
    return channelOfKindsAtPath(decodedPath, {ChannelKind::HlsTv, ChannelKind::TsTv});
}

const Channel* stationAtPath(const QString& decodedPath) {
    return channelOfKindsAtPath(decodedPath, {ChannelKind::Radio});
}

QString builtinChannelId(const Channel& channel) {
    return QStringLiteral("builtin-") + channel.slug;
}

}  // namespace lumeq::service
