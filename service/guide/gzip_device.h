#pragma once
// Guides are often served as .xml.gz: a read-only device that inflates another as it is read,
// so that a guide is never held whole, packed or unpacked.
#include <QByteArray>
#include <QIODevice>

#include <memory>

namespace lumeq::service {

class GzipDevice : public QIODevice {
public:
    // packed: open for reading, outliving this device. The device comes open for reading.
    // Members that follow each other (as `cat a.gz b.gz` makes) read as one text. A read fails
    // (-1) when the packed data is damaged or ends before its last member does; errorString()
    // then says so.
    explicit GzipDevice(QIODevice& packed);
    ~GzipDevice() override;

    bool isSequential() const override { return true; }

    // True when the device's next bytes begin like gzip (read nothing).
    static bool looksPacked(QIODevice& device);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    qint64 fail(const QString& why);

    struct Stream;
    QIODevice& packed_;
    std::unique_ptr<Stream> stream_;
    QByteArray input_;
    bool ended_ = false;  // the last member is whole and nothing follows it
};

}  // namespace lumeq::service
