#include "FuzzTargets.h"
#include "SettingsFile.h"
#include "TextCodec.h"

#include <cstdlib>

// Any settings file parses; what it parses to is written and read back unchanged.
int Fuzz_settings(const std::uint8_t* data, std::size_t size)
{
    const QString text = DecodeText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ShufflerSettings settings = ParseShufflerSettings(text);
    const QString written = FormatShufflerSettings(settings);
    if (FormatShufflerSettings(ParseShufflerSettings(written)) != written)
        std::abort();
    return 0;
}
