#pragma once
// A stream server that misbehaves on purpose, for tests: on 127.0.0.1 at a port
// the system chooses, from a thread of its own (a busy UI thread never holds
// it up). It serves the files of one folder, each fault at an address of its
// own (see the url functions), and the test can make it drop its live
// connections, die and come back, or lose its HLS segments.
#include <QString>

#include <chrono>
#include <memory>
#include <string>

namespace lumeq::test {

class StreamFaultServer {
public:
    explicit StreamFaultServer(const QString& root);
    ~StreamFaultServer();
    StreamFaultServer(const StreamFaultServer&) = delete;
    StreamFaultServer& operator=(const StreamFaultServer&) = delete;

    // Nothing listens there: the connection is refused.
    std::string refusedUrl() const;
    // Answered with that status and no stream (404, 500).
    std::string statusUrl(int status) const;
    // A 200 with a video content type, then nothing more on the open connection.
    std::string stallingUrl() const;
    // The file's bytes, one a second.
    std::string drippingUrl(const QString& file) const;
    // Endless random bytes, served as MPEG-TS video.
    std::string noiseUrl() const;
    // The file (an MPEG-TS clip of that length) sent as a live stream: in real
    // time after a first two seconds, without a length, until it is done.
    std::string liveUrl(const QString& file, std::chrono::seconds length) const;
    // The file as it is.
    std::string fileUrl(const QString& file) const;
    // The file as it is, where every segment (".ts") answers 404 while
    // setSegmentsMissing(true): for a live HLS written into the folder.
    std::string hlsUrl(const QString& playlist) const;

    // Cuts every live stream in the middle; later requests are answered.
    void dropLiveConnections();
    // Down: the server dies (every connection cut, new ones refused); up: it
    // listens again on its port.
    void setDown(bool down);
    void setSegmentsMissing(bool missing);
    // How many requests came for paths that start with the prefix.
    int requestsFor(const QString& pathPrefix) const;

    struct State;  // the server's own

private:
    std::string url(const QString& path) const;

    std::unique_ptr<State> state_;
    quint16 port_ = 0;
    quint16 refusingPort_ = 0;
};

}  // namespace lumeq::test
