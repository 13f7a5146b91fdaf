#pragma once
// ICY ("shoutcast") inline metadata: a player that sends "Icy-MetaData: 1" gets the header
// "icy-metaint: N" and, after every N bytes of the body, one metadata block. Media engines
// show its StreamTitle as the media's title, which is how the channel name reaches the
// player's title line.
#include <QByteArray>
#include <QString>

namespace lumeq::service {

// The block "StreamTitle='title';" in UTF-8: one length byte (in 16-byte units), the text,
// zero padding.
QByteArray icyMetadataBlock(const QString& title);

// Wraps one client's body: a block after every `interval` bytes; the first block carries the
// title and later ones are empty (title unchanged).
class IcyInterleaver {
public:
    IcyInterleaver(qsizetype interval, const QString& title);

    QByteArray wrap(const QByteArray& body);

private:
    qsizetype interval_;
    qsizetype sinceBlock_ = 0;
    QByteArray nextBlock_;
};

}  // namespace lumeq::service
