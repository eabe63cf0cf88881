#pragma once

#include "ArticleChange.h"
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
    // own text is never shared (sharing would make its next edit copy it). The colours are
    // taken as the store's blocks, which the snapshot then shares. With change, the text
    // differs from this content's only where change says, and only that is compared.
    void storeArticle(GapView text, const ColourStore& colours,
                      const ArticleChange* change = nullptr);
    void storeArticle(GapView text, const ColourRuns& colours,
                      const ArticleChange* change = nullptr);
    // The same with the text's pieces made ahead of time: they are taken as they are.
    void storeArticle(const SharedText& pieces, const ColourStore& colours);

    // Empties the content, giving back its memory.
    void clear();
    bool isEmptyStream() const { return !m_isArticle && m_stream.isEmpty(); }
    bool holdsArticle() const { return m_isArticle; }

    // The article the content stands for.
    ArticleContent read() const;
    // Whether read() would give text, colours aside; without a copy of the article.
    bool holdsText(GapView text) const;
    // The text's characters [from, from + count), which must lie in it; an article only.
    QString textMid(qsizetype from, qsizetype count) const { return m_text.mid(from, count); }
    // Whether the text from position on begins with text; an article only.
    bool holdsTextAt(qsizetype position, GapView text) const { return m_text.holdsAt(position, text); }
    qsizetype textSize() const { return m_isArticle ? m_text.size() : read().text.size(); }
    ColourRuns colours() const { return m_isArticle ? m_colours.toRuns() : read().colours; }
    // How many leading and trailing characters two articles keep in the same pieces.
    std::pair<qsizetype, qsizetype> sharedEnds(const SnapshotContent& other) const
    {
        return m_text.sharedEnds(other.m_text);
    }
    // The colour runs as SharedColourRuns gives them; an article only.
    const SharedColourRuns& sharedColours() const { return m_colours; }
    // Changes with every storeArticle; copies keep it.
    quint64 id() const { return m_id; }
    // The pieces the last storeArticle made.
    const std::vector<std::weak_ptr<SharedBlock>>& madeBlocks() const { return m_text.madePieces(); }

    // The serialised form: our format for an article, the bytes as they are for a stream.
    QByteArray toStream() const;

    // Bytes held that are not yet in counted, which then holds them too: pieces shared
    // with other contents count once.
    qsizetype memoryBytes(std::unordered_set<const void*>& counted) const;

private:
    void storeText(GapView text, const ArticleChange* change);
    void becomeNewArticle();

    bool m_isArticle = false;
    quint64 m_id = 0;
    SharedText m_text;
    SharedColourRuns m_colours;
    QByteArray m_stream;
};

// Our format: the marker, then the colour runs, then the text as UTF-8.
QByteArray SerialiseArticleContent(const ArticleContent& content);
// The article in a stream of our format, or nothing when the stream is not one.
std::optional<ArticleContent> ParseArticleContent(const QByteArray& stream);
