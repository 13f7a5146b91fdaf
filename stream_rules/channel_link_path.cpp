/*
 * Writes and reads the path "/ch/<id>/<name>.<extension>". channelLinkPath percent-encodes the
 * name and adds a dot when an extension follows or the encoded name holds a dot of its own.
 * channelLinkName checks the prefix and the 16-hex-digit id, then decodes everything before the
 * segment's last dot.
 */
#include "stream_rules/channel_link_path.h"

#include <QByteArray>
#include <QUrl>

#include <algorithm>

namespace lumeq {

namespace {

constexpr std::string_view kPrefix = "/ch/";
constexpr std::size_t kIdLength = 16;

bool isId(std::string_view text) {
    return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::string channelLinkPath(std::string_view id, std::string_view name, std::string_view extension) {
    const std::string encoded =
        QUrl::toPercentEncoding(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))).toStdString();
    std::string path = std::string(kPrefix) + std::string(id) + '/' + encoded;
    // Percent-encoding leaves "." as it is, so the name "a.b" with no extension gives "a.b.", and
    // the reader, cutting at the last dot, gets "a.b" back.
    if (!extension.empty() || encoded.find('.') != std::string::npos) path += '.';
    return path + std::string(extension);
}

std::optional<std::string> channelLinkName(std::string_view encodedPath) {
    if (!encodedPath.starts_with(kPrefix)) return std::nullopt;
    const std::string_view rest = encodedPath.substr(kPrefix.size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos || !isId(rest.substr(0, slash))) return std::nullopt;
    const std::string_view segment = rest.substr(slash + 1);
    // A "/" in the name is written "%2F", so a further "/" means this is no link of ours.
    if (segment.find('/') != std::string_view::npos) return std::nullopt;
    // With no dot, rfind gives npos and min keeps the whole segment.
    const QByteArray name(segment.data(), static_cast<qsizetype>(std::min(segment.rfind('.'), segment.size())));
    if (name.isEmpty()) return std::nullopt;
    return QUrl::fromPercentEncoding(name).toStdString();
}

}  // namespace lumeq
