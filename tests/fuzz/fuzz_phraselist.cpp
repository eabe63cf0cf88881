#include "ApplySmartTokens.h"
#include "FuzzTargets.h"
#include "LoadPhraseList.h"
#include "ReplacePhrase.h"
#include "TextCase.h"
#include "TextCodec.h"

#include <cstdlib>

namespace {

QString oneEntryAtATime(const PhraseList& list, const QString& text)
{
    const QString lowered = LowerAsciiLetters(text);
    QString current = text;
    for (int i = 0; i < list.count(); ++i) {
        if (list.key(i).isEmpty() || !lowered.contains(list.key(i)))
            continue;
        current = ReplacePhrase(current, list.key(i), SmartToken(list.alternatives(i)),
                                ReplaceOption::ReplaceAll | ReplaceOption::IgnoreCase);
    }
    return current;
}

} // namespace

// The first byte tells how much of the rest is the phrase list; the remainder is the
// article. Smart Tokens must give what applying the entries one by one gives.
int Fuzz_phraselist(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t listSize = std::min<std::size_t>(size - 1, data[0] * 4u);
    const QByteArray listBytes(reinterpret_cast<const char*>(data + 1), qsizetype(listSize));
    const QString article = DecodeText(QByteArray(reinterpret_cast<const char*>(data + 1 + listSize),
                                                  qsizetype(size - 1 - listSize)));
    const PhraseList list = ParsePhraseList(listBytes);
    if (ApplySmartTokens(list, article) != oneEntryAtATime(list, article))
        std::abort();
    return 0;
}
