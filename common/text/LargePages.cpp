#include "LargePages.h"

#include <cstdint>

#include <sys/mman.h>

void PreferLargePages(void* data, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
    constexpr std::uintptr_t kPage = 4096;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = start + size;
    if (((end & ~(kLargePage - 1)) <= ((start + kLargePage - 1) & ~(kLargePage - 1))))
        return; // no whole large page inside
    // The advice covers every small page the buffer touches, not only the large pages
    // inside it: advice on part of a mapping splits it in two, and the system cannot
    // then move a mapping that spans the parts, so growing the buffer later would copy it
    // whole. Only whole large pages inside the mapping ever become large.
    const std::uintptr_t first = start & ~(kPage - 1);
    const std::uintptr_t last = (end + kPage - 1) & ~(kPage - 1);
    // Only a request: where it is refused, the usual pages serve as before.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}
