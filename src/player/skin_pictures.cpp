/*
 * Fills a SkinPictures value by asking skin::picture for each picture by name, one call per field,
 * with each field named exactly as the picture it holds. load builds a fresh value on every call
 * and returns it by value; nothing is kept between calls.
 */
#include "player/skin_pictures.h"

#include "skin/skin.h"

namespace lumeq {

SkinPictures SkinPictures::load() {
    using skin::picture;
    SkinPictures p;
    p.kapat = picture("kapat");
    p.buton_kapat_2 = picture("buton_kapat_2");
    p.simge = picture("simge");
    p.buton_simge_2 = picture("buton_simge_2");
    // Buttons with a third look, such as play and mute, load it as a field of its own next to
    // their rest and pressed pictures, so a new look needs both a field and a line here.
    p.play = picture("play");
    p.buton_play_2 = picture("buton_play_2");
    p.buton_play_3 = picture("buton_play_3");
    p.stop1 = picture("stop1");
    p.buton_stop_2 = picture("buton_stop_2");
    p.volek = picture("volek");
    p.buton_eksi_2 = picture("buton_eksi_2");
    p.volar = picture("volar");
    p.buton_arti_2 = picture("buton_arti_2");
    p.mute = picture("mute");
    p.buton_mute_2 = picture("buton_mute_2");
    p.buton_mute_3 = picture("buton_mute_3");
    p.info = picture("info");
    p.buton_info_2 = picture("buton_info_2");
    p.yardim = picture("yardim");
    p.buton_yardim_2 = picture("buton_yardim_2");
    p.tamekran = picture("tamekran");
    p.buton_tamekran_2 = picture("buton_tamekran_2");
    p.top1 = picture("top1");
    p.buton_top_2 = picture("buton_top_2");
    p.liste = picture("liste");
    p.buton_liste_2 = picture("buton_liste_2");
    p.art_ust = picture("art_ust");
    p.art_orta = picture("art_orta");
    p.alt_bar = picture("alt_bar");
    p.ayrac = picture("ayrac");
    p.grip = picture("grip");
    p.ses_gosterge = picture("ses_gosterge");
    p.logo = picture("logo");
    return p;
}

}  // namespace lumeq
