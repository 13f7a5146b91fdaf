// How the engine's mirror turns the player's requests and libmpv's late,
// asynchronous reports into play states, names and the requests it sends.
// Each case is a script of steps, one word each with its arguments:
//   url <address> | url (empty) | play | pause | stop | volume <n> | mute <0|1>
//   done (a load or stop replied)   wrote <pause|volume|mute> (a write replied)
//   start <entry> | restart | end <entry> <eof|stop|error|redirect>
//   seen <pause|cache|mute|volume|video|size> <value> | seen format <name>
//   tags <key>=<value> | tick (the armed timer fires)
//   tracks <track,...> (libmpv's track list; a track is <a|s><id>:<language>:<flags>,
//   a for sound, s for a subtitle, flags c chosen, d default, f forced)
//   choose <sound|subtitle> <id|none>   wrote <sound|subtitle>
// A stream whose size is never reported is live; "seen size 1" makes it a
// recording.
#include <gtest/gtest.h>

#include <sstream>

#include "playback/mpv_mirror.h"

namespace lumeq {
namespace {

constexpr const char* kStream = "http://127.0.0.1:8470/tv/kanal1/index.m3u8";

// Stands in for libmpv. It records every request the mirror sends, as text in the order sent, and
// keeps the one timer's armed delay instead of running a clock. The tests compare that text with
// the expected strings, and run's tick step fires the timer by hand.
class RequestLog : public MpvRequests {
public:
    void loadFile(const std::string& url) override { add("load " + url); }
    void stopFile() override { add("stop"); }
    void writePause(bool paused) override { add(std::string("pause=") + (paused ? "1" : "0")); }
    void writeVolume(int volume) override { add("volume=" + std::to_string(volume)); }
    void writeMute(bool muted) override { add(std::string("mute=") + (muted ? "1" : "0")); }
    // An empty id is written as "none", the request that turns that kind of track off; for example
    // Subtitle with no id gives "subtitle=none".
    void writeTrack(MediaTrack::Kind kind, std::optional<int64_t> id) override {
        add((kind == MediaTrack::Kind::Sound ? "sound=" : "subtitle=") + (id ? std::to_string(*id) : "none"));
    }
    // A new arming overwrites the earlier delay, so only the latest timer is ever seen, as with
    // the mirror's single timer.
    void setTimer(std::chrono::milliseconds after) override { timer = after; }
    void cancelTimer() override { timer.reset(); }
    std::string text;
    std::optional<std::chrono::milliseconds> timer;  // armed, and for how long

private:
    // The "; " separator goes only between entries: one request reads "stop", and two read
    // "pause=0; load ...", the exact form kOpen and the expected strings use.
    void add(const std::string& request) { text += (text.empty() ? "" : "; ") + request; }
};

// Every word other than eof, error and redirect maps to Stop, including "stop" itself.
EndReason reasonOf(const std::string& word) {
    if (word == "eof") return EndReason::Eof;
    if (word == "error") return EndReason::Error;
    if (word == "redirect") return EndReason::Redirect;
    return EndReason::Stop;
}

// Pause is the fallback, so "wrote pause" and any unknown word both report the pause write's
// reply.
MpvProperty propertyOf(const std::string& word) {
    if (word == "volume") return MpvProperty::Volume;
    if (word == "mute") return MpvProperty::Mute;
    if (word == "sound") return MpvProperty::SoundTrack;
    if (word == "subtitle") return MpvProperty::SubtitleTrack;
    return MpvProperty::Pause;
}

// Parses the script's track list. For example "a2:eng:cd" gives a sound track with id 2 and
// language "eng", marked chosen and default but not forced; "a3::" gives an empty language and no
// flags. The fourth field is always left empty.
std::vector<MediaTrack> tracksOf(const std::string& list) {
    std::vector<MediaTrack> tracks;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        std::istringstream parts(item);
        std::string head, language, flags;
        std::getline(parts, head, ':');
        std::getline(parts, language, ':');
        // With no delimiter, getline takes the rest of the item, so the flags may be empty or hold
        // several letters.
        std::getline(parts, flags);
        // Flag letters may come in any order and combine, as in "cd".
        const auto has = [&](char f) { return flags.find(f) != std::string::npos; };
        tracks.push_back({head[0] == 'a' ? MediaTrack::Kind::Sound : MediaTrack::Kind::Subtitle,
                          std::stoll(head.substr(1)), language, "", has('c'), has('d'), has('f')});
    }
    return tracks;
}

// The chosen tracks as "a<id>" and "s<id>", in the list's order.
std::string chosenOf(const std::vector<MediaTrack>& tracks) {
    // Stays empty when no track is chosen, which is what the stopped case expects.
    std::string text;
    for (const MediaTrack& t : tracks)
        if (t.chosen) text += (text.empty() ? "" : " ") + std::string(t.kind == MediaTrack::Kind::Sound ? "a" : "s") +
                              std::to_string(t.id);
    return text;
}

// Drives the mirror from a script. Steps are split on ';' and read word by word, so the space
// after each "; " is skipped, and missing arguments stay empty: a bare "url" calls setUrl with an
// empty address, which closes. An unknown step fails the case but the rest of the script still
// runs.
void run(MpvMirror& m, RequestLog& requests, const std::string& script) {
    std::istringstream steps(script);
    for (std::string step; std::getline(steps, step, ';');) {
        std::istringstream words(step);
        std::string verb, a, b;
        // At most two arguments are read, and any further words are ignored, so a tag value cannot
        // hold a space.
        words >> verb >> a >> b;
        if (verb == "url") m.setUrl(a);
        else if (verb == "play") m.play();
        else if (verb == "pause") m.pause();
        else if (verb == "stop") m.stop();
        else if (verb == "volume") m.setVolume(std::stoi(a));
        else if (verb == "mute") m.setMute(a == "1");
        else if (verb == "done") m.transportDone();
        else if (verb == "wrote") m.propertyWriteDone(propertyOf(a));
        else if (verb == "start") m.fileStarted(std::stoll(a));
        else if (verb == "restart") m.playbackRestarted();
        else if (verb == "end") m.fileEnded(std::stoll(a), reasonOf(b));
        else if (verb == "seen" && a == "pause") m.pauseReported(b == "1");
        else if (verb == "seen" && a == "cache") m.bufferingReported(b == "1");
        else if (verb == "seen" && a == "mute") m.muteReported(b == "1");
        else if (verb == "seen" && a == "volume") m.volumeReported(std::stoi(b));
        else if (verb == "seen" && a == "video") m.videoReported(b == "1");
        else if (verb == "seen" && a == "size") m.sizeReported(b == "1");
        else if (verb == "seen" && a == "format") m.formatReported(b);
        else if (verb == "tick" && !requests.timer) ADD_FAILURE() << "tick with no timer armed";
        else if (verb == "tick") {
            // The timer is cleared before timerFired, not after, because the mirror may arm it
            // again from inside timerFired. Clearing it afterwards would erase that new arming,
            // and the next tick or the expected timerMs would be wrong.
            requests.timer.reset();
            m.timerFired();
        }
        else if (verb == "tracks") m.tracksReported(tracksOf(a));
        else if (verb == "choose")
            m.chooseTrack(a == "sound" ? MediaTrack::Kind::Sound : MediaTrack::Kind::Subtitle,
                          b == "none" ? std::nullopt : std::optional<int64_t>(std::stoll(b)));
        else if (verb == "tags") m.tagsReported({{a.substr(0, a.find('=')), a.substr(a.find('=') + 1)}});
        else ADD_FAILURE() << "unknown step: " << step;
    }
}

// Opens kStream and lets libmpv answer until it plays, as entry 1.
const std::string kPlaying = std::string("url ") + kStream + "; wrote pause; done; start 1; restart";

// One state case: the script to run, the playState the mirror must end in, and the mediaName it
// must report, which is empty where nothing is named.
struct ScriptCase {
    const char* title;
    std::string script;
    int state;
    std::optional<std::string> name;
};

class MpvMirrorStateTest : public testing::TestWithParam<ScriptCase> {};

// Each case gets a fresh log and mirror, built with the one-argument constructor, so no languages
// or watch times are given.
TEST_P(MpvMirrorStateTest, ReachesTheState) {
    RequestLog requests;
    MpvMirror mirror(requests);
    run(mirror, requests, GetParam().script);
    EXPECT_EQ(mirror.playState(), GetParam().state);
    EXPECT_EQ(mirror.mediaName(), GetParam().name);
}

// The same server as kStream, but a second channel, so the cases expect the name "kanal2" once it
// is opened.
const std::string kOther = "http://127.0.0.1:8470/tv/kanal2/index.m3u8";

INSTANTIATE_TEST_SUITE_P(
    Opening, MpvMirrorStateTest,
    testing::Values(
        ScriptCase{"nothing yet", "", Undefined, std::nullopt},
        ScriptCase{"opening at once", std::string("url ") + kStream, Transitioning, "kanal1"},
        ScriptCase{"file started", std::string("url ") + kStream + "; done; start 1", Transitioning, "kanal1"},
        ScriptCase{"playing", kPlaying, Playing, "kanal1"},
        ScriptCase{"own title", kPlaying + "; tags TITLE=Haber", Playing, "Haber"},
        ScriptCase{"buffering", kPlaying + "; seen cache 1", Buffering, "kanal1"},
        ScriptCase{"buffered", kPlaying + "; seen cache 1; seen cache 0", Playing, "kanal1"},
        ScriptCase{"cannot be opened", std::string("url ") + kStream + "; done; start 1; end 1 error",
                   Ready, std::nullopt},
        ScriptCase{"a recording ended", kPlaying + "; seen size 1; end 1 eof", MediaEnded, "kanal1"},
        ScriptCase{"playlist entries follow", std::string("url ") + kStream +
                   "; done; start 1; end 1 redirect; start 2", Transitioning, "kanal1"},
        ScriptCase{"playlist entry plays", std::string("url ") + kStream +
                   "; done; start 1; end 1 redirect; start 2; restart", Playing, "kanal1"},
        ScriptCase{"a failed entry, then the next plays", std::string("url ") + kStream +
                   "; done; start 1; end 1 redirect; start 2; end 2 error; start 3; restart",
                   Playing, "kanal1"},
        ScriptCase{"refused", "url file:///etc/passwd", Ready, std::nullopt},
        ScriptCase{"refused while playing", kPlaying + "; url lavfi://sine", Ready, std::nullopt}));

// Transport cases. play, pause and stop with nothing opened leave Undefined, and closing before
// anything opened stays Undefined. Once something was open, closing with an empty url gives Ready
// with no name, and a later play stays Ready. A pause asked for while opening is shown as Paused
// once the file runs.
INSTANTIATE_TEST_SUITE_P(
    Transport, MpvMirrorStateTest,
    testing::Values(
        ScriptCase{"paused at once", kPlaying + "; pause", Paused, "kanal1"},
        ScriptCase{"paused while buffering", kPlaying + "; seen cache 1; pause", Paused, "kanal1"},
        ScriptCase{"paused while opening, shown once it runs",
                   std::string("url ") + kStream + "; pause; wrote pause; done; start 1; restart",
                   Paused, "kanal1"},
        ScriptCase{"resumed", kPlaying + "; pause; play", Playing, "kanal1"},
        ScriptCase{"stopped at once", kPlaying + "; stop", Stopped, "kanal1"},
        ScriptCase{"stop after a failure", std::string("url ") + kStream + "; done; start 1; end 1 error; stop",
                   Stopped, std::nullopt},
        ScriptCase{"played again after stop", kPlaying + "; stop; done; end 1 stop; play", Transitioning,
                   "kanal1"},
        ScriptCase{"played again after the end", kPlaying + "; seen size 1; end 1 eof; play", Transitioning,
                   "kanal1"},
        ScriptCase{"closed", kPlaying + "; url", Ready, std::nullopt},
        ScriptCase{"closed before anything opened", "url", Undefined, std::nullopt},
        ScriptCase{"play after closing", kPlaying + "; url; play", Ready, std::nullopt},
        ScriptCase{"play with nothing opened", "play; pause; stop", Undefined, std::nullopt}));

// libmpv's reports that describe a moment before the latest request.
INSTANTIATE_TEST_SUITE_P(
    LateReports, MpvMirrorStateTest,
    testing::Values(
        ScriptCase{"the old file ends after a new url", kPlaying + "; url " + kOther + "; end 1 stop",
                   Transitioning, "kanal2"},
        ScriptCase{"the old file's error after a new url, reply first",
                   kPlaying + "; url " + kOther + "; done; end 1 error", Transitioning, "kanal2"},
        ScriptCase{"a superseded file starts and fails before the last reply",
                   std::string("url ") + kStream + "; url " + kOther + "; done; start 1; end 1 error; done",
                   Transitioning, "kanal2"},
        ScriptCase{"events of a stopped file", std::string("url ") + kStream + "; stop; done; start 1; restart; done",
                   Stopped, "kanal1"},
        ScriptCase{"its end after the stop's reply", kPlaying + "; stop; done; end 1 stop", Stopped, "kanal1"},
        ScriptCase{"pause reported before the resume landed", kPlaying + "; pause; wrote pause; play; seen pause 1",
                   Playing, "kanal1"},
        ScriptCase{"pause reported after the write landed", kPlaying + "; pause; wrote pause; seen pause 1",
                   Paused, "kanal1"},
        ScriptCase{"unpaused by libmpv itself", kPlaying + "; pause; wrote pause; seen pause 0", Playing,
                   "kanal1"},
        ScriptCase{"a restart while opening a new url", kPlaying + "; url " + kOther + "; restart",
                   Transitioning, "kanal2"}));

// station is the stationName the mirror must report at the end, and hasVideo whether it must say
// there is a picture.
struct VideoCase {
    const char* title;
    std::string script;
    bool hasVideo;
    std::optional<std::string> station;
};

class MpvMirrorVideoTest : public testing::TestWithParam<VideoCase> {};

// A fresh mirror per case, checked only for the picture flag and the station name.
TEST_P(MpvMirrorVideoTest, KnowsWhetherWhatIsOpenHasAPicture) {
    RequestLog requests;
    MpvMirror mirror(requests);
    run(mirror, requests, GetParam().script);
    EXPECT_EQ(mirror.hasVideo(), GetParam().hasVideo);
    EXPECT_EQ(mirror.stationName(), GetParam().station);
}

// A sound-only stream. The cases expect its station name "Radyo Deneme", taken from the last path
// segment with %20 read as a space and the ".mp3" gone.
const std::string kRadio = "http://127.0.0.1:8472/Radyo%20Deneme.mp3";
// kPlaying followed by libmpv's report that the stream has video.
const std::string kTvPlaying = kPlaying + "; seen video 1";

// Video cases. A new url clears the picture at once, and a "seen video 1" arriving after the new
// url but before its "done" belongs to the old stream, so it is passed over. A report after the
// reply counts, as in the kOther case that ends with hasVideo true.
INSTANTIATE_TEST_SUITE_P(
    Video, MpvMirrorVideoTest,
    testing::Values(
        VideoCase{"nothing yet", "", false, std::nullopt},
        VideoCase{"a TV stream", kTvPlaying, true, "kanal1"},
        VideoCase{"sound alone", kPlaying + "; seen video 0; tags icy-name=Radyo", false, "Radyo"},
        VideoCase{"a new url forgets the picture at once", kTvPlaying + "; url " + kRadio, false,
                  "Radyo Deneme"},
        VideoCase{"the old stream's report before the reply",
                  kTvPlaying + "; url " + kRadio + "; seen video 1; done; start 2; restart", false,
                  "Radyo Deneme"},
        VideoCase{"the new stream's report after the reply",
                  kPlaying + "; seen video 0; url " + kOther + "; done; start 2; seen video 1", true, "kanal2"},
        VideoCase{"a picture lost while playing", kTvPlaying + "; seen video 0", false, "kanal1"},
        VideoCase{"refused", kTvPlaying + "; url file:///etc/passwd", false, std::nullopt}));

// mute is -1 when the mirror reports muted and 0 otherwise. volume is the expected volume().
struct MuteCase {
    const char* script;
    int mute;
    int volume;
};

class MpvMirrorSettingsTest : public testing::TestWithParam<MuteCase> {};

TEST_P(MpvMirrorSettingsTest, ReadsBackWhatWasWritten) {
    RequestLog requests;
    MpvMirror mirror(requests);
    run(mirror, requests, GetParam().script);
    // Maps the flag to -1 or 0 so it can be compared with MuteCase's int.
    EXPECT_EQ(mirror.muted() ? -1 : 0, GetParam().mute);
    EXPECT_EQ(mirror.volume(), GetParam().volume);
}

// Settings cases. The start values are unmuted at 100. A report that comes before the write's
// reply is passed over ("mute 1; seen mute 0" stays muted). Once the reply has come, the report
// wins ("wrote volume; seen volume 40" gives 40). Requested volumes are clamped: 140 reads back as
// 100 and -20 as 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, MpvMirrorSettingsTest,
    testing::Values(MuteCase{"", 0, 100},
                    MuteCase{"mute 1", -1, 100},
                    MuteCase{"mute 1; seen mute 0", -1, 100},
                    MuteCase{"mute 1; wrote mute; seen mute 1", -1, 100},
                    MuteCase{"mute 1; mute 0; wrote mute; seen mute 1", 0, 100},
                    MuteCase{"mute 1; wrote mute; seen mute 0", 0, 100},
                    MuteCase{"volume 60", 0, 60},
                    MuteCase{"volume 60; seen volume 100", 0, 60},
                    MuteCase{"volume 60; wrote volume; seen volume 40", 0, 40},
                    MuteCase{"volume 140", 0, 100},
                    MuteCase{"volume -20", 0, 0}));

// requests is the full "; "-joined text the log must hold after the script.
struct RequestCase {
    const char* title;
    std::string script;
    std::string requests;
};

class MpvMirrorRequestTest : public testing::TestWithParam<RequestCase> {};

// Checks that the mirror sends nothing redundant: the log must match exactly, with no extra or
// repeated requests.
TEST_P(MpvMirrorRequestTest, SendsOnlyWhatIsNeeded) {
    RequestLog requests;
    MpvMirror mirror(requests);
    run(mirror, requests, GetParam().script);
    EXPECT_EQ(requests.text, GetParam().requests);
}

// Every open sends pause=0 before its load. kPlaying's later steps are only libmpv's reports, so
// after kPlaying the log holds just this.
const std::string kOpen = std::string("pause=0; load ") + kStream;

// Request cases. A second pause, a play while playing, and a stop or pause after a recording ended
// send nothing. A play after stop sends a whole new open, pause=0 then load. The settings go out
// as written, since nothing is open to compare with.
INSTANTIATE_TEST_SUITE_P(
    Requests, MpvMirrorRequestTest,
    testing::Values(
        RequestCase{"open", std::string("url ") + kStream, kOpen},
        RequestCase{"refused, nothing open", "url file:///etc/passwd", ""},
        RequestCase{"refused while playing", kPlaying + "; url /etc/passwd", kOpen + "; stop"},
        RequestCase{"nothing opened yet", "play; pause; stop; url", ""},
        RequestCase{"pause twice", kPlaying + "; pause; pause", kOpen + "; pause=1"},
        RequestCase{"play while playing", kPlaying + "; play", kOpen},
        RequestCase{"resume", kPlaying + "; pause; play", kOpen + "; pause=1; pause=0"},
        RequestCase{"stop then play opens again", kPlaying + "; stop; play", kOpen + "; stop; " + kOpen},
        RequestCase{"stop after the end asks nothing", kPlaying + "; end 1 eof; stop", kOpen},
        RequestCase{"close", kPlaying + "; url", kOpen + "; stop"},
        RequestCase{"pause after the end", kPlaying + "; end 1 eof; pause", kOpen},
        RequestCase{"settings", "volume 60; mute 1; mute 0", "volume=60; mute=1; mute=0"}));

// The tracks of the open file: the start choice on the first list of each file,
// the viewer's choices, and reports that come too early or too late.
const std::vector<std::string> kTurkish{"tr", "tur"};
// A viewer's languages, most wanted first, each in two- and three-letter form. kGerman lists
// Turkish after German, so it falls back to Turkish where no German track exists.
const std::vector<std::string> kEnglish{"en", "eng", "tr", "tur"};
const std::vector<std::string> kGerman{"de", "deu", "ger", "tr", "tur"};
// libmpv started with the English track, the stream's default; a Turkish
// subtitle, neither default nor forced.
const std::string kTwoTongues = "tracks a1:tur:,a2:eng:cd,s1:tur:";

// languages goes to the mirror's constructor. script runs after kPlaying. requests counts only
// what is sent after kPlaying, and chosen is chosenOf the mirror's final track list.
struct TrackCase {
    const char* title;
    std::vector<std::string> languages;
    std::string script;    // after kPlaying
    std::string requests;  // sent after kPlaying
    std::string chosen;    // what tracks() marks at the end
};

class MpvMirrorTrackTest : public testing::TestWithParam<TrackCase> {};

TEST_P(MpvMirrorTrackTest, StartsWithTheViewersLanguageAndFollowsChoices) {
    const TrackCase& c = GetParam();
    RequestLog requests;
    // The second argument is given empty; only the languages matter in these cases.
    MpvMirror mirror(requests, {}, c.languages);
    run(mirror, requests, kPlaying);
    // Clears the open's pause=0 and load, so each expected string holds only the track requests.
    requests.text.clear();
    run(mirror, requests, c.script);
    EXPECT_EQ(requests.text, c.requests);
    EXPECT_EQ(chosenOf(mirror.tracks()), c.chosen);
}

// Track cases. With kTwoTongues libmpv chose a2 (eng). A Turkish viewer gets "sound=1" and a1
// marked chosen, while an English viewer's match is already chosen, so nothing is sent. Language
// tags match whatever their case or region part, so "TUR" and "en-GB" count. A default subtitle is
// turned off, a forced one in the viewer's language is shown, and a track id the stream lacks
// sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Tracks, MpvMirrorTrackTest,
    testing::Values(
        TrackCase{"Turkish viewer: Turkish sound", kTurkish, kTwoTongues, "sound=1", "a1"},
        TrackCase{"English viewer: libmpv's pick stays", kEnglish, kTwoTongues, "", "a2"},
        TrackCase{"German viewer, no German: Turkish", kGerman, kTwoTongues, "sound=1", "a1"},
        TrackCase{"no language found: the stream's default", kGerman, "tracks a1:spa:c,a2:ita:d,a3::",
                  "sound=2", "a2"},
        TrackCase{"tags as streams write them", kEnglish, "tracks a1:TUR:c,a2:en-GB:", "sound=2", "a2"},
        TrackCase{"of two Turkish tracks libmpv's pick stays", kTurkish, "tracks a1:tur:d,a2:tur:c", "", "a2"},
        TrackCase{"sound alone", kTurkish, "tracks a1::c", "", "a1"},
        TrackCase{"a default subtitle is put away", kTurkish, "tracks a1:tur:c,s1:tur:cd", "subtitle=none", "a1"},
        TrackCase{"a forced subtitle shows", kTurkish, "tracks a1:tur:c,s1:tur:,s2:tur:f", "subtitle=2", "a1 s2"},
        TrackCase{"the forced subtitle of the viewer's language", kEnglish,
                  "tracks a1:eng:c,s1:tur:f,s2:eng:f", "subtitle=2", "a1 s2"},
        TrackCase{"a choice", kTurkish, kTwoTongues + "; wrote sound; choose sound 2; choose subtitle 1",
                  "sound=1; sound=2; subtitle=1", "a2 s1"},
        TrackCase{"subtitles off again", kTurkish, kTwoTongues + "; choose subtitle 1; choose subtitle none",
                  "sound=1; subtitle=1; subtitle=none", "a1"},
        TrackCase{"a track the stream lacks", kTurkish, kTwoTongues + "; choose sound 7; choose subtitle 7",
                  "sound=1", "a1"},
        TrackCase{"the start choice comes once a file", kTurkish,
                  kTwoTongues + "; wrote sound; choose sound 2; wrote sound; tracks a1:tur:,a2:eng:c,s1:tur:",
                  "sound=1; sound=2", "a2"},
        TrackCase{"a report from before the choice is passed over", kTurkish,
                  kTwoTongues + "; tracks a1:tur:,a2:eng:c,s1:tur:", "sound=1", "a1"},
        TrackCase{"and one after it counts", kTurkish,
                  kTwoTongues + "; wrote sound; tracks a1:tur:,a2:eng:c,s1:tur:", "sound=1", "a2"},
        TrackCase{"nothing to choose while a new file loads", kTurkish,
                  "url " + kOther + "; tracks a1:tur:,a2:eng:c; choose sound 1",
                  "pause=0; load " + kOther, ""},
        TrackCase{"the next file gets its own start choice", kTurkish,
                  kTwoTongues + "; wrote sound; url " + kOther + "; done; start 2; tracks a1:eng:c,a2:tur:",
                  "sound=1; pause=0; load " + kOther + "; sound=2", "a2"},
        TrackCase{"stopped: no tracks", kTurkish, kTwoTongues + "; stop", "sound=1; stop", ""}));

// How the mirror watches a stream with its one timer: the open's time limit, a
// live stream's stall, and the retries after a drop, with short times so that
// each armed timer tells which watch it is.
const ReconnectPolicy kQuick{std::chrono::milliseconds(900), std::chrono::milliseconds(800),
                             {std::chrono::milliseconds(100), std::chrono::milliseconds(200)}};
// The same times as kQuick, in milliseconds. They are all different, so timerMs tells which watch
// is armed: 900 for an open, 800 for a stall, 100 and 200 for the first and second retry waits.
constexpr int kOpenLimit = 900, kStallLimit = 800, kFirstWait = 100, kSecondWait = 200;

// name defaults to "kanal1", the name of kStream, so only cases that end on another address or
// with no name set it.
struct WatchCase {
    const char* title;
    std::string script;
    int state;
    std::optional<int> timerMs;  // the armed timer, if any
    int loads;                   // loadfile requests in all
    int stops;                   // stop requests in all
    std::optional<std::string> name = "kanal1";
};

class MpvMirrorWatchTest : public testing::TestWithParam<WatchCase> {};

// Counts the occurrences of word by searching again from one past each hit. "load " keeps its
// space so that it counts load requests only.
int count(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

TEST_P(MpvMirrorWatchTest, WatchesAndRetries) {
    const WatchCase& c = GetParam();
    RequestLog requests;
    MpvMirror mirror(requests, kQuick);
    run(mirror, requests, c.script);
    EXPECT_EQ(mirror.playState(), c.state);
    // The armed delay as whole milliseconds, or empty when no timer is armed, to compare with
    // timerMs.
    EXPECT_EQ(requests.timer ? std::optional<int>(int(requests.timer->count())) : std::nullopt, c.timerMs);
    EXPECT_EQ(count(requests.text, "load "), c.loads) << requests.text;
    EXPECT_EQ(count(requests.text, "stop"), c.stops) << requests.text;
    EXPECT_EQ(mirror.mediaName(), c.name);
}

// Builds the case's test name from its title, keeping only letters and digits, so "an open has its
// time limit" becomes "anopenhasitstimelimit". Titles within a suite must therefore differ in more
// than spaces and punctuation.
std::string watchCaseName(const testing::TestParamInfo<WatchCase>& info) {
    std::string name;
    for (const char c : std::string(info.param.title))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

// kPlaying with its size never reported is a live stream; it drops as entry 1.
const std::string kDropped = kPlaying + "; end 1 eof";
// The first retry opens and plays as entry 2.
const std::string kBack = kDropped + "; tick; wrote pause; done; start 2; restart";
// The same address as kOther, used by the watch cases.
const std::string kOtherUrl = "http://127.0.0.1:8470/tv/kanal2/index.m3u8";

// Opening watches. An open arms the 900 ms limit. Tracing "nothing playable in time": url, done
// and start 1 leave the limit armed, then the tick makes the mirror send stop and give up. It ends
// Ready with no timer, one load, one stop and no name, and a failed open is not retried. A new
// address while opening re-arms the full 900 ms.
INSTANTIATE_TEST_SUITE_P(
    Opening, MpvMirrorWatchTest,
    testing::Values(
        WatchCase{"an open has its time limit", std::string("url ") + kStream, Transitioning, kOpenLimit, 1, 0},
        WatchCase{"the limit ends once it plays", kPlaying, Playing, std::nullopt, 1, 0},
        WatchCase{"nothing playable in time: failed, not retried",
                  std::string("url ") + kStream + "; done; start 1; tick", Ready, std::nullopt, 1, 1,
                  std::nullopt},
        WatchCase{"the late end of the given-up open changes nothing",
                  std::string("url ") + kStream + "; done; start 1; tick; end 1 stop; done", Ready,
                  std::nullopt, 1, 1, std::nullopt},
        WatchCase{"cannot be opened: failed, not retried",
                  std::string("url ") + kStream + "; done; start 1; end 1 error", Ready, std::nullopt, 1, 0,
                  std::nullopt},
        WatchCase{"a new address while opening gets the whole time again",
                  std::string("url ") + kStream + "; done; url " + kOtherUrl, Transitioning, kOpenLimit, 2, 0,
                  "kanal2"},
        WatchCase{"refused: nothing to watch", "url file:///etc/passwd", Ready, std::nullopt, 0, 0,
                  std::nullopt}),
    watchCaseName);

// Drops. A live stream that ends, or errors after it has played, waits 100 ms and then reopens
// under the 900 ms limit. Tracing "the tries run out": the first wait's tick loads again, entry 2
// errors and the 200 ms wait is armed, its tick loads entry 3, and entry 3 errors. kQuick has only
// two waits, so the stream has failed: Ready, three loads, no timer.
INSTANTIATE_TEST_SUITE_P(
    Drops, MpvMirrorWatchTest,
    testing::Values(
        WatchCase{"a live stream that ends has dropped: first wait", kDropped, Reconnecting, kFirstWait, 1, 0},
        WatchCase{"an error after it played is a drop too", kPlaying + "; end 1 error", Reconnecting, kFirstWait,
                  1, 0},
        WatchCase{"a segment playlist is live whatever its size",
                  kPlaying + "; seen size 1; seen format hls; end 1 eof", Reconnecting, kFirstWait, 1, 0},
        WatchCase{"a recording that ends has ended", kPlaying + "; seen size 1; end 1 eof", MediaEnded,
                  std::nullopt, 1, 0},
        WatchCase{"the old file's size after a new address is passed over",
                  kPlaying + "; seen size 1; url " + kOtherUrl + "; done; seen size 1; start 2; restart; end 2 eof",
                  Reconnecting, kFirstWait, 2, 0, "kanal2"},
        WatchCase{"after the wait it reopens, still reconnecting", kDropped + "; tick", Reconnecting, kOpenLimit,
                  2, 0},
        WatchCase{"and plays again", kBack, Playing, std::nullopt, 2, 0},
        WatchCase{"the name stays while it reconnects", kPlaying + "; tags title=Haber; end 1 eof; tick",
                  Reconnecting, kOpenLimit, 2, 0, "Haber"},
        WatchCase{"a failed try waits longer", kDropped + "; tick; done; start 2; end 2 error", Reconnecting,
                  kSecondWait, 2, 0},
        WatchCase{"a try that gives nothing in time is let go", kDropped + "; tick; done; start 2; tick",
                  Reconnecting, kSecondWait, 2, 1},
        WatchCase{"its late end is passed over", kDropped + "; tick; done; start 2; tick; end 2 stop; done",
                  Reconnecting, kSecondWait, 2, 1},
        WatchCase{"the tries run out: failed",
                  kDropped + "; tick; done; start 2; end 2 error; tick; done; start 3; end 3 error", Ready,
                  std::nullopt, 3, 0, std::nullopt},
        WatchCase{"a stream that plays again has all its tries for the next drop", kBack + "; end 2 eof",
                  Reconnecting, kFirstWait, 2, 0},
        WatchCase{"the next address after a failure opens afresh",
                  kDropped + "; tick; done; start 2; end 2 error; tick; done; start 3; end 3 error; url " +
                      kOtherUrl,
                  Transitioning, kOpenLimit, 4, 0, "kanal2"}),
    watchCaseName);

// Stalls. A live stream that starts buffering arms the 800 ms stall limit, and clearing the
// buffering disarms it. If the limit ticks first, stop is sent and the first 100 ms retry wait is
// armed. Pausing disarms the watch and resuming re-arms it. A recording, given a size by "seen
// size 1", arms nothing while it buffers.
INSTANTIATE_TEST_SUITE_P(
    Stalls, MpvMirrorWatchTest,
    testing::Values(
        WatchCase{"a live stream buffering is watched", kPlaying + "; seen cache 1", Buffering, kStallLimit, 1, 0},
        WatchCase{"buffered in time: the watch ends", kPlaying + "; seen cache 1; seen cache 0", Playing,
                  std::nullopt, 1, 0},
        WatchCase{"buffering too long: let go and reconnected", kPlaying + "; seen cache 1; tick", Reconnecting,
                  kFirstWait, 1, 1},
        WatchCase{"then reopened", kPlaying + "; seen cache 1; tick; done; tick", Reconnecting, kOpenLimit, 2, 1},
        WatchCase{"paused while buffering is no stall", kPlaying + "; seen cache 1; pause", Paused, std::nullopt,
                  1, 0},
        WatchCase{"resumed still buffering: watched again", kPlaying + "; seen cache 1; pause; play", Buffering,
                  kStallLimit, 1, 0},
        WatchCase{"a recording may buffer as long as it takes", kPlaying + "; seen size 1; seen cache 1",
                  Buffering, std::nullopt, 1, 0}),
    watchCaseName);

// Cancels. stop, a new address or closing ends the retries. A play during the wait reopens at once
// and arms the open limit, while a pause during the wait leaves the 100 ms wait armed.
INSTANTIATE_TEST_SUITE_P(
    Cancels, MpvMirrorWatchTest,
    testing::Values(
        WatchCase{"stop ends the retries", kDropped + "; stop", Stopped, std::nullopt, 1, 0},
        WatchCase{"stop while a try opens", kDropped + "; tick; stop", Stopped, std::nullopt, 2, 1},
        WatchCase{"play after stop opens afresh", kDropped + "; stop; play", Transitioning, kOpenLimit, 2, 0},
        WatchCase{"a new address ends the retries", kDropped + "; url " + kOtherUrl, Transitioning, kOpenLimit, 2,
                  0, "kanal2"},
        WatchCase{"closing ends the retries", kDropped + "; url", Ready, std::nullopt, 1, 0, std::nullopt},
        WatchCase{"play during the wait tries at once", kDropped + "; play", Reconnecting, kOpenLimit, 2, 0},
        WatchCase{"pause during the wait changes nothing", kDropped + "; pause", Reconnecting, kFirstWait, 1, 0}),
    watchCaseName);

}  // namespace
}  // namespace lumeq
