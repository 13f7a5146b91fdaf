/*
 * Builds the ffmpeg command lines for live output. Each line starts with the same looping input
 * part and adds the channel's name as metadata where the output carries it. It then ends with one
 * output kind: an HLS playlist with its segments, an MPEG-TS on standard output, or MP3 on
 * standard output. The lists hold arguments only, not the program to run.
 */
#include "builtin/live_arguments.h"

namespace lumeq::service {

namespace {

QStringList loopForever(const QString& loop) {
    // -re paces reading at the loop's own rate, -stream_loop -1 repeats the input without end,
    // -map 0 takes every stream and -c copy passes packets through unchanged, so the loop file
    // must already be in the codecs the output needs.
    return {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
            QStringLiteral("error"), QStringLiteral("-re"), QStringLiteral("-stream_loop"), QStringLiteral("-1"),
            QStringLiteral("-i"), loop, QStringLiteral("-map"), QStringLiteral("0"), QStringLiteral("-c"),
            QStringLiteral("copy")};
}

QStringList serviceName(const Channel& channel) {
    return {QStringLiteral("-metadata"), QStringLiteral("service_name=") + channel.name, QStringLiteral("-metadata"),
            QStringLiteral("service_provider=Lumeq")};
}

const QString pesPayloadSize = QStringLiteral("pes_payload_size");
const QString onePerFrame = QStringLiteral("0");

}  // namespace

QStringList tightAudioInterleave() {
    return {QLatin1Char('-') + pesPayloadSize, onePerFrame};
}

QStringList hlsLiveArguments(const Channel& channel, const QString& loop, const QString& playlistFile,
                             const QString& segmentPattern) {
    // Two-second segments with -hls_list_size 6 keep about twelve seconds listed in the playlist.
    // The segment files get the one-packet-per-frame audio setting through -hls_segment_options as
    // pes_payload_size=0, rather than as a top-level option.
    return loopForever(loop) + serviceName(channel)
           + QStringList{QStringLiteral("-f"), QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("2"),
                         QStringLiteral("-hls_list_size"), QStringLiteral("6"), QStringLiteral("-hls_flags"),
                         // Whole files only: segments and playlist are written aside and renamed.
                         QStringLiteral("delete_segments+temp_file"), QStringLiteral("-hls_segment_options"),
                         pesPayloadSize + QLatin1Char('=') + onePerFrame, QStringLiteral("-hls_segment_filename"),
                         segmentPattern, playlistFile};
}

QStringList tsLiveArguments(const Channel& channel, const QString& loop) {
    // Tables only in front of key frames (the muxer always sends them there), so that a
    // listener can start at any PAT.
    return loopForever(loop) + serviceName(channel) + tightAudioInterleave()
           + QStringList{QStringLiteral("-pat_period"), QStringLiteral("3600"), QStringLiteral("-f"),
                         QStringLiteral("mpegts"), QStringLiteral("pipe:1")};
}

QStringList radioSourceArguments(const QString& loop) {
    return loopForever(loop)
           + QStringList{QStringLiteral("-id3v2_version"), QStringLiteral("0"), QStringLiteral("-write_xing"),
                         QStringLiteral("0"), QStringLiteral("-f"), QStringLiteral("mp3"), QStringLiteral("pipe:1")};
}

}  // namespace lumeq::service
