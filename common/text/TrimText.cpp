#include "TrimText.h"

namespace {

bool isControlOrBlank(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

QString TrimText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isControlOrBlank(text.at(begin)))
        ++begin;
    while (end > begin && isControlOrBlank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

bool IsBlankText(const QString& text)
{
    for (QChar c : text)
        if (!isControlOrBlank(c))
            return false;
    return true;
}
