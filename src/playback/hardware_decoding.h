#pragma once
// Which hardware decoder libmpv may use, chosen from the graphics drivers this
// machine has, so that it never probes decoders that cannot exist here.
#include <string>
#include <vector>

namespace lumeq {

// The kernel drivers behind the machine's render nodes (/dev/dri/renderD*):
// "i915", "amdgpu", "nvidia", ...; none in most virtual machines.
std::vector<std::string> renderNodeDrivers();

// libmpv's "hwdec" value for those drivers: "vaapi-copy", "nvdec-copy" or "no".
std::string hardwareDecoder(const std::vector<std::string>& drivers);

}  // namespace lumeq
