#pragma once
// How much memory this process holds, as the kernel and the C heap count it.
namespace lumeq::test {

struct ProcessMemory {
    long rssKb = 0;   // resident
    long pssKb = 0;   // resident, pages shared with other processes counted by share
    long heapKb = 0;  // handed out by malloc and not freed: live allocations, however fragmented
    int threads = 0;
};

// Gives the C heap's free memory back to the system first, so that only memory in
// use is counted; zeros for what /proc does not tell.
ProcessMemory processMemory();

}  // namespace lumeq::test
