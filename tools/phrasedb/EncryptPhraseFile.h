#pragma once

#include <QByteArray>

#include <optional>

// Encrypts plain into the phrase-file layout: salt, 2-byte verification value, AES-CTR
// ciphertext (little-endian 64-bit counter from 1 in bytes 0 to 7), first 10 bytes of
// HMAC-SHA1 over the ciphertext. The key size follows from the pass phrase's length
// (up to 31 bytes AES-128, up to 47 AES-192, else AES-256). salt must have 8, 12 or 16
// bytes to match; an empty salt draws a fresh random one. Nothing on a library failure
// or a pass phrase over 128 bytes.
std::optional<QByteArray> EncryptPhraseFile(const QByteArray& plain, const QByteArray& passPhrase,
                                            QByteArray salt = {});
