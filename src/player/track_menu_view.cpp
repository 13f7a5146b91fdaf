/*
 * Builds a QMenu from trackMenu's items, owned by the player window and deleted once closed, and
 * pops it up near the click. Each checked action calls choose with its own item.
 */
#include "player/track_menu_view.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "player/track_menu.h"
#include "ui/popup_place.h"

namespace lumeq {

QMenu* popUpTrackMenu(MediaPlayer& media, QWidget& window, QPoint click, const std::vector<QRect>& buttons) {
    auto* menu = new QMenu(&window);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // One group per heading: a choice unmarks the rest of its kind.
    QActionGroup* group = nullptr;
    for (const TrackMenuItem& item : trackMenu(media.tracks())) {
        if (item.role == TrackMenuItem::Role::Heading) {
            // trackMenu's list starts with a heading, so a group exists before any choice joins
            // one; each later heading gets a separator above it.
            if (group) menu->addSeparator();
            group = new QActionGroup(menu);
        }
        QAction* action = menu->addAction(item.text);
        if (item.role != TrackMenuItem::Role::Choice) {
            action->setEnabled(false);
            QFont bold = action->font();
            bold.setBold(item.role == TrackMenuItem::Role::Heading);
            action->setFont(bold);
            continue;
        }
        action->setCheckable(true);
        action->setChecked(item.marked);
        group->addAction(action);
        // The item is copied into the slot, but media is held by reference, so the engine must
        // outlive the menu.
        QObject::connect(action, &QAction::triggered, menu, [&media, item] { choose(media, item); });
    }
    const QScreen* screen = QGuiApplication::screenAt(click);
    // A click outside every screen falls back to the window's own screen.
    if (!screen) screen = window.screen();
    menu->popup(popupPlace(menu->sizeHint(), click, screen->availableGeometry(), window.frameGeometry(), buttons));
    return menu;
}

}  // namespace lumeq
