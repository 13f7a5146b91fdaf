/*
 * Loads libmpv at run time with dlopen and defines the mpv_* functions the player calls, each
 * forwarding through a table of function pointers. One X-macro list names those functions. It
 * expands once into the table's fields and once into the dlsym lookups, so adding a name to the
 * list adds both. open() fills the table under a mutex and sets isOpen only after every symbol has
 * resolved. mpv_create is the one forwarder that calls open(); the others take a handle it
 * produced.
 */
#include "playback/libmpv_library.h"

#include <dlfcn.h>
#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QtGlobal>
#include <mutex>

namespace lumeq::libmpv {

namespace {

// Every libmpv function the player calls, no more.
#define LUMEQ_LIBMPV_FUNCTIONS(X)                                                                              \
    X(mpv_create) X(mpv_initialize) X(mpv_terminate_destroy) X(mpv_set_option) X(mpv_set_option_string)        \
    X(mpv_command_async) X(mpv_set_property_async) X(mpv_get_property_async) X(mpv_observe_property)            \
    X(mpv_wait_event) X(mpv_set_wakeup_callback) X(mpv_render_context_create) X(mpv_render_context_free)       \
    X(mpv_render_context_set_update_callback) X(mpv_render_context_get_info) X(mpv_render_context_render)

// Each field has the exact pointer type of the libmpv function of the same name, taken by decltype
// from mpv's headers. It stays null until open() copies in a complete set.
struct Functions {
#define LUMEQ_LIBMPV_SLOT(name) decltype(&::name) name = nullptr;
    LUMEQ_LIBMPV_FUNCTIONS(LUMEQ_LIBMPV_SLOT)
#undef LUMEQ_LIBMPV_SLOT
};

// This is written only by open(), under the mutex. The forwarders read it without locking, since
// they only run with a handle made after open() returned true.
Functions functions;
bool isOpen = false;
// Opening may run on a thread of its own (libmpv_opening.h) while the UI thread
// makes an engine: the second caller waits for the first one's result.
std::mutex opening;

}  // namespace

bool open(const char* fileName) {
    const std::lock_guard<std::mutex> lock(opening);
    // Repeat calls return at once. A failed open leaves isOpen false, so the next call tries
    // dlopen again.
    if (isOpen) return true;
    // RTLD_LOCAL: libmpv's symbols stay out of the program's global scope, where
    // they would meet the passing-on functions below.
    void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        qWarning("libmpv cannot be opened: %s", dlerror());
        return false;
    }
    // Lookups go into a local table so that a library lacking any one function leaves the shared
    // table untouched.
    Functions found;
    bool complete = true;
#define LUMEQ_LIBMPV_RESOLVE(name)                                                     \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, #name));       \
    if (!found.name) {                                                                 \
        qWarning("%s lacks %s", fileName, #name);                                      \
        complete = false;                                                              \
    }
    // Every missing name is logged, not just the first, because each lookup runs whatever the
    // earlier ones found.
    LUMEQ_LIBMPV_FUNCTIONS(LUMEQ_LIBMPV_RESOLVE)
#undef LUMEQ_LIBMPV_RESOLVE
    if (!complete) {
        // An incomplete library is closed again: none of its pointers are kept, so nothing can
        // call into it afterwards.
        dlclose(library);
        return false;
    }
    // The shared table is replaced only with a complete set, and before isOpen is set.
    functions = found;
    isOpen = true;  // for the rest of the run: libmpv does not support being unloaded
    return true;
}

}  // namespace lumeq::libmpv

// The passing-on functions. Only mpv_create can come first: every other one takes
// what a successful mpv_create (or mpv_render_context_create) gave.
namespace lib = lumeq::libmpv;

// If the library cannot be loaded, the caller gets nullptr, the same result as a failed create
// inside libmpv.
mpv_handle* mpv_create() { return lib::open() ? lib::functions.mpv_create() : nullptr; }
// These forward unchanged: arguments and return values pass straight through, so libmpv's own
// error codes reach the caller.
int mpv_initialize(mpv_handle* ctx) { return lib::functions.mpv_initialize(ctx); }
void mpv_terminate_destroy(mpv_handle* ctx) { lib::functions.mpv_terminate_destroy(ctx); }
int mpv_set_option(mpv_handle* ctx, const char* name, mpv_format format, void* data) {
    return lib::functions.mpv_set_option(ctx, name, format, data);
}
int mpv_set_option_string(mpv_handle* ctx, const char* name, const char* data) {
    return lib::functions.mpv_set_option_string(ctx, name, data);
}
int mpv_command_async(mpv_handle* ctx, uint64_t reply_userdata, const char** args) {
    return lib::functions.mpv_command_async(ctx, reply_userdata, args);
}
int mpv_set_property_async(mpv_handle* ctx, uint64_t reply_userdata, const char* name, mpv_format format,
                           void* data) {
    return lib::functions.mpv_set_property_async(ctx, reply_userdata, name, format, data);
}
int mpv_get_property_async(mpv_handle* ctx, uint64_t reply_userdata, const char* name, mpv_format format) {
    return lib::functions.mpv_get_property_async(ctx, reply_userdata, name, format);
}
int mpv_observe_property(mpv_handle* mpv, uint64_t reply_userdata, const char* name, mpv_format format) {
    return lib::functions.mpv_observe_property(mpv, reply_userdata, name, format);
}
mpv_event* mpv_wait_event(mpv_handle* ctx, double timeout) { return lib::functions.mpv_wait_event(ctx, timeout); }
void mpv_set_wakeup_callback(mpv_handle* ctx, void (*cb)(void* d), void* d) {
    lib::functions.mpv_set_wakeup_callback(ctx, cb, d);
}
int mpv_render_context_create(mpv_render_context** res, mpv_handle* mpv, mpv_render_param* params) {
    return lib::functions.mpv_render_context_create(res, mpv, params);
}
void mpv_render_context_free(mpv_render_context* ctx) { lib::functions.mpv_render_context_free(ctx); }
void mpv_render_context_set_update_callback(mpv_render_context* ctx, mpv_render_update_fn callback,
                                            void* callback_ctx) {
    lib::functions.mpv_render_context_set_update_callback(ctx, callback, callback_ctx);
}
int mpv_render_context_get_info(mpv_render_context* ctx, mpv_render_param param) {
    return lib::functions.mpv_render_context_get_info(ctx, param);
}
int mpv_render_context_render(mpv_render_context* ctx, mpv_render_param* params) {
    return lib::functions.mpv_render_context_render(ctx, params);
}
