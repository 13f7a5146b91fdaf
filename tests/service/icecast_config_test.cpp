#include <QHash>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "builtin/icecast_config.h"
#include "builtin/stream_addresses.h"

namespace lumeq::service {

namespace {

// One mount's fields, filled in as the walk meets that mount's child elements.
struct Mount {
    QString name, charset, streamName;
};

TEST(IcecastConfig, OneUtf8MountPerStationOnLoopbackOnly) {
    const std::vector<const Channel*> stations = channelsOfKind(ChannelKind::Radio);
    ASSERT_EQ(stations.size(), 2u);
    // The passwords and log folder hold XML-special characters, a quote and a space, so reading
    // them back unchanged shows they were escaped.
    const QByteArray config =
        icecastConfig({9472, QStringLiteral("s<&>"), QStringLiteral("a\"b"), QStringLiteral("/tmp/x y"), stations});

    QXmlStreamReader xml(config);
    std::vector<Mount> mounts;
    QHash<QString, QString> values;
    QString element;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            element = xml.name().toString();
            if (element == QLatin1String("mount")) mounts.emplace_back();
        } else if (xml.isCharacters() && !xml.isWhitespace()) {
            // Keyed by element name, so a later element of the same name overwrites an earlier
            // one; that is why per-mount fields are kept apart in mounts.
            values.insert(element, xml.text().toString());
            if (element == QLatin1String("mount-name")) mounts.back().name = xml.text().toString();
            if (element == QLatin1String("charset")) mounts.back().charset = xml.text().toString();
            if (element == QLatin1String("stream-name")) mounts.back().streamName = xml.text().toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(values.value(QStringLiteral("port")), QStringLiteral("9472"));
    EXPECT_EQ(values.value(QStringLiteral("bind-address")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(values.value(QStringLiteral("source-password")), QStringLiteral("s<&>"));
    EXPECT_EQ(values.value(QStringLiteral("admin-password")), QStringLiteral("a\"b"));
    EXPECT_EQ(values.value(QStringLiteral("logdir")), QStringLiteral("/tmp/x y"));
    // Equals the station count asserted above.
    EXPECT_EQ(values.value(QStringLiteral("sources")), QStringLiteral("2"));
    ASSERT_EQ(mounts.size(), 2u);
    for (size_t i = 0; i < mounts.size(); ++i) {
        EXPECT_EQ(mounts[i].name, streamPath(*stations[i]));
        EXPECT_EQ(mounts[i].charset, QStringLiteral("UTF-8"));
        EXPECT_EQ(mounts[i].streamName, stations[i]->name);
    }
}

}  // namespace

}  // namespace lumeq::service
