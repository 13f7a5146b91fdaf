/*
 * Loads each of the player window's skin pictures into one SkinPictures, every field from the skin
 * picture with the same name.
 */
#include "ui/skin_pictures.h"

#include "skin/skin.h"

namespace lumeq {

// Keep the result for as long as the buttons exist: SkinButton holds references to its pictures,
// so the SkinPictures it was built from must outlive it.
SkinPictures SkinPictures::load() {
    using skin::picture;
    SkinPictures p;
    // Every field needs its own line here. A field left out stays a null QPixmap, and its button
    // or holder draws nothing.
    p.kapat = picture(QStringLiteral("kapat"));
    p.buton_kapat_2 = picture(QStringLiteral("buton_kapat_2"));
    p.simge = picture(QStringLiteral("simge"));
    p.buton_simge_2 = picture(QStringLiteral("buton_simge_2"));
    // Play and mute each have a third picture besides rest and pressed, one of the two extra state
    // pictures.
    p.play = picture(QStringLiteral("play"));
    p.buton_play_2 = picture(QStringLiteral("buton_play_2"));
    p.buton_play_3 = picture(QStringLiteral("buton_play_3"));
    p.stop1 = picture(QStringLiteral("stop1"));
    p.buton_stop_2 = picture(QStringLiteral("buton_stop_2"));
    p.volek = picture(QStringLiteral("volek"));
    p.buton_eksi_2 = picture(QStringLiteral("buton_eksi_2"));
    p.volar = picture(QStringLiteral("volar"));
    p.buton_arti_2 = picture(QStringLiteral("buton_arti_2"));
    p.mute = picture(QStringLiteral("mute"));
    p.buton_mute_2 = picture(QStringLiteral("buton_mute_2"));
    p.buton_mute_3 = picture(QStringLiteral("buton_mute_3"));
    p.info = picture(QStringLiteral("info"));
    p.buton_info_2 = picture(QStringLiteral("buton_info_2"));
    p.yardim = picture(QStringLiteral("yardim"));
    p.buton_yardim_2 = picture(QStringLiteral("buton_yardim_2"));
    p.tamekran = picture(QStringLiteral("tamekran"));
    p.buton_tamekran_2 = picture(QStringLiteral("buton_tamekran_2"));
    p.top1 = picture(QStringLiteral("top1"));
    p.buton_top_2 = picture(QStringLiteral("buton_top_2"));
    p.liste = picture(QStringLiteral("liste"));
    p.buton_liste_2 = picture(QStringLiteral("buton_liste_2"));
    // The art pictures form no pairs, because no button uses them.
    p.art_ust = picture(QStringLiteral("art_ust"));
    p.art_orta = picture(QStringLiteral("art_orta"));
    p.alt_bar = picture(QStringLiteral("alt_bar"));
    p.ayrac = picture(QStringLiteral("ayrac"));
    p.grip = picture(QStringLiteral("grip"));
    p.ses_gosterge = picture(QStringLiteral("ses_gosterge"));
    p.logo = picture(QStringLiteral("logo"));
    return p;
}

}  // namespace lumeq
