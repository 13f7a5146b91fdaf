#pragma once
// A broken property ends the fuzzer with a crash, which libFuzzer saves as a finding.
#include <cstdio>
#include <cstdlib>

namespace lumeq::fuzz {

inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace lumeq::fuzz
