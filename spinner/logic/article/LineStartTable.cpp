#include "LineStartTable.h"

#include <algorithm>

LineStartTable::LineStartTable() : m_starts{0} {}

void LineStartTable::reset(const QString& documentText, const std::vector<qsizetype>& softSeparators)
{
    m_starts.assign(1, 0);
    m_soft.clear();
    auto soft = softSeparators.begin();
    for (qsizetype i = 0; i < documentText.size(); ++i) {
        if (!isSeparator(documentText[i]))
            continue;
        while (soft != softSeparators.end() && *soft < i)
            ++soft;
        if (soft != softSeparators.end() && *soft == i)
            m_soft.push_back(lineCount());
        m_starts.push_back(i + 1);
    }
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
    m_soft.clear();
    return true;
}

void LineStartTable::replace(qsizetype position, qsizetype removed, const QString& added,
                             const std::vector<qsizetype>& softSeparators)
{
    // A line starts after each separator, so starts in (position, position + removed] go
    // with the removed text and those after it move by the change in length.
    auto first = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    auto last = std::upper_bound(first, m_starts.end(), position + removed);
    const qsizetype firstLine = first - m_starts.begin();
    const qsizetype lastLine = last - m_starts.begin();
    const qsizetype shift = added.size() - removed;
    for (auto it = last; it != m_starts.end(); ++it)
        *it += shift;
    std::vector<qsizetype> fresh;
    std::vector<qsizetype> freshSoft;
    auto soft = softSeparators.begin();
    for (qsizetype i = 0; i < added.size(); ++i) {
        if (!isSeparator(added[i]))
            continue;
        while (soft != softSeparators.end() && *soft < i)
            ++soft;
        if (soft != softSeparators.end() && *soft == i)
            freshSoft.push_back(firstLine + qsizetype(fresh.size()));
        fresh.push_back(position + i + 1);
    }
    if (static_cast<qsizetype>(fresh.size()) == last - first) {
        std::copy(fresh.begin(), fresh.end(), first);
    } else {
        const auto at = m_starts.erase(first, last);
        m_starts.insert(at, fresh.begin(), fresh.end());
    }
    if (m_soft.empty() && freshSoft.empty())
        return;
    // The soft lines among those removed go; those after them move by the change in lines.
    const auto gone = std::lower_bound(m_soft.begin(), m_soft.end(), firstLine);
    const auto kept = std::lower_bound(gone, m_soft.end(), lastLine);
    const qsizetype lineShift = qsizetype(fresh.size()) - (lastLine - firstLine);
    for (auto it = kept; it != m_soft.end(); ++it)
        *it += lineShift;
    const auto at = m_soft.erase(gone, kept);
    m_soft.insert(at, freshSoft.begin(), freshSoft.end());
}

qsizetype LineStartTable::lineOfDocument(qsizetype position) const
{
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    return std::max<qsizetype>(0, (it - m_starts.begin()) - 1);
}

bool LineStartTable::followsSoftSeparator(qsizetype line) const
{
    return std::binary_search(m_soft.begin(), m_soft.end(), line);
}

bool LineStartTable::isSoftSeparator(qsizetype documentPosition) const
{
    if (m_soft.empty())
        return false;
    const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), documentPosition + 1);
    return it != m_starts.end() && *it == documentPosition + 1
        && followsSoftSeparator(it - m_starts.begin());
}

std::vector<qsizetype> LineStartTable::softSeparatorsIn(qsizetype from, qsizetype to) const
{
    std::vector<qsizetype> positions;
    auto it = std::partition_point(m_soft.begin(), m_soft.end(),
                                   [&](qsizetype line) { return m_starts[line] - 1 < from; });
    for (; it != m_soft.end() && m_starts[*it] - 1 < to; ++it)
        positions.push_back(m_starts[*it] - 1);
    return positions;
}

qsizetype LineStartTable::softBefore(qsizetype line) const
{
    return std::upper_bound(m_soft.begin(), m_soft.end(), line) - m_soft.begin();
}

qsizetype LineStartTable::articleLineStart(qsizetype line) const
{
    // A real break before the line adds one position to the document's, a soft one takes one.
    return m_starts[line] + line - 2 * softBefore(line);
}

qsizetype LineStartTable::toArticle(qsizetype documentPosition) const
{
    const qsizetype line = lineOfDocument(documentPosition);
    return documentPosition - m_starts[line] + articleLineStart(line);
}

qsizetype LineStartTable::toDocument(qsizetype articlePosition) const
{
    // Article line starts never decrease with the line; the last line starting at or
    // before the position holds it (after a soft separator, the line that follows it).
    qsizetype low = 0;
    qsizetype high = lineCount() - 1;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (articleLineStart(mid) <= articlePosition)
            low = mid;
        else
            high = mid - 1;
    }
    qsizetype position = articlePosition - articleLineStart(low) + m_starts[low];
    if (low + 1 < lineCount())
        position = std::min(position, m_starts[low + 1] - 1);
    return std::max<qsizetype>(0, position);
}

QString LineStartTable::articleText(const QString& documentText,
                                    const std::vector<qsizetype>& softSeparators)
{
    QString out;
    out.reserve(documentText.size() + documentText.size() / 16 + 2);
    qsizetype from = 0;
    auto soft = softSeparators.begin();
    for (qsizetype i = 0; i < documentText.size(); ++i) {
        if (isSeparator(documentText[i])) {
            out.append(QStringView(documentText).mid(from, i - from));
            while (soft != softSeparators.end() && *soft < i)
                ++soft;
            if (soft == softSeparators.end() || *soft != i)
                out.append(u"\r\n");
            from = i + 1;
        }
    }
    out.append(QStringView(documentText).mid(from));
    return out;
}
