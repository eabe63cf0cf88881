#include "SnapshotContent.h"

#include "TextCodec.h"

#include <QDataStream>
#include <QIODevice>

#include <atomic>

// Shaped like a rich-text header so that a stream shown as plain text is easy to spot.
const QByteArray SnapshotContent::Marker = QByteArrayLiteral("{\\wordloom1\\");

SnapshotContent SnapshotContent::fromArticle(const ArticleContent& content)
{
    SnapshotContent result;
    result.storeArticle(content.text, content.colours);
    return result;
}

SnapshotContent SnapshotContent::fromStream(QByteArray stream)
{
    SnapshotContent result;
    result.m_stream = std::move(stream);
    return result;
}

void SnapshotContent::becomeNewArticle()
{
    static std::atomic<quint64> lastId{0};
    m_stream = QByteArray();
    m_isArticle = true;
    m_id = ++lastId;
}

void SnapshotContent::storeText(GapView text, const ArticleChange* change)
{
    if (!m_isArticle)
        change = nullptr; // nothing to keep
    becomeNewArticle();
    if (!change)
        m_text.assign(text);
    else if (change->textChanged)
        m_text.assign(text, change->from, text.size() - change->to);
    else
        m_text.assign(text, text.size(), 0);
}

void SnapshotContent::storeArticle(GapView text, const ColourStore& colours,
                                   const ArticleChange* change)
{
    storeText(text, change);
    m_colours.assign(colours);
}

void SnapshotContent::storeArticle(GapView text, const ColourRuns& colours,
                                   const ArticleChange* change)
{
    storeText(text, change);
    m_colours.assign(colours);
}

void SnapshotContent::storeArticle(const SharedText& pieces, const ColourStore& colours)
{
    becomeNewArticle();
    m_text = pieces;
    m_colours.assign(colours);
}

void SnapshotContent::clear()
{
    *this = SnapshotContent();
}

ArticleContent SnapshotContent::read() const
{
    if (m_isArticle)
        return {m_text.toString(), m_colours.toRuns()};
    if (auto parsed = ParseArticleContent(m_stream))
        return std::move(*parsed);
    return {DecodeText(m_stream), {}};
}

bool SnapshotContent::holdsText(GapView text) const
{
    if (isEmptyStream())
        return text.isEmpty();
    return m_isArticle ? m_text.equals(text) : text.equals(read().text);
}

QByteArray SnapshotContent::toStream() const
{
    return m_isArticle ? SerialiseArticleContent(read()) : m_stream;
}

qsizetype SnapshotContent::memoryBytes(std::unordered_set<const void*>& counted) const
{
    if (!m_isArticle)
        return m_stream.capacity();
    return m_text.memoryBytes(counted) + m_colours.memoryBytes(counted);
}

QByteArray SerialiseArticleContent(const ArticleContent& content)
{
    QByteArray stream = SnapshotContent::Marker;
    QDataStream out(&stream, QIODevice::Append);
    out.setVersion(QDataStream::Qt_6_4);
    out << quint64(content.colours.size());
    for (const ColourRun& run : content.colours)
        out << qint64(run.start) << qint64(run.length) << quint32(run.colour);
    out << content.text.toUtf8();
    return stream;
}

std::optional<ArticleContent> ParseArticleContent(const QByteArray& stream)
{
    if (!stream.startsWith(SnapshotContent::Marker))
        return std::nullopt;
    QDataStream in(stream.sliced(SnapshotContent::Marker.size()));
    in.setVersion(QDataStream::Qt_6_4);
    quint64 count = 0;
    in >> count;
    // Each run takes 20 bytes: a count beyond what the stream holds is damage.
    if (in.status() != QDataStream::Ok || count > quint64(stream.size()) / 20)
        return std::nullopt;
    ArticleContent content;
    content.colours.reserve(count);
    for (quint64 i = 0; i < count; ++i) {
        qint64 start = 0, length = 0;
        quint32 colour = 0;
        in >> start >> length >> colour;
        content.colours.push_back({qsizetype(start), qsizetype(length), colour});
    }
    QByteArray utf8;
    in >> utf8;
    if (in.status() != QDataStream::Ok || !in.atEnd() || !IsValidUtf8(utf8.constData(), utf8.size()))
        return std::nullopt;
    content.text = QString::fromUtf8(utf8);
    return content;
}
