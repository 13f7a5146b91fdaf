#include "process_memory.h"

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer runtime (g++ ships no header for it): the bytes handed out and not freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace lumeq::test {

namespace {

// The number after "key:" in a /proc file of "key: number ..." lines; 0 when absent.
long procValue(const char* file, const std::string& wanted) {
    std::ifstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == wanted) return value;
    }
    return 0;
}

long heapInUseKb() {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer has a heap of its own, of which the C library knows nothing.
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
#endif
}

}  // namespace

ProcessMemory processMemory() {
    malloc_trim(0);
    return {procValue("/proc/self/smaps_rollup", "Rss:"), procValue("/proc/self/smaps_rollup", "Pss:"), heapInUseKb(),
            static_cast<int>(procValue("/proc/self/status", "Threads:"))};
}

}  // namespace lumeq::test
