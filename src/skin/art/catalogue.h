// Every picture of the skin by name: the name is the file name without ".png".
#pragma once

#include <QImage>
#include <QString>
#include <map>

namespace lumeq::skin::art {

using Drawing = QImage (*)();

const std::map<QString, Drawing>& catalogue();

}  // namespace lumeq::skin::art
