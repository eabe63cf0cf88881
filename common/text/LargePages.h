#pragma once

#include <cstddef>
#include <vector>

// Asks the system to back the whole two-megabyte pages inside [data, data + size) with
// large pages where it offers them on request; a buffer that spans none is left alone. A buffer of a hundred megabytes written
// from start to end then costs fifty page faults instead of twenty-five thousand; pages
// never written are still never taken.
void PreferLargePages(void* data, std::size_t size);

// Gives items room for count elements at once, in large pages where they are offered.
template <typename T>
void ReserveLarge(std::vector<T>& items, std::size_t count)
{
    if (items.capacity() >= count)
        return;
    items.reserve(count);
    PreferLargePages(items.data(), count * sizeof(T));
}
