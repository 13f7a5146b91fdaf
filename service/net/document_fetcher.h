#pragma once
// Whole documents from the web (playlists, guides, logos), fetched by the service in the
// background with a time-out and a size cap, straight into a file so that a large guide is
// never held in memory. They go only where the address they stand for allows (see
// checked_network.h).
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace lumeq::service {

class CheckedNetwork;

class DocumentFetcher : public QObject {
    Q_OBJECT
public:
    struct Result {
        QString problem;          // one short Turkish phrase; empty when the file holds the document
        QByteArray contentType;   // as the server named it, lower case, without parameters
        int httpStatus = 0;       // the answer's status; 0 when none came
    };
    using Done = std::function<void(const Result&)>;
    using BytesDone = std::function<void(const Result&, const QByteArray& document)>;
    class Sink;

    // stallMs: a transfer that brings nothing for that long is given up.
    explicit DocumentFetcher(CheckedNetwork& network, int stallMs = 30000, QObject* parent = nullptr);
    // Fetches still under way end without calling their done.
    ~DocumentFetcher() override;

    // Fetches an http or https address into the file, going only to the ranges of anchor's
    // addresses besides public ones: the address itself for what the user or a playlist named
    // as a document, the channel's stream for its logo. The file is replaced only by a whole
    // document of at most maxBytes; otherwise it stays as it was and the result says why.
    // done is called once, later, from the event loop.
    void fetch(const QString& address, const QString& anchor, const QString& file, qint64 maxBytes, Done done);
    // The same into memory, for a small document that must not be kept on disk; the document
    // is empty unless the result has no problem.
    void fetchBytes(const QString& address, const QString& anchor, qint64 maxBytes, BytesDone done);

private:
    void start(const QString& address, const QString& anchor, std::shared_ptr<Sink> sink, qint64 maxBytes, Done done);

    CheckedNetwork& network_;
    int stallMs_;
};

}  // namespace lumeq::service
