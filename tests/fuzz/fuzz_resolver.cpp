#include "FuzzTargets.h"
#include "SpinArticleBytes.h"
#include "SpinCount.h"
#include "SpinResolver.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "TrimText.h"

#include <cstdlib>

// The resolver never fails and never lengthens the text; counting never fails; spinning the
// bytes as an article file in one pass gives what reading, resolving and encoding give.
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

    const QByteArray bytes(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8));
    const QString article = JoinLinesCrLf(DecodeUpToNul(bytes));
    RandomSource wholeRandom(std::make_unique<SplitMix64SeedSource>(seed));
    const QByteArray whole = IsBlankText(article)
        ? QByteArray()
        : JoinLinesCrLf(ResolveSpinText(article, wholeRandom)).toUtf8();
    RandomSource passRandom(std::make_unique<SplitMix64SeedSource>(seed));
    QByteArray pass;
    SpinArticleBytes(bytes, passRandom, [&](const char* piece, qsizetype length) { pass.append(piece, length); });
    if (pass != whole)
        std::abort();
    return 0;
}
