#pragma once
// The player window's pictures, each loaded once: buttons and holders share them.
#include <QPixmap>

namespace lumeq {

struct SkinPictures {
    static SkinPictures load();

    // Button holders: rest and pressed pictures, and the two extra state pictures.
    QPixmap kapat, buton_kapat_2, simge, buton_simge_2;
    QPixmap play, buton_play_2, buton_play_3, stop1, buton_stop_2;
    QPixmap volek, buton_eksi_2, volar, buton_arti_2;
    QPixmap mute, buton_mute_2, buton_mute_3;
    QPixmap info, buton_info_2, yardim, buton_yardim_2, tamekran, buton_tamekran_2;
    QPixmap top1, buton_top_2, liste, buton_liste_2;
    // Art.
    QPixmap art_ust, art_orta, alt_bar, ayrac, grip, ses_gosterge, logo;
};

}  // namespace lumeq
