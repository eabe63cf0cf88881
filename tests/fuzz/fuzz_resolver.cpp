#include "FuzzTargets.h"
#include "SeededArticle.h"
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
    const std::optional<SeededArticle> input = SeededArticle::from(data, size);
    if (!input)
        return 0;
    const QString& text = input->text;
    RandomSource random(std::make_unique<SplitMix64SeedSource>(input->seed));
    const QString version = ResolveSpinText(text, random);
    if (version.size() > text.size())
        std::abort();
    if (!text.contains(u'}') && version != text)
        std::abort();
    if (CountSpinVersions(text).isEmpty())
        std::abort();

    const QByteArray bytes(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8));
    const QString article = JoinLinesCrLf(DecodeUpToNul(bytes));
    RandomSource wholeRandom(std::make_unique<SplitMix64SeedSource>(input->seed));
    const QByteArray whole = IsBlankText(article)
        ? QByteArray()
        : JoinLinesCrLf(ResolveSpinText(article, wholeRandom)).toUtf8();
    RandomSource passRandom(std::make_unique<SplitMix64SeedSource>(input->seed));
    QByteArray pass;
    SpinArticleBytes(bytes, passRandom, [&](const char* piece, qsizetype length) { pass.append(piece, length); });
    if (pass != whole)
        std::abort();
    return 0;
}
