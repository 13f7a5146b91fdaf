#include "playback/marquee.h"

#include <QString>
#include <QStringDecoder>

#include <algorithm>

namespace lumeq {

namespace {
constexpr std::size_t kWindow = 32;
constexpr std::size_t kPadding = 33;

// Letter by letter: QString::fromStdU32String would take a leading U+FEFF for a byte
// order mark and drop it, so a window starting there would lose a letter.
void appendLetters(QString& to, std::u32string_view text) {
    for (const char32_t letter : text) to.append(QChar::fromUcs4(letter));
}

QString show(std::u32string_view text) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(text.size()));
    appendLetters(shown, text);
    return shown;
}
}  // namespace

const std::u32string Marquee::kBanner = U".......Lumeq.Live.Tv.......";

const QString& Marquee::banner() {
    // Made once and shared by every tick that shows it: an idle tick allocates nothing for it.
    static const QString shown = show(kBanner);
    return shown;
}

std::u32string decodeUtf8(const std::string& utf8) {
    // Invalid sequences become U+FFFD rather than vanishing or splitting letters, a
    // cut sequence at the end too (the decoder waits for no more bytes). A leading
    // byte order mark is a letter of the name like any other, not a header to drop.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString name = decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return name.toStdU32String();
}

Marquee::Marquee(Module1& m, LabelControl& label, const MediaPlayer& media)
    : m_(m), label_(label), media_(media) {}

void Marquee::scroll() {
    // One character on; past the end of the name and its padding, back to the start.
    const std::size_t titleLength = m_.last_title ? m_.last_title->size() : 0;
    if (num(m_.marquee_pos) > static_cast<double>(titleLength + kWindow)) m_.marquee_pos = 1;
    m_.marquee_pos = static_cast<int>(num(m_.marquee_pos)) + 1;
    // The 32 characters from marquee_pos (1-based), fewer near the end.
    const std::u32string_view current = m_.marquee_text ? std::u32string_view(*m_.marquee_text) : std::u32string_view();
    const std::size_t start = static_cast<std::size_t>(*m_.marquee_pos - 1);
    if (start >= current.size()) {
        label_.setText(QString());
        return;
    }
    // Written into the same buffer every tick: once the banner has replaced it on
    // the title line, no one else holds it, and an idle tick allocates nothing.
    // While the title line still shows it, a new one (a copy would be thrown away).
    if (window_.isDetached()) {
        window_.resize(0);
    } else {
        window_ = QString();
        window_.reserve(static_cast<qsizetype>(2 * kWindow));  // UTF-16: up to two units a letter
    }
    appendLetters(window_, current.substr(start, kWindow));
    label_.setText(window_);
}

void Marquee::checkName() {
    // A new name is padded and shown whole once, then scrolls. A name that cannot be read counts as a new one; the steps needing it are passed over.
    const std::optional<std::string> raw = media_.currentMediaName();
    const std::optional<std::u32string> name = raw ? std::optional(decodeUtf8(*raw)) : std::nullopt;
    const std::u32string_view lastTitle = m_.last_title ? std::u32string_view(*m_.last_title) : std::u32string_view();
    const bool newName = !name || *name != lastTitle;
    if (newName && name) {
        m_.last_title = *name;
        const std::u32string padding(kPadding, U' ');
        m_.marquee_text = padding + *name + padding;
    }
    // No name: the banner. The whole text is made for the title line only where
    // the banner does not replace it at once, as it does on every idle tick.
    const std::optional<std::string> again = media_.currentMediaName();
    const bool noName = !again || again->empty();
    if (newName) {
        if (!noName) label_.setText(show(text(m_.marquee_text)));
        // In place: after the first tick the text has no spaces left to change.
        std::u32string& moving = m_.marquee_text ? *m_.marquee_text : m_.marquee_text.emplace();
        std::replace(moving.begin(), moving.end(), U' ', U'_');
    }
    if (noName) label_.setText(banner());
}

}  // namespace lumeq
