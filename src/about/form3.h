#pragma once
// The about window: the product title, three notices and two link pictures.
// Every child is named after its control (Label1, Image1, logo, ...).
#include <QIcon>
#include <QWidget>

namespace lumeq {

class Form3 : public QWidget {
public:
    // Created and loaded at once; the load step gives it the player window's icon.
    // Destroys itself when its close box is used.
    explicit Form3(const QIcon& playerIcon);

    static const QString kTitle;        // Label1
    static const QString kFreeNotice;   // Label2
    static const QString kCopyNotice;   // Label3
    static const QString kDisclaimer;   // Label4
};

// Makes the about window visible; while one is open, that one stays the only one.
Form3& showAboutWindow(const QIcon& playerIcon);

}  // namespace lumeq
