#include "builtin/icecast_source.h"

#include <QHostAddress>

namespace lumeq::service {

namespace {

// icecast2 restarted, or refused the source for now: ask again after this.
constexpr int retryMs = 500;
// An answer is a few header lines.
constexpr qsizetype answerLimit = 16 * 1024;
// Unsent stream beyond this (about 25 s of sound) means icecast2 stopped reading: rather than keep
// it all, start again with a fresh connection.
constexpr qsizetype unsentLimit = 1024 * 1024;

// A header value from the channel's own texts: no line break may end the header early.
QByteArray headerValue(const QString& text) {
    QByteArray value = text.toUtf8();
    value.replace('\r', ' ').replace('\n', ' ');
    return value;
}

}  // namespace

IcecastSource::IcecastSource(IcecastMount mount, QObject* parent)
    : QObject(parent), mount_(std::move(mount)) {
    retry_.setInterval(retryMs);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &IcecastSource::open);
    connect(&socket_, &QTcpSocket::connected, this, &IcecastSource::sendRequest);
    connect(&socket_, &QTcpSocket::readyRead, this, &IcecastSource::readAnswer);
    connect(&socket_, &QTcpSocket::disconnected, this, &IcecastSource::lost);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &IcecastSource::lost);
}

// The socket's own end, as it goes, must not ask for a retry.
IcecastSource::~IcecastSource() {
    socket_.disconnect(this);
}

void IcecastSource::open() {
    taken_ = false;
    answer_.clear();
    pending_.clear();
    socket_.abort();
    retry_.stop();  // after abort(): an open connection's end would ask for a retry
    socket_.connectToHost(QHostAddress::LocalHost, mount_.port);
}

void IcecastSource::feed(const QByteArray& mp3) {
    if (!taken_) return;
    pending_ += mp3;
    sendBlocks();
}

void IcecastSource::sendRequest() {
    const QByteArray credentials = (QStringLiteral("source:") + mount_.sourcePassword).toUtf8().toBase64();
    socket_.write("PUT " + mount_.path.toLatin1() + " HTTP/1.1\r\n"
                  "Host: 127.0.0.1:" + QByteArray::number(mount_.port) + "\r\n"
                  "Authorization: Basic " + credentials + "\r\n"
                  "Content-Type: audio/mpeg\r\n"
                  "Ice-Public: 0\r\n"
                  "Ice-Name: " + headerValue(mount_.name) + "\r\n"
                  "Ice-Description: " + headerValue(mount_.description) + "\r\n\r\n");
}

// icecast2 answers a source once, before it reads any of the stream.
void IcecastSource::readAnswer() {
    if (taken_) {
        socket_.readAll();
        return;
    }
    answer_ += socket_.readAll();
    if (!answer_.contains("\r\n\r\n") && answer_.size() < answerLimit) return;
    if (!answer_.startsWith("HTTP/1.0 200") && !answer_.startsWith("HTTP/1.1 200")) {
        socket_.abort();
        lost();
        return;
    }
    taken_ = true;
    emit opened();
}

void IcecastSource::sendBlocks() {
    const qsizetype whole = pending_.size() - pending_.size() % kBlockBytes;
    if (whole == 0) return;
    if (socket_.bytesToWrite() > unsentLimit) {
        socket_.abort();
        lost();
        return;
    }
    socket_.write(pending_.first(whole));
    pending_.remove(0, whole);
}

void IcecastSource::lost() {
    taken_ = false;
    if (!retry_.isActive()) retry_.start();
}

}  // namespace lumeq::service
