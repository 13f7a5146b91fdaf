/*
 * Builds the about window by hand at fixed pixel places. It has a stretched background picture, a
 * bordered maker picture, a logo, and four plain-text labels. The logo and the maker picture each
 * open a web page when clicked. showAboutWindow keeps at most one window through a QPointer that
 * goes null when the window deletes itself on closing, so the next call makes a new one.
 */
#include "about/form3.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

#include "about/open_url.h"
#include "skin/skin.h"
#include "ui/addresses.h"
#include "ui/fonts.h"
#include "ui/image_widget.h"
#include "ui/product.h"

namespace lumeq {

const QString Form3::kTitle = QStringLiteral("Lumeq Live Tv  2.0");
const QString Form3::kFreeNotice =
    QStringLiteral("- Bu program tamamen ücretsizdir. Kullanıcılarından hiçbir ad altında ücret talep edilmez.");
const QString Form3::kCopyNotice =
    QStringLiteral("- Programın kopyalanması, çoğaltılması ve dağıtılması tamamen serbesttir.");
const QString Form3::kDisclaimer = QStringLiteral(
    "- Bu programda yer alan radyo ve tv kanallarının yaptıkları yayınların içeriğinden sadece söz "
    "konusu kanalın kendisi sorumludur. Lumeq Grup'un bu konuda bir sorumluluğu yoktur.");

namespace {

// The size is fixed, so the fixed places below stay valid.
constexpr QSize kClientSize{307, 196};

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text also shows any markup characters as typed.
    label->setTextFormat(Qt::PlainText);  // keeps the title's two spaces
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

ImageWidget* addImage(QWidget* parent, const char* name, const QPixmap& picture, ImageWidget::Fit fit,
                      QRect place) {
    auto* image = new ImageWidget(parent, fit);
    image->setObjectName(QLatin1String(name));
    image->setPixmap(picture);
    image->setGeometry(place);
    return image;
}

}  // namespace

Form3::Form3(const QIcon& playerIcon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Works with the QPointer in showAboutWindow: after closing, the next call builds a fresh
    // window.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(product::caption());
    setFixedSize(kClientSize);
    setFont(aboutWindowFont());

    // Back to front; the title art is the background of everything.
    addImage(this, "art_ust", skin::picture(QStringLiteral("art_ust")), ImageWidget::Fit::Stretch,
             {0, 0, 307, 209});

    ImageWidget* logo = addImage(this, "logo", skin::picture(QStringLiteral("logo")), ImageWidget::Fit::OwnSize,
                                 {112, 168, 91, 21});
    logo->setCursor(skin::handPointer());
    // homePage() is read at each click.
    logo->onClick = [] { OpenUrl(homePage()); };

    // The maker's picture sits inside a sunken border of 2 pixels.
    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    border->setLineWidth(2);
    border->setGeometry(8, 32, 69, 78);
    // Placed in the frame's contentsRect, inside the 2-pixel border: the 69×78 frame leaves 65×74.
    ImageWidget* maker = addImage(border, "Image1", skin::picture(QStringLiteral("yapimci")),
                                  ImageWidget::Fit::OwnSize, border->contentsRect());
    maker->setCursor(skin::handPointer());
    maker->onClick = [] { OpenUrl(makerSite()); };

    QLabel* title = addLabel(this, "Label1", kTitle, {8, 8, 105, 17});
    title->setFont(verdanaBold(11));
    // The title keeps to one line within its 105 pixels.
    title->setWordWrap(false);
    addLabel(this, "Label2", kFreeNotice, {88, 32, 217, 41});
    addLabel(this, "Label3", kCopyNotice, {88, 80, 217, 33});
    addLabel(this, "Label4", kDisclaimer, {8, 120, 289, 41});

    // Load: the player window's icon.
    setWindowIcon(playerIcon);
}

Form3& showAboutWindow(const QIcon& playerIcon) {
    // While a window is open, later calls only show it; the icon given then is not used.
    static QPointer<Form3> open;
    if (!open) open = new Form3(playerIcon);
    open->show();
    return *open;
}

}  // namespace lumeq
