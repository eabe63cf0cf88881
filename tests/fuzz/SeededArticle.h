#pragma once

#include "TextCodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// A fuzz input read as a generator seed (its first eight bytes) and an article (the rest,
// decoded as article files are).
struct SeededArticle {
    std::uint64_t seed = 0;
    QString text;

    static std::optional<SeededArticle> from(const std::uint8_t* data, std::size_t size)
    {
        if (size < 8)
            return std::nullopt;
        SeededArticle input;
        for (int i = 0; i < 8; ++i)
            input.seed = input.seed << 8 | data[i];
        input.text = DecodeText(QByteArray(reinterpret_cast<const char*>(data + 8), qsizetype(size - 8)));
        return input;
    }
};
