#pragma once

#include "ArticleContent.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The content of one undo slot. Either the article in our own snapshot format, kept
// unserialised in storage of its own that the next snapshot into the same slot reuses, or
// a byte stream. Reading a stream that does not hold our format gives its bytes as
// plain text, without colours; an empty stream gives the empty article.
class SnapshotContent {
public:
    // The first characters of every stream in our format.
    static const QByteArray Marker;

    SnapshotContent() = default; // an empty stream

    static SnapshotContent fromArticle(ArticleContent content);
    static SnapshotContent fromStream(QByteArray stream);

    // Holds a copy of text and colours, written into the storage this content already has
    // when it is large enough: a long article is copied, not allocated, on every key press,
    // and the editor's own text is never shared (sharing would make its next edit copy it).
    void storeArticle(const QString& text, const ColourRuns& colours);

    // Empties the content, giving back its memory.
    void clear();
    bool isEmptyStream() const { return !m_article && m_stream.isEmpty(); }

    // The article the content stands for.
    ArticleContent read() const;
    // The serialised form: our format for an article, the bytes as they are for a stream.
    QByteArray toStream() const;

    // The article when the content holds one unserialised, else null.
    const ArticleContent* article() const { return m_article ? &*m_article : nullptr; }
    // Bytes held.
    qsizetype memoryBytes() const;

private:
    std::optional<ArticleContent> m_article;
    QByteArray m_stream;
};

// Our format: the marker, then the colour runs, then the text as UTF-8.
QByteArray SerialiseArticleContent(const ArticleContent& content);
// The article in a stream of our format, or nothing when the stream is not one.
std::optional<ArticleContent> ParseArticleContent(const QByteArray& stream);
