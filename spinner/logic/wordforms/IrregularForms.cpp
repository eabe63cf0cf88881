#include "IrregularForms.h"

#include <QDir>
#include <QFile>

namespace {

QString blanked(const QString& word)
{
    QString text = word;
    return text.replace(u'_', u' ');
}

} // namespace

IrregularForms IrregularForms::loadWordNet(const QString& folder)
{
    IrregularForms forms;
    const QDir dir(folder);
    const std::pair<PartOfSpeech, const char*> lists[] = {
        {PartOfSpeech::Noun, "noun.exc"}, {PartOfSpeech::Verb, "verb.exc"}, {PartOfSpeech::Adjective, "adj.exc"}};
    for (const auto& [part, name] : lists) {
        QFile file(dir.filePath(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            forms.addLines(part, QString::fromUtf8(file.readAll()));
    }
    return forms;
}

void IrregularForms::addLines(PartOfSpeech part, const QString& lines)
{
    Table& table = m_tables[size_t(part)];
    for (QStringView line : QStringView(lines).split(u'\n')) {
        const QList<QStringView> words = line.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        const QString form = blanked(words[0].toString());
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString base = blanked(words[i].toString());
            if (base == form)
                continue;
            QStringList& bases = table.basesOfForm[form];
            if (!bases.contains(base))
                bases.append(base);
            QStringList& forms = table.formsOfBase[base];
            if (!forms.contains(form))
                forms.append(form);
        }
    }
}

QStringList IrregularForms::basesOf(PartOfSpeech part, const QString& form) const
{
    return m_tables[size_t(part)].basesOfForm.value(form);
}

QStringList IrregularForms::formsOf(PartOfSpeech part, const QString& base) const
{
    return m_tables[size_t(part)].formsOfBase.value(base);
}

bool IrregularForms::isEmpty() const
{
    for (const Table& table : m_tables)
        if (!table.basesOfForm.isEmpty())
            return false;
    return true;
}
