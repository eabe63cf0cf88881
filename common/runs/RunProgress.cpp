#include "RunProgress.h"

#include <QLocale>
#include <QMutexLocker>

void RunProgress::setStatus(const QString& text)
{
    const QMutexLocker lock(&m_mutex);
    m_status = text;
}

QString RunProgress::status() const
{
    const QMutexLocker lock(&m_mutex);
    return m_status;
}

QString RunProgress::countText(qint64 count)
{
    // The window's texts are English whatever the desktop's language: groups of three
    // digits apart by commas.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}
