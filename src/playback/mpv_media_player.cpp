/*
 * Carries MpvMirror's requests to libmpv as asynchronous commands and property writes, and turns
 * libmpv's events back into calls on the mirror. Each request carries a Tag as its reply userdata,
 * so handle can tell which reply lifts which of the mirror's fences; property changes come back as
 * FirstWatched plus the property's index in kWatched. The wakeup callback only queues drain on the
 * player's thread, which empties libmpv's queue and publishes after each event. setUrl, play,
 * pause, stop, setNotice and timer expiries also end in publish, which redraws the video scene and
 * raises the change signals only when a value differs.
 */
#include "playback/mpv_media_player.h"

#include <mpv/client.h>

#include <QLocale>
#include <cstring>
#include <iterator>
#include <map>
#include <stdexcept>

#include "playback/engine_options.h"
#include "playback/picture_area.h"
#include "playback/track_start.h"
#include "playback/video_frame.h"
#include "playback/video_scene.h"
#include "playback/video_view.h"

namespace lumeq {

namespace {

// Which request a libmpv reply answers; a change of a watched property comes with
// FirstWatched plus the property's place in kWatched.
enum Tag : uint64_t {
    // The values follow in order from zero, so FirstWatched sits above every fixed tag and the
    // watched-property tags cannot collide with them.
    Other, Transport, PauseWrite, VolumeWrite, MuteWrite, SoundWrite, SubtitleWrite, SizeRead, FormatRead, FirstWatched
};

std::map<std::string, std::string> tagsOf(const mpv_event_property& p) {
    std::map<std::string, std::string> tags;
    // Anything other than a node map of strings yields an empty map: entries that are not strings
    // are skipped one by one rather than failing the whole map.
    if (p.format != MPV_FORMAT_NODE) return tags;
    const auto* node = static_cast<const mpv_node*>(p.data);
    if (node->format != MPV_FORMAT_NODE_MAP) return tags;
    for (int i = 0; i < node->u.list->num; ++i) {
        const mpv_node& v = node->u.list->values[i];
        if (v.format == MPV_FORMAT_STRING) tags[node->u.list->keys[i]] = v.u.string;
    }
    return tags;
}

// A map node's entry, or nullptr.
const mpv_node* entryOf(const mpv_node& map, const char* key) {
    // A linear search by key; the first matching key wins if a key appears twice.
    if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
    return nullptr;
}

std::string textOf(const mpv_node& map, const char* key) {
    const mpv_node* v = entryOf(map, key);
    // A missing key and a key of another format both give the empty string, so callers cannot tell
    // the two apart.
    return v && v->format == MPV_FORMAT_STRING ? v->u.string : "";
}

bool flagOf(const mpv_node& map, const char* key) {
    const mpv_node* v = entryOf(map, key);
    // Only a present flag set to true counts; a missing or non-flag entry reads as false.
    return v && v->format == MPV_FORMAT_FLAG && v->u.flag;
}

// The sound and subtitle tracks in libmpv's track-list.
std::vector<MediaTrack> tracksOf(const mpv_event_property& p) {
    std::vector<MediaTrack> tracks;
    if (p.format != MPV_FORMAT_NODE) return tracks;
    const auto* list = static_cast<const mpv_node*>(p.data);
    if (list->format != MPV_FORMAT_NODE_ARRAY) return tracks;
    for (int i = 0; i < list->u.list->num; ++i) {
        const mpv_node& t = list->u.list->values[i];
        const std::string type = textOf(t, "type");
        const mpv_node* id = entryOf(t, "id");
        // Video tracks and any entry without an integer id are dropped, so the result holds only
        // sound and subtitle tracks that can later be chosen by number.
        if ((type != "audio" && type != "sub") || !id || id->format != MPV_FORMAT_INT64) continue;
        tracks.push_back({type == "audio" ? MediaTrack::Kind::Sound : MediaTrack::Kind::Subtitle, id->u.int64,
                          textOf(t, "lang"), textOf(t, "title"), flagOf(t, "selected"), flagOf(t, "default"),
                          flagOf(t, "forced")});
    }
    return tracks;
}

// A flag's new value: only a change that carries one counts.
template <void (MpvMirror::*reported)(bool)>
void flagChanged(MpvMirror& mirror, const mpv_event_property& p) {
    // A change with another format, for example MPV_FORMAT_NONE when the property is unavailable,
    // is ignored and leaves the mirror's value as it was.
    if (p.format == MPV_FORMAT_FLAG) (mirror.*reported)(*static_cast<const int*>(p.data) != 0);
}

// A property the engine observes, and what the mirror is told when it changes.
struct Watched {
    const char* name;
    mpv_format format;
    // Called from handle with the change event's property; the function decides itself whether the
    // carried format is usable.
    void (*changed)(MpvMirror& mirror, const mpv_event_property& p);
};

// The order of this table is part of the protocol: the constructor observes entry i under
// FirstWatched + i, and handle looks the same index up again.
const Watched kWatched[] = {
    {"pause", MPV_FORMAT_FLAG, flagChanged<&MpvMirror::pauseReported>},
    {"paused-for-cache", MPV_FORMAT_FLAG, flagChanged<&MpvMirror::bufferingReported>},
    {"volume", MPV_FORMAT_DOUBLE,
     [](MpvMirror& mirror, const mpv_event_property& p) {
         // Adding 0.5 and truncating rounds to the nearest whole step for non-negative levels:
         // 49.6 becomes 50.1 and then 50, while 49.4 becomes 49.
         if (p.format == MPV_FORMAT_DOUBLE)
             mirror.volumeReported(static_cast<int>(*static_cast<const double*>(p.data) + 0.5));
     }},
    {"mute", MPV_FORMAT_FLAG, flagChanged<&MpvMirror::muteReported>},
    {"metadata", MPV_FORMAT_NODE,
     [](MpvMirror& mirror, const mpv_event_property& p) { mirror.tagsReported(tagsOf(p)); }},
    // The chosen video track's number; none (no number) for sound alone.
    {"vid", MPV_FORMAT_INT64,
     [](MpvMirror& mirror, const mpv_event_property& p) { mirror.videoReported(p.format == MPV_FORMAT_INT64); }},
    {"track-list", MPV_FORMAT_NODE,
     [](MpvMirror& mirror, const mpv_event_property& p) { mirror.tracksReported(tracksOf(p)); }},
};

// Maps libmpv's reasons onto the mirror's four; a stop and a quit both count as Stop.
EndReason endReasonOf(mpv_end_file_reason reason) {
    switch (reason) {
    case MPV_END_FILE_REASON_EOF:
        return EndReason::Eof;
    case MPV_END_FILE_REASON_ERROR:
        return EndReason::Error;
    case MPV_END_FILE_REASON_REDIRECT:
        return EndReason::Redirect;
    case MPV_END_FILE_REASON_STOP:
    case MPV_END_FILE_REASON_QUIT:
        break;
    }
    // Any reason not listed above also ends up as Stop.
    return EndReason::Stop;
}

}  // namespace

// Delegates with the languages derived from the system locale's UI language list, so the sound
// track start choice follows the desktop's language.
MpvMediaPlayer::MpvMediaPlayer(VideoFrame& frame, ReconnectPolicy policy)
    : MpvMediaPlayer(frame, std::move(policy), preferredLanguages(QLocale::system().uiLanguages())) {}

MpvMediaPlayer::MpvMediaPlayer(VideoFrame& frame, ReconnectPolicy policy, const std::vector<std::string>& languages)
    : mpv_(mpv_create()), mirror_(*this, std::move(policy), languages), frame_(&frame) {
    // A null handle means libmpv could not be created at all, so nothing needs cleaning up before
    // throwing.
    if (!mpv_) throw std::runtime_error("libmpv could not be opened or created (is LC_NUMERIC \"C\"?)");
    try {
        // Options are applied before mpv_initialize, as libmpv requires for options that take
        // effect at start.
        configure(mpv_, languages);
        if (mpv_initialize(mpv_) < 0) throw std::runtime_error("libmpv could not start");
    } catch (...) {
        // A constructor that throws does not run the destructor, so the handle created above is
        // destroyed here before the exception goes on.
        mpv_terminate_destroy(mpv_);
        throw;
    }
    // Property observation needs an initialized core, so it comes after mpv_initialize; each
    // observation's userdata is its table index offset by FirstWatched.
    for (uint64_t i = 0; i < std::size(kWatched); ++i)
        mpv_observe_property(mpv_, FirstWatched + i, kWatched[i].name, kWatched[i].format);
    // Single-shot: the mirror decides through setTimer whether and when the timer runs again.
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        mirror_.timerFired();
        // The timer's consequences, such as a failed open or a retry, are shown at once rather
        // than waiting for a libmpv event.
        publish();
    });
    mpv_set_wakeup_callback(
        mpv_,
        [](void* self) {
            // The wakeup callback may run on a libmpv thread, so it does no work there: a queued
            // call runs drain later on the player's own thread.
            QMetaObject::invokeMethod(static_cast<MpvMediaPlayer*>(self),
                                      &MpvMediaPlayer::drain, Qt::QueuedConnection);
        },
        this);
    // Hands the core to the frame; the destructor takes it back before the core is destroyed.
    frame.setEngine(mpv_);
}

MpvMediaPlayer::~MpvMediaPlayer() {
    // frame_ is a QPointer, so it is null here when the frame was destroyed first and there is
    // nothing to detach.
    if (frame_) frame_->setEngine(nullptr);  // its render context must go before the core
    mpv_terminate_destroy(mpv_);
}

QWidget* MpvMediaPlayer::video() const { return frame_; }

void MpvMediaPlayer::setUrl(const std::string& url) {
    mirror_.setUrl(url);
    publish();
}

void MpvMediaPlayer::play() {
    mirror_.play();
    publish();
}

void MpvMediaPlayer::pause() {
    mirror_.pause();
    publish();
}

void MpvMediaPlayer::stop() {
    mirror_.stop();
    publish();
}

// No publish: volume and mute do not change the play state or the scene.
void MpvMediaPlayer::setVolume(int volume) { mirror_.setVolume(volume); }

void MpvMediaPlayer::setMute(int value) { mirror_.setMute(value != 0); }

bool MpvMediaPlayer::setFullScreen(bool on) {
    const int state = playState();
    // Turning full screen on needs something playing, paused or buffering; turning it off is
    // always allowed while the frame exists.
    if (!frame_ || (on && state != Playing && state != Paused && state != Buffering)) return false;
    frame_->setFullScreen(on);
    return true;
}

// The engine never shows controls or a menu of its own: the skin is the only
// user interface. The mode still keeps the picture out of where the control's
// own row of controls would be.
void MpvMediaPlayer::setUiMode(const std::string& mode) {
    if (frame_) frame_->setUiMode(uiModeNamed(mode));
}

void MpvMediaPlayer::setSkinCoversFrom(int windowRow) {
    if (frame_) frame_->setSkinCoversFrom(windowRow);
}

void MpvMediaPlayer::setEnableContextMenu(bool) {}

void MpvMediaPlayer::setStretchToFit(bool stretch) {
    // Stretched: scaled to the area with its aspect kept; else at its own size
    // unless that is too big for the area.
    const char* unscaled = stretch ? "no" : "downscale-big";
    // Sent under Other, whose reply handle ignores, so this write takes part in none of the
    // mirror's fences.
    mpv_set_property_async(mpv_, Other, "video-unscaled", MPV_FORMAT_STRING, &unscaled);
}

void MpvMediaPlayer::chooseTrack(MediaTrack::Kind kind, std::optional<int64_t> id) { mirror_.chooseTrack(kind, id); }
void MpvMediaPlayer::setNotice(const std::string& text) {
    notice_ = text;
    publish();
}

void MpvMediaPlayer::loadFile(const std::string& url) {
    if (frame_) frame_->view()->openVideoWindow();
    const char* args[] = {"loadfile", url.c_str(), "replace", nullptr};
    // "replace" makes libmpv drop whatever is open for this address; the reply arrives as a
    // command reply tagged Transport, which lifts the mirror's transport fence.
    mpv_command_async(mpv_, Transport, args);
}

void MpvMediaPlayer::stopFile() {
    const char* args[] = {"stop", nullptr};
    mpv_command_async(mpv_, Transport, args);
}

void MpvMediaPlayer::writePause(bool paused) {
    int flag = paused;
    // libmpv copies the value before the asynchronous call returns, so a local variable is enough;
    // the reply tagged PauseWrite lowers the pause fence.
    mpv_set_property_async(mpv_, PauseWrite, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaPlayer::writeVolume(int volume) {
    double level = volume;
    mpv_set_property_async(mpv_, VolumeWrite, "volume", MPV_FORMAT_DOUBLE, &level);
}

void MpvMediaPlayer::writeMute(bool muted) {
    int flag = muted;
    mpv_set_property_async(mpv_, MuteWrite, "mute", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaPlayer::writeTrack(MediaTrack::Kind kind, std::optional<int64_t> id) {
    const bool sound = kind == MediaTrack::Kind::Sound;
    const char* property = sound ? "aid" : "sid";
    const uint64_t tag = sound ? SoundWrite : SubtitleWrite;
    if (id) {
        int64_t number = *id;
        // A known track is chosen by its integer id under its kind's own tag, so sound and
        // subtitle writes are fenced separately.
        mpv_set_property_async(mpv_, tag, property, MPV_FORMAT_INT64, &number);
    } else {
        const char* none = "no";
        // The string "no" deselects the track, which is how subtitles are turned off.
        mpv_set_property_async(mpv_, tag, property, MPV_FORMAT_STRING, &none);
    }
}

void MpvMediaPlayer::setTimer(std::chrono::milliseconds after) { timer_.start(after); }

void MpvMediaPlayer::cancelTimer() { timer_.stop(); }

void MpvMediaPlayer::drain() {
    for (;;) {
        // A zero timeout makes mpv_wait_event return at once, with MPV_EVENT_NONE when the queue
        // is empty, so the loop never blocks the UI thread.
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        handle(*event);
        // Publishing after each event rather than once at the end lets every intermediate play
        // state reach playStateChange in order.
        publish();
    }
}

void MpvMediaPlayer::handle(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        // Only Transport replies matter; replies to other commands are dropped.
        if (event.reply_userdata == Transport) mirror_.transportDone();
        return;
    case MPV_EVENT_SET_PROPERTY_REPLY:
        // Each reply lowers its fence whether the write succeeded or not, so a failed write cannot
        // hold back that property's reports for good.
        if (event.reply_userdata == PauseWrite) mirror_.propertyWriteDone(MpvProperty::Pause);
        if (event.reply_userdata == VolumeWrite) mirror_.propertyWriteDone(MpvProperty::Volume);
        if (event.reply_userdata == MuteWrite) mirror_.propertyWriteDone(MpvProperty::Mute);
        if (event.reply_userdata == SoundWrite) mirror_.propertyWriteDone(MpvProperty::SoundTrack);
        if (event.reply_userdata == SubtitleWrite) mirror_.propertyWriteDone(MpvProperty::SubtitleTrack);
        return;
    case MPV_EVENT_START_FILE:
        // The entry id lets the mirror tell the file it asked for apart from files of an earlier
        // request.
        mirror_.fileStarted(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id);
        return;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        mirror_.fileEnded(end->playlist_entry_id, endReasonOf(end->reason));
        return;
    }
    case MPV_EVENT_FILE_LOADED:
        // What tells a recording from a live stream: its size (none for a live
        // connection) and its container. Read now rather than observed: two
        // streams of one kind in a row would report no change.
        mpv_get_property_async(mpv_, SizeRead, "file-size", MPV_FORMAT_INT64);
        // Both answers come back as get-property replies tagged SizeRead and FormatRead below.
        mpv_get_property_async(mpv_, FormatRead, "file-format", MPV_FORMAT_STRING);
        return;
    case MPV_EVENT_GET_PROPERTY_REPLY: {
        // A failed read (nothing loaded any more, or no such value) has no data.
        const auto& p = *static_cast<const mpv_event_property*>(event.data);
        // On a failed read the size counts as unknown and the format as empty, which the mirror
        // takes as a live, non-segmented stream.
        const bool read = event.error >= 0;
        if (event.reply_userdata == SizeRead) mirror_.sizeReported(read && p.format == MPV_FORMAT_INT64);
        if (event.reply_userdata == FormatRead)
            mirror_.formatReported(read && p.format == MPV_FORMAT_STRING ? *static_cast<const char* const*>(p.data)
                                                                           : "");
        return;
    }
    case MPV_EVENT_PLAYBACK_RESTART:
        mirror_.playbackRestarted();
        return;
    case MPV_EVENT_PROPERTY_CHANGE: {
        // Unsigned subtraction wraps for tags below FirstWatched, so both checks are needed: for
        // example FirstWatched + 2 gives index 2, the volume row, while Transport gives a huge
        // value and is skipped.
        const uint64_t watched = event.reply_userdata - FirstWatched;
        if (event.reply_userdata >= FirstWatched && watched < std::size(kWatched))
            kWatched[watched].changed(mirror_, *static_cast<const mpv_event_property*>(event.data));
        return;
    }
    default:
        return;
    }
}

void MpvMediaPlayer::publish() {
    for (;;) {
        const int state = playState();
        if (frame_) {
            // The scene is rebuilt on every pass, so the picture follows a state changed by a
            // handler of the signal raised below.
            VideoScene scene = sceneFor(state, mirror_.failed(), mirror_.hasVideo(),
                                        mirror_.stationName().value_or(std::string()));
            scene.notice = notice_;
            frame_->view()->setScene(scene);
        }
        // The loop stops only once the state read after an emit matches the one emitted, since a
        // handler of playStateChange may itself change the state.
        if (state == published_) break;
        published_ = state;
        emit playStateChange(state);
    }
    // hasVideoChange is raised after the play state has settled, and only when the value differs
    // from the last one raised.
    if (mirror_.hasVideo() == publishedVideo_) return;
    publishedVideo_ = mirror_.hasVideo();
    emit hasVideoChange(publishedVideo_);
}

}  // namespace lumeq
