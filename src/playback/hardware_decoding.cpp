#include "playback/hardware_decoding.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace lumeq {

std::vector<std::string> renderNodeDrivers() {
    namespace fs = std::filesystem;
    std::vector<std::string> drivers;
    std::error_code error;
    for (const fs::directory_entry& node : fs::directory_iterator("/sys/class/drm", error)) {
        if (!node.path().filename().string().starts_with("renderD")) continue;
        const fs::path driver = fs::read_symlink(node.path() / "device" / "driver", error);
        if (!error) drivers.push_back(driver.filename().string());
    }
    return drivers;
}

// Decoded in hardware and copied back to memory ("-copy"): that keeps the saving
// that matters, the processor not decoding, and needs no GL interop, so it works
// with whatever GL context Qt gives the video widget (VA-API's interop wants
// EGL, which Qt's X11 contexts are not). VA-API serves Intel and AMD; NVIDIA's
// own driver has NVDEC. An integrated GPU goes first: it is awake anyway.
// Without one of these drivers (virtual machines, software GL) libmpv decodes
// in software and probes nothing.
std::string hardwareDecoder(const std::vector<std::string>& drivers) {
    static constexpr std::array<std::string_view, 4> kVaapi = {"i915", "xe", "amdgpu", "radeon"};
    const auto has = [&](auto&& wanted) { return std::any_of(drivers.begin(), drivers.end(), wanted); };
    if (has([](const std::string& d) { return std::find(kVaapi.begin(), kVaapi.end(), d) != kVaapi.end(); }))
        return "vaapi-copy";
    if (has([](const std::string& d) { return d == "nvidia"; })) return "nvdec-copy";
    return "no";
}

}  // namespace lumeq
