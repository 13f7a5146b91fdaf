#include "guide/xml_stream.h"

#include <QStringDecoder>

#include <expat.h>

#include <algorithm>

namespace lumeq::service {

namespace {

constexpr int kChunk = 256 * 1024;
// Expat keeps markup that has not ended in its buffer: a tag or a comment longer than this is
// no guide's, and ends the reading before it takes the memory.
constexpr qint64 kMaxPendingBytes = 16 * 1024 * 1024;

// Guides declare single-byte code pages (ISO-8859-9, windows-1254) that expat does not know:
// each byte is decoded on its own by Qt. Refused when a byte does not give one character, or
// an ASCII byte not itself, as expat needs.
int XMLCALL singleByteEncoding(void*, const XML_Char* name, XML_Encoding* info) {
    QStringDecoder decoder(name);
    if (!decoder.isValid()) return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&c, 1));
        decoder.resetState();
        if (decoded.size() != 1 || (byte < 0x80 && decoded[0].unicode() != byte)) return XML_STATUS_ERROR;
        info->map[byte] = decoded[0] == QChar::ReplacementCharacter ? -1 : decoded[0].unicode();
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

}  // namespace

std::string_view XmlAttributes::value(std::string_view name) const {
    for (const char** pair = pairs_; *pair; pair += 2)
        if (name == pair[0]) return pair[1];
    return {};
}

struct XmlStream::Parser {
    XML_Parser expat = XML_ParserCreate(nullptr);
    bool stopped = false;
    qint64 lastEventByte = 0;  // where the last element or text began
    ~Parser() { XML_ParserFree(expat); }
};

XmlStream::XmlStream(XmlHandler& handler) : handler_(handler), parser_(std::make_unique<Parser>()) {
    XML_Parser expat = parser_->expat;
    XML_SetUserData(expat, this);
    XML_SetUnknownEncodingHandler(expat, singleByteEncoding, nullptr);
    XML_SetElementHandler(
        expat,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto* stream = static_cast<XmlStream*>(data);
            if (stream->parser_->stopped) return;
            stream->parser_->lastEventByte = XML_GetCurrentByteIndex(stream->parser_->expat);
            stream->handler_.elementBegins(name, XmlAttributes(attributes));
        },
        [](void* data, const XML_Char* name) {
            auto* stream = static_cast<XmlStream*>(data);
            if (stream->parser_->stopped) return;
            stream->parser_->lastEventByte = XML_GetCurrentByteIndex(stream->parser_->expat);
            stream->handler_.elementEnds(name);
        });
    XML_SetCharacterDataHandler(expat, [](void* data, const XML_Char* text, int length) {
        auto* stream = static_cast<XmlStream*>(data);
        if (stream->parser_->stopped) return;
        stream->parser_->lastEventByte = XML_GetCurrentByteIndex(stream->parser_->expat);
        stream->handler_.text(std::string_view(text, static_cast<std::size_t>(length)));
    });
}

XmlStream::~XmlStream() = default;

void XmlStream::stop() {
    parser_->stopped = true;
    XML_StopParser(parser_->expat, XML_FALSE);
}

qint64 XmlStream::line() const {
    return static_cast<qint64>(XML_GetCurrentLineNumber(parser_->expat));
}

XmlStream::End XmlStream::read(QIODevice& device, qint64 maxBytes) {
    XML_Parser expat = parser_->expat;
    for (qint64 fed = 0;;) {
        // Once maxBytes are in, one more byte only tells whether the document goes on.
        const qint64 room = maxBytes - fed;
        const int want = static_cast<int>(std::clamp<qint64>(room, 1, kChunk));
        void* buffer = XML_GetBuffer(expat, want);
        if (!buffer) return End::Malformed;  // out of memory for expat's buffer
        const qint64 got = device.read(static_cast<char*>(buffer), want);
        if (got < 0) return End::DeviceFailed;
        if (room <= 0 && got > 0) return End::TooLong;
        fed += got;
        const bool last = got == 0;
        if (XML_ParseBuffer(expat, static_cast<int>(got), last) != XML_STATUS_OK)
            return parser_->stopped ? End::Stopped : End::Malformed;
        if (last) return End::Whole;
        if (fed - parser_->lastEventByte > kMaxPendingBytes) return End::Malformed;
    }
}

}  // namespace lumeq::service
