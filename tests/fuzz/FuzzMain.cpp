#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return WORDLOOM_FUZZ_TARGET(data, size);
}
