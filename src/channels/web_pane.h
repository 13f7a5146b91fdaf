#pragma once
// What the list window uses of a web view: the whole of it. The real one is a
// Qt WebEngine view (QtWebPane); tests also drive a fake.
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <string>

class QKeyEvent;

namespace lumeq {

class WebPane {
public:
    virtual ~WebPane() = default;

    // Starts loading the address; the page loads on its own afterwards.
    virtual void navigate(const QString& address) = 0;
    // True from the start of a load to its end, success or failure.
    virtual bool busy() const = 0;
    // The address as the page's own location.href holds it, fragment included;
    // nullopt when it cannot be read.
    virtual std::optional<std::string> locationUrl() const = 0;
    // Runs the script in the page's own world, where its script's names are, and hands its
    // value to `done`: an invalid QVariant when it failed or the page went first.
    virtual void runScript(const QString& script, std::function<void(const QVariant& value)> done) = 0;

    // Raised on each change the pane's status text would show: a link hovered,
    // load start, progress and end, and every change of the pane's address,
    // a move to a new fragment of the same page included.
    std::function<void(const QString& statusText)> onStatusTextChange;
    // Raised when a navigation of the pane fails.
    std::function<void()> onNavigateError;
    // Raised when a load ends, however it ends: busy() is false from then on.
    std::function<void()> onLoadEnd;
    // Asked about a key pressed in the pane before the page sees it, unless the page has a
    // field to type in focused (its keys are the page's): true takes the key from the page.
    std::function<bool(const QKeyEvent& key)> onKeyPress;

protected:
    void statusTextChange(const QString& text) { if (onStatusTextChange) onStatusTextChange(text); }
    void navigateError() { if (onNavigateError) onNavigateError(); }
    void loadEnd() { if (onLoadEnd) onLoadEnd(); }
    bool keyPress(const QKeyEvent& key) { return onKeyPress && onKeyPress(key); }
};

}  // namespace lumeq
