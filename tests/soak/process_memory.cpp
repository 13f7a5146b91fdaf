#include "process_memory.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace

ProcessMemory processMemory() {
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    return {procValue("/proc/self/smaps_rollup", "Rss:"), procValue("/proc/self/smaps_rollup", "Pss:"),
            static_cast<long>((heap.uordblks + heap.hblkhd) / 1024),
            static_cast<int>(procValue("/proc/self/status", "Threads:"))};
}

}  // namespace lumeq::test
