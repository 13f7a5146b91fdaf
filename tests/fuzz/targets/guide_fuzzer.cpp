// The program guide reader on arbitrary bytes, read as XMLTV (through the gzip device when
// they begin like gzip). Whatever the input: no crash, and every programme kept lies in the
// window, ends after it begins, comes in order of its start and has a title fit to show.
#include "guide/xmltv_guide.h"
#include "playlists/playlist_entry.h"
#include "require.h"
#include "stream_rules/media_name.h"

#include <QBuffer>

using lumeq::fuzz::require;
using namespace lumeq::service;

namespace {

// The seeds' programmes fall on 13 December 2026.
constexpr GuideWindow kWindow{1'797'152'400, 1'797'238'800};  // 09:00 UTC to 09:00 the next day

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    GuideLimits limits;
    limits.programmes = 50;
    const ProgramGuide guide = readXmltv(buffer, QStringLiteral("fuzz.xml"), kWindow, limits);
    qsizetype kept = 0;
    for (const std::vector<Programme>& programmes : guide.programmes) {
        require(!programmes.empty(), "a channel kept without programmes");
        for (std::size_t i = 0; i < programmes.size(); ++i) {
            const Programme& p = programmes[i];
            require(p.stop > p.start, "a programme that ends before it begins");
            require(p.stop > kWindow.from && p.start < kWindow.to, "a programme outside the window");
            require(i == 0 || programmes[i - 1].start <= p.start, "programmes out of order");
            require(!p.title.isEmpty() && p.title == shownText(p.title, int(lumeq::kMaxNameLetters)),
                    "a title not fit to show");
        }
        kept += qsizetype(programmes.size());
    }
    // The limit counts programmes in the window; one more per channel may be the one on at its start.
    require(kept <= limits.programmes + guide.programmes.size(), "more programmes than the limit");
    return 0;
}
