#pragma once

#include "ArticleContent.h"
#include "SharedColourRuns.h"
#include "SharedText.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <unordered_set>

// The content of one undo slot. Either the article, kept unserialised in pieces that
// copies of the content share, or a byte stream. Reading a stream that does not hold our
// format gives its bytes as plain text, without colours; an empty stream gives the empty
// article.
class SnapshotContent {
public:
    // The first characters of every stream in our format.
    static const QByteArray Marker;

    SnapshotContent() = default; // an empty stream

    static SnapshotContent fromArticle(const ArticleContent& content);
    static SnapshotContent fromStream(QByteArray stream);

    // Holds text and colours, keeping the pieces of the article this content held before
    // that they still contain: a content copied from the previous snapshot and then given
    // the article after a keystroke holds only the changed piece of its own. The editor's
    // own text is never shared (sharing would make its next edit copy it).
    // The colours are taken as the store's blocks, which the snapshot then shares.
    void storeArticle(const QString& text, const ColourStore& colours);
    void storeArticle(const QString& text, const ColourRuns& colours);

    // Empties the content, giving back its memory.
    void clear();
    bool isEmptyStream() const { return !m_isArticle && m_stream.isEmpty(); }
    bool holdsArticle() const { return m_isArticle; }

    // The article the content stands for.
    ArticleContent read() const;
    // Whether read() would give text, colours aside; without a copy of the article.
    bool holdsText(QStringView text) const;
    // The serialised form: our format for an article, the bytes as they are for a stream.
    QByteArray toStream() const;

    // Bytes held that are not yet in counted, which then holds them too: pieces shared
    // with other contents count once.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

private:
    void storeText(const QString& text);

    bool m_isArticle = false;
    SharedText m_text;
    SharedColourRuns m_colours;
    QByteArray m_stream;
};

// Our format: the marker, then the colour runs, then the text as UTF-8.
QByteArray SerialiseArticleContent(const ArticleContent& content);
// The article in a stream of our format, or nothing when the stream is not one.
std::optional<ArticleContent> ParseArticleContent(const QByteArray& stream);
