/*
 * Drives a headless libmpv instance through its client API to see what a player would show for a
 * stream address. A single call creates the handle, sets it up, loads the stream, polls until a
 * deadline and destroys it, so no state outlives playInEngine.
 */
#include "media_engine.h"

#include <QDeadlineTimer>

#include <mpv/client.h>

namespace lumeq::service {

EngineView playInEngine(const QString& address, const QString& expectedTitle, int timeoutMs) {
    mpv_handle* mpv = mpv_create();
    mpv_set_option_string(mpv, "vo", "null");
    mpv_set_option_string(mpv, "ao", "null");
    mpv_initialize(mpv);
    const QByteArray file = address.toUtf8();
    // mpv_command takes a null-terminated array of arguments; file keeps the UTF-8 bytes alive
    // while the command runs.
    const char* command[] = {"loadfile", file.constData(), nullptr};
    mpv_command(mpv, command);
    EngineView view;
    const QDeadlineTimer deadline(timeoutMs);
    // Runs until a second has played and, when a title is expected, that title is shown. With an
    // empty expectation, played reaching 1.0 alone ends the loop.
    while (!deadline.hasExpired() && ((!expectedTitle.isEmpty() && view.title != expectedTitle) || view.played < 1.0)) {
        // Waits up to 0.1 s for any event only to pace the polling; the event itself is not
        // examined.
        mpv_wait_event(mpv, 0.1);
        if (char* title = mpv_get_property_string(mpv, "media-title")) {
            view.title = QString::fromUtf8(title);
            mpv_free(title);
        }
        mpv_get_property(mpv, "playback-time", MPV_FORMAT_DOUBLE, &view.played);
        mpv_node metadata;
        if (mpv_get_property(mpv, "metadata", MPV_FORMAT_NODE, &metadata) >= 0) {
            if (metadata.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < metadata.u.list->num; ++i)
                    if (metadata.u.list->values[i].format == MPV_FORMAT_STRING)
                        view.tags[metadata.u.list->keys[i]] = metadata.u.list->values[i].u.string;
            // tags holds std::string copies, so the node's strings can be freed here.
            mpv_free_node_contents(&metadata);
        }
    }
    mpv_terminate_destroy(mpv);
    return view;
}

}  // namespace lumeq::service
