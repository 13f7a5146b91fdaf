#include "playback/engine_options.h"

#include <mpv/client.h>

#include <iterator>
#include <stdexcept>
#include <string>

#include "playback/hardware_decoding.h"
#include "ui/product.h"

namespace lumeq {

// libmpv as a part of this player only: none of its own configuration, scripts,
// key bindings or on-screen controls, and nothing opened but network streams
// (the address is checked before it gets here; these keep a stream from
// leading libmpv or ffmpeg elsewhere).
void configure(mpv_handle* mpv, const std::vector<std::string>& languages) {
    static const char* const kOptions[][2] = {
        {"vo", "libmpv"},
        {"idle", "yes"},
        {"config", "no"},
        {"load-scripts", "no"},
        // Nor its built-in scripts: each would start a Lua interpreter of its own.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osd-level", "0"},
        {"osd-bar", "no"},
        {"load-unsafe-playlists", "no"},
        {"resume-playback", "no"},
        {"audio-fallback-to-null", "yes"},
        {"keepaspect", "yes"},
        // Otherwise the render API loads every GPU interop as the video widget
        // gets its GL context, and CUDA's writes "Cannot load libcuda.so.1" to
        // the terminal on each machine without NVIDIA's driver. The decoders
        // chosen below need none.
        {"gpu-hwdec-interop", "no"},
        // Rendering happens on the UI thread: never wait there for a frame's time.
        {"video-timing-offset", "0"},
        {"network-timeout", "15"},
        // RTSP as libavformat does it: RTP over UDP, else interleaved in the TCP
        // connection when the server refuses UDP or nothing arrives. libmpv alone
        // would insist on TCP, which servers that only send over UDP refuse.
        {"rtsp-transport", "lavf"},
        // A live stream comes in real time: every second libavformat spends
        // analysing it before playback is a second of waiting after a pick. The
        // codecs' own headers tell what playback needs within a few frames.
        {"demuxer-lavf-analyzeduration", "0.1"},
        // A pick ends the stream playing: its demuxer, most often waiting on the network
        // for a live segment, is cancelled at once rather than given 0.1 s to finish on
        // its own, which held up every channel switch by that much. A live stream has
        // nothing to finish.
        {"demuxer-termination-timeout", "0"},
        // One output rate for every stream, the one sound servers run at: libmpv then keeps
        // the sound output open from one channel to the next (44.1 kHz radio after 48 kHz TV)
        // instead of closing it and trying each audio driver again on the pick.
        {"audio-samplerate", "48000"},
        // Subtitles show only when the stream forces them (the start choice turns
        // those on): none of libmpv's own picks, such as a track marked default.
        {"sid", "no"},
    };
    for (const auto& [name, value] : kOptions)
        if (mpv_set_option_string(mpv, name, value) < 0)
            throw std::runtime_error(std::string("libmpv refused option ") + name);
    if (mpv_set_option_string(mpv, "hwdec", hardwareDecoder(renderNodeDrivers()).c_str()) < 0)
        throw std::runtime_error("libmpv refused option hwdec");
    // The sound track libmpv starts with is already the one the start choice wants,
    // so that a stream does not start in another language for a moment.
    std::string alang;
    for (const std::string& language : languages) alang += (alang.empty() ? "" : ",") + language;
    if (mpv_set_option_string(mpv, "alang", alang.c_str()) < 0)
        throw std::runtime_error("libmpv refused option alang");
    // The name the sound system shows for our audio.
    if (mpv_set_option_string(mpv, "audio-client-name", product::caption().toUtf8().constData()) < 0)
        throw std::runtime_error("libmpv refused option audio-client-name");

    // libavformat's own options, for every stream it opens.
    static const char* const kLavfOptions[][2] = {
        {"protocol_whitelist", "http,https,tls,tcp,udp,rtp,srtp,crypto,httpproxy"},
        // Nor does playback wait for twenty frames to guess a frame rate: the
        // stream's time stamps pace it.
        {"fpsprobesize", "0"},
        // HLS fetches one segment at a time. Its default opens the next segment's
        // connection before it reads the first, and waits for that answer too: on a real
        // network a whole round trip more before the first picture. The segments after
        // come over the one kept-alive connection well within their own length.
        {"http_multiple", "0"},
    };
    constexpr int kLavfCount = static_cast<int>(std::size(kLavfOptions));
    char* keys[kLavfCount];
    mpv_node values[kLavfCount]{};
    for (int i = 0; i < kLavfCount; ++i) {
        keys[i] = const_cast<char*>(kLavfOptions[i][0]);
        values[i].format = MPV_FORMAT_STRING;
        values[i].u.string = const_cast<char*>(kLavfOptions[i][1]);
    }
    mpv_node_list list{kLavfCount, values, keys};
    mpv_node map{};
    map.format = MPV_FORMAT_NODE_MAP;
    map.u.list = &list;
    if (mpv_set_option(mpv, "demuxer-lavf-o", MPV_FORMAT_NODE, &map) < 0)
        throw std::runtime_error("libmpv refused demuxer-lavf-o");
}

}  // namespace lumeq
