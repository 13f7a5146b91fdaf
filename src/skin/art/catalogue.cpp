/*
 * Maps each skin picture name to the function that draws it. The map holds functions, not images,
 * so a picture is drawn only when its entry is called, at whatever drawing scale is set then.
 */
#include "skin/art/catalogue.h"

#include "skin/art/backgrounds.h"
#include "skin/art/buttons.h"
#include "skin/art/hand_pointer.h"
#include "skin/art/maker_mark.h"
#include "skin/art/tv_icon.h"
#include "skin/art/wordmark.h"

namespace lumeq::skin::art {

namespace {

// Title-row buttons are one pixel shorter than transport buttons; mutedSpeakerButton draws its own
// 22x18 face, the transport size.
const QSize kTitleButton(22, 17);
const QSize kTransportButton(22, 18);

// These templates fix a glyph and face at compile time, so each pair becomes a function with no
// arguments that can sit in the map beside the plain drawing functions.
template <Glyph G, Face F>
QImage title() { return roundButton(kTitleButton, G, F); }

template <Glyph G, Face F>
QImage transport() { return roundButton(kTransportButton, G, F); }

template <Glyph G, Face F>
QImage square() { return tile(G, F); }

template <int Side>
QImage icon() { return tvIcon(Side); }

}  // namespace

const std::map<QString, Drawing>& catalogue() {
    using enum Glyph;
    using enum Face;
    // Built on the first call and shared by every later one. Rest and pressed looks pair up under
    // the same glyph; buton_mute_3 uses the muted speaker drawing. icon_16 and icon_32 have
    // drawings of their own, while the larger icons call tvIcon with their side.
    static const std::map<QString, Drawing> pictures = {
        {"kapat", title<Cross, Rest>},           {"buton_kapat_2", title<Cross, Pressed>},
        {"simge", title<Bar, Rest>},             {"buton_simge_2", title<Bar, Pressed>},
        {"play", transport<Play, Rest>},         {"buton_play_2", transport<Play, Pressed>},
        {"buton_play_3", transport<Pause, Rest>},
        {"stop1", transport<Square, Rest>},      {"buton_stop_2", transport<Square, Pressed>},
        {"volek", transport<Minus, Rest>},       {"buton_eksi_2", transport<Minus, Pressed>},
        {"volar", transport<Plus, Rest>},        {"buton_arti_2", transport<Plus, Pressed>},
        {"mute", transport<SpeakerWithWaves, Rest>},
        {"buton_mute_2", transport<SpeakerWithWaves, Pressed>},
        {"buton_mute_3", mutedSpeakerButton},
        {"info", square<LetterI, Rest>},         {"buton_info_2", square<LetterI, Pressed>},
        {"yardim", square<QuestionMark, Rest>},  {"buton_yardim_2", square<QuestionMark, Pressed>},
        {"tamekran", square<LetterT, Rest>},     {"buton_tamekran_2", square<LetterT, Pressed>},
        {"top1", square<LetterH, Rest>},         {"buton_top_2", square<LetterH, Pressed>},
        {"liste", square<LetterL, Rest>},        {"buton_liste_2", square<LetterL, Pressed>},
        {"art_ust", titleArt},                   {"art_orta", middleStrip},
        {"art_alt", lowerArt},                   {"alt_bar", bottomBar},
        {"ayrac", separator},                    {"grip", resizeGrip},
        {"ses_gosterge", volumeGauge},           {"logo", wordmark},
        {"yapimci", makerMark},                  {"el", handPointer},
        {"icon_16", tvIconSixteenPixels},                  {"icon_32", tvIconSixteenColours},
        {"icon_48", icon<48>},                   {"icon_64", icon<64>},
        {"icon_128", icon<128>},                 {"icon_256", icon<256>},
    };
    return pictures;
}

}  // namespace lumeq::skin::art
