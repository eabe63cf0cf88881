#include "FuzzTargets.h"
#include "SpinCount.h"
#include "SpinResolver.h"
#include "TextCodec.h"

#include <cstdlib>

// The resolver never fails and never lengthens the text; counting never fails.
int Fuzz_resolver(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i)
        seed = seed << 8 | data[i];
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8)));
    RandomSource random(std::make_unique<SplitMix64SeedSource>(seed));
    const QString version = ResolveSpinText(text, random);
    if (version.size() > text.size())
        std::abort();
    if (!text.contains(u'}') && version != text)
        std::abort();
    if (CountSpinVersions(text).isEmpty())
        std::abort();
    return 0;
}
