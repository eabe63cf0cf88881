#pragma once

// The encrypted data of the first entry of a ZIP archive written with WinZip AES
// encryption (method 99) and Store: salt, verification value, ciphertext and the 10-byte
// authentication code, exactly the layout of a phrase file. Header-only so that the tests
// use the same reader.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <optional>

struct ZipAesEntry {
    QByteArray data;  // salt through authentication code
    int strength = 0; // 1 AES-128, 2 AES-192, 3 AES-256
};

inline std::optional<ZipAesEntry> ReadZipAesEntry(const QByteArray& zip, QString* error = nullptr)
{
    auto fail = [error](const char* why) -> std::optional<ZipAesEntry> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    const auto* bytes = reinterpret_cast<const uchar*>(zip.constData());
    const qsizetype size = zip.size();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(bytes + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(bytes + at); };

    // End of central directory: 22 bytes plus a comment of up to 65535 bytes.
    qsizetype end = -1;
    for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (u32(at) == 0x06054b50u) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return fail("no end of central directory (not a ZIP archive)");
    const qsizetype central = u32(end + 16);
    if (central + 46 > size || u32(central) != 0x02014b50u)
        return fail("damaged central directory");
    if (u16(central + 10) != 99)
        return fail("the entry is not AES-encrypted (method 99)");
    const qsizetype compressedSize = u32(central + 20);
    const qsizetype nameLength = u16(central + 28);
    const qsizetype extraLength = u16(central + 30);
    const qsizetype local = u32(central + 42);
    if (compressedSize == 0xffffffff || local == 0xffffffff)
        return fail("ZIP64 entries are not supported");

    ZipAesEntry entry;
    qsizetype extra = central + 46 + nameLength;
    const qsizetype extraEnd = extra + extraLength;
    if (extraEnd > size)
        return fail("damaged central directory");
    while (extra + 4 <= extraEnd) {
        const quint16 id = u16(extra);
        const quint16 length = u16(extra + 2);
        if (id == 0x9901 && length >= 7 && extra + 4 + 7 <= extraEnd) {
            entry.strength = bytes[extra + 8];
            if (u16(extra + 9) != 0)
                return fail("the entry is compressed; write it with Store");
        }
        extra += 4 + length;
    }
    if (entry.strength < 1 || entry.strength > 3)
        return fail("no AES extra field");

    if (local + 30 > size || u32(local) != 0x04034b50u)
        return fail("damaged local header");
    const qsizetype dataStart = local + 30 + u16(local + 26) + u16(local + 28);
    if (dataStart + compressedSize > size)
        return fail("the entry's data runs past the end of the archive");
    entry.data = zip.mid(dataStart, compressedSize);
    return entry;
}
