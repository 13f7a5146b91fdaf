#pragma once
// What the engine tests play: streams made with ffmpeg at test time, served
// over loopback HTTP, made once per test program on first use and stopped when
// the program's tests end. Also what the engine tests share: the bounded waits,
// free ports, a shown libmpv engine and the play-state log.
#include <QImage>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playback/media_player.h"
#include "playback/mpv_media_player.h"
#include "support/loopback_http_server.h"
#include "support/test_streams.h"

namespace lumeq {
class VideoView;
}

namespace lumeq::test {

class EngineWorld {
public:
    // Made on first use; ready() tells whether everything could be made.
    static EngineWorld& get();
    static void tearDown();

    bool ready() const { return ready_; }
    const QString& error() const { return error_; }
    LoopbackHttpServer& server() { return *server_; }
    TestStreams& streams() { return streams_; }

    std::string tsUrl;          // MPEG-TS, 60 s, green, no title: named from its address
    std::string mkvUrl;         // Matroska, 60 s, blue, title tag "Deneme Kanalı"
    std::string shortUrl;       // MPEG-TS, 2 s
    std::string radioUrl;       // AAC sound alone, 60 s, served with the ICY name "Radyo Deneme"
    std::string liveUrl;        // live HLS, ".../kanal1/index.m3u8"
    std::string missingUrl;     // answered 404
    std::string closedPortUrl;  // nothing listens there

private:
    EngineWorld();

    TestStreams streams_;
    std::unique_ptr<LoopbackHttpServer> server_;
    bool ready_ = false;
    QString error_;
};

// Runs the event loop until `done` holds or `timeout` passes; returns `done`.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(20));

// A TCP port on 127.0.0.1 that was free a moment ago.
quint16 freePort();

// What the screen shows where the widget is, read from the X server: the
// video's own window is drawn there, past Qt's composition of the widgets.
QImage shownOnScreen(const QWidget& widget);

// The libmpv engine with its video widget filling a shown window, once the
// widget has the GL context the picture needs.
class ShownPlayer {
public:
    explicit ShownPlayer(ReconnectPolicy policy = {});
    MpvMediaPlayer& operator*() { return *player_; }
    MpvMediaPlayer* operator->() { return player_.get(); }
    VideoView* view() const;
    QImage picture() const;  // what the screen shows of the video widget
    // Waits (bounded) until the engine is in that state.
    bool reaches(int state, std::chrono::milliseconds timeout = std::chrono::seconds(30));

private:
    QWidget host_;
    std::unique_ptr<MpvMediaPlayer> player_;
};

// Every playStateChange of one engine: its argument, the state read inside the
// handler, and whether it came on the UI thread.
class StateLog {
public:
    explicit StateLog(MediaPlayer& engine);
    std::vector<int> states() const;
    bool saw(int state) const;
    void clear() { entries_.clear(); }
    // Each change on the UI thread, with the argument the handler reads back,
    // and never the same state twice in a row after `startState`.
    void expectWellFormed(int startState) const;

private:
    struct Entry {
        int argument;
        int read;
        bool onUiThread;
    };
    QObject context_;
    std::vector<Entry> entries_;
};

}  // namespace lumeq::test
