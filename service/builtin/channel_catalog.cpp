/*
 * Holds the fixed list of channels in one function-local static vector and answers lookups over it
 * by kind and by name. Every lookup returns pointers into that vector, which lives until the
 * program ends, so callers may key maps on them, as BuiltinChannels does for its HLS loops and
 * streams.
 */
#include "builtin/channel_catalog.h"

namespace lumeq::service {

const std::vector<Channel>& channelCatalog() {
    // Built once, on the first call. Its order is the order channelsOfKind returns: three HLS TV
    // channels, one MPEG-TS channel and two radio stations.
    static const std::vector<Channel> channels{
        {QStringLiteral("Lumeq Haber"), QStringLiteral("lumeq-haber"), ChannelKind::HlsTv, QStringLiteral("LH"),
         QStringLiteral("#c8102e"), QStringLiteral("Haberler ve son dakika")},
        {QStringLiteral("Lumeq Spor"), QStringLiteral("lumeq-spor"), ChannelKind::HlsTv, QStringLiteral("LS"),
         QStringLiteral("#1e8e3e"), QStringLiteral("Maçlar ve spor özetleri")},
        {QStringLiteral("Çocuk Kanalı"), QStringLiteral("cocuk-kanali"), ChannelKind::HlsTv, QStringLiteral("ÇK"),
         QStringLiteral("#f08c00"), QStringLiteral("Çizgi film ve eğlence")},
        {QStringLiteral("Lumeq Belgesel"), QStringLiteral("lumeq-belgesel"), ChannelKind::TsTv, QStringLiteral("LB"),
         QStringLiteral("#0b7a75"), QStringLiteral("Doğa ve bilim belgeselleri")},
        {QStringLiteral("Radyo Lumeq"), QStringLiteral("radyo-lumeq"), ChannelKind::Radio, QStringLiteral("RL"),
         QStringLiteral("#7b2cbf"), QStringLiteral("Pop ve hafif müzik")},
        {QStringLiteral("Türkü FM"), QStringLiteral("turku-fm"), ChannelKind::Radio, QStringLiteral("TF"),
         QStringLiteral("#9c5a2b"), QStringLiteral("Türküler ve halk müziği")},
    };
    return channels;
}

// Both TV kinds count, and any kind other than Radio counts as TV.
bool isTv(const Channel& channel) {
    return channel.kind != ChannelKind::Radio;
}

std::vector<const Channel*> channelsOfKind(ChannelKind kind) {
    std::vector<const Channel*> found;
    for (const Channel& channel : channelCatalog())
        if (channel.kind == kind) found.push_back(&channel);
    return found;
}

// Linear search on kind and exact name together, so the same name under two kinds stays apart. No
// match gives nullptr.
const Channel* findChannel(const QString& name, ChannelKind kind) {
    for (const Channel& channel : channelCatalog())
        if (channel.kind == kind && channel.name == name) return &channel;
    return nullptr;
}

}  // namespace lumeq::service
