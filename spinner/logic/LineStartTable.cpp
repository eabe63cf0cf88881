#include "LineStartTable.h"

#include <algorithm>

LineStartTable::LineStartTable() : m_starts{0} {}

void LineStartTable::reset(const QString& documentText)
{
    m_starts.assign(1, 0);
    for (qsizetype i = 0; i < documentText.size(); ++i)
        if (isSeparator(documentText[i]))
            m_starts.push_back(i + 1);
}

bool LineStartTable::resetFromArticle(const QString& articleText)
{
    std::vector<qsizetype> starts{0};
    const char16_t* chars = reinterpret_cast<const char16_t*>(articleText.constData());
    const qsizetype n = articleText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = chars[i];
        if (u > u'\r' && u != u'\u2029')
            continue;
        if (u == u'\r' && i + 1 < n && chars[i + 1] == u'\n') {
            // Each earlier break takes one position less in the document.
            starts.push_back(i + 2 - qsizetype(starts.size()));
            ++i;
        } else if (u == u'\r' || u == u'\n' || u == u'\u2029') {
            return false;
        }
    }
    m_starts = std::move(starts);
    return true;
}

void LineStartTable::replace(qsizetype position, qsizetype removed, const QString& added)
{
    // A line starts after each separator, so starts in (position, position + removed] go
    // with the removed text and those after it move by the change in length.
    auto first = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    auto last = std::upper_bound(first, m_starts.end(), position + removed);
    const qsizetype shift = added.size() - removed;
    for (auto it = last; it != m_starts.end(); ++it)
        *it += shift;
    std::vector<qsizetype> fresh;
    for (qsizetype i = 0; i < added.size(); ++i)
        if (isSeparator(added[i]))
            fresh.push_back(position + i + 1);
    if (static_cast<qsizetype>(fresh.size()) == last - first) {
        std::copy(fresh.begin(), fresh.end(), first);
    } else {
        const auto at = m_starts.erase(first, last);
        m_starts.insert(at, fresh.begin(), fresh.end());
    }
}

qsizetype LineStartTable::lineOfDocument(qsizetype position) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max<qsizetype>(0, (it - m_starts.begin()) - 1);
}

qsizetype LineStartTable::toArticle(qsizetype documentPosition) const
{
    return documentPosition + lineOfDocument(documentPosition);
}

qsizetype LineStartTable::toDocument(qsizetype articlePosition) const
{
    // Line k starts at article position m_starts[k] + k, which grows with k.
    qsizetype low = 0;
    qsizetype high = lineCount() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (m_starts[mid] + mid <= articlePosition)
            low = mid;
        else
            high = mid - 1;
    }
    qsizetype position = articlePosition - low;
    if (low + 1 < lineCount())
        position = std::min(position, m_starts[low + 1] - 1);
    return std::max<qsizetype>(0, position);
}

QString LineStartTable::articleText(const QString& documentText)
{
    QString out;
    out.reserve(documentText.size() + documentText.size() / 16 + 2);
    qsizetype from = 0;
    for (qsizetype i = 0; i < documentText.size(); ++i) {
        if (isSeparator(documentText[i])) {
            out.append(QStringView(documentText).mid(from, i - from));
            out.append(u"\r\n");
            from = i + 1;
        }
    }
    out.append(QStringView(documentText).mid(from));
    return out;
}
