#include "TokenPalette.h"

#include "HexToColor.h"

QStringList MakeTokenPalette()
{
    return {QStringLiteral("078b1d"), QStringLiteral("8313a4"), QStringLiteral("0e8098"),
            QStringLiteral("835e06"), QStringLiteral("51b9f4"), QStringLiteral("BB0000"),
            QStringLiteral("00BB00"), QStringLiteral("0000BB")};
}

quint32 TokenDepthColour(const QStringList& palette, qsizetype depth)
{
    if (depth < 1 || palette.isEmpty())
        return 0;
    return HexToColor(palette[(depth - 1) % palette.size()]);
}
