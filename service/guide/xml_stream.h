#pragma once
// XML read as a stream with expat: the text comes from a device in chunks and is parsed as it
// comes, so that a document is never held whole; a handler sees each element begin and end and
// the text between. Expat reads a guide more than twice as fast as QXmlStreamReader, which is
// what lets a 100 MB guide load in a couple of seconds.
#include <QIODevice>

#include <memory>
#include <string_view>

namespace lumeq::service {

// An element's attributes as expat gives them: name, value, name, value, …, null.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // The attribute's value (UTF-8), or an empty text when the element has none of that name.
    std::string_view value(std::string_view name) const;

private:
    const char** pairs_;
};

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // Names and text in UTF-8, whatever the document's encoding.
    virtual void elementBegins(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void elementEnds(std::string_view name) = 0;
    // The text of an element may come in several pieces.
    virtual void text(std::string_view piece) = 0;
};

class XmlStream {
public:
    enum class End {
        Whole,         // the document was read to its end
        Stopped,       // the handler called stop()
        Malformed,     // not well-formed XML, cut off, or a single piece of markup too long
        DeviceFailed,  // the device failed to read
        TooLong,       // more than maxBytes of text
    };

    explicit XmlStream(XmlHandler& handler);
    ~XmlStream();

    // Reads the document from the device, calling the handler, until one of the Ends. The
    // device gives all it has to each read (a file, a buffer, a GzipDevice over one of those):
    // a read of nothing is the document's end.
    End read(QIODevice& device, qint64 maxBytes);
    // From within the handler: no further calls follow.
    void stop();
    // The line being read when the reading ended: where a malformed document breaks.
    qint64 line() const;

private:
    struct Parser;
    XmlHandler& handler_;
    std::unique_ptr<Parser> parser_;
};

}  // namespace lumeq::service
