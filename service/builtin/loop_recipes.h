#pragma once
// What each channel's short loop shows and plays, as ffmpeg arguments.
#include <QString>
#include <QStringList>

#include "builtin/channel_catalog.h"

namespace lumeq::service {

// How one channel's short loop is made: the ffmpeg arguments up to the output file.
struct LoopRecipe {
    QString stem;       // file-name stem in the cache
    QString extension;  // ".ts" for TV, ".mp3" for radio
    QStringList arguments;
};

// Ten seconds of picture and sound (TV: 640x360, H.264 with a key frame every second, AAC,
// in MPEG-TS; radio: MP3) that loop without a visible seam.
LoopRecipe loopRecipe(const Channel& channel);

}  // namespace lumeq::service
