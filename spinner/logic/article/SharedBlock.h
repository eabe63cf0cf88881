#pragma once

#include <QByteArray>

#include <mutex>

// Bytes that undo snapshots share and that a background thread may compress once made:
// readers always get the bytes as they were given. Safe to read on one thread while
// another compresses.
class SharedBlock {
public:
    explicit SharedBlock(QByteArray bytes);

    QByteArray bytes() const;
    qsizetype size() const { return m_size; }
    bool isCompressed() const;
    // Bytes held now, compressed or not.
    qsizetype memoryBytes() const;

    // Keeps the bytes compressed when that saves at least an eighth of them.
    void compress();

private:
    const qsizetype m_size;
    mutable std::mutex m_mutex;
    QByteArray m_plain;
    QByteArray m_packed;
};
