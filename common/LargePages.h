#pragma once

#include <cstddef>

// Asks the system to back the whole two-megabyte pages inside [data, data + size) with
// large pages where it offers them on request. A buffer of a hundred megabytes written
// from start to end then costs fifty page faults instead of twenty-five thousand; pages
// never written are still never taken.
void PreferLargePages(void* data, std::size_t size);
