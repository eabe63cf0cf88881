#include "MyThesThesaurus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <mythes.hxx>

namespace {

// The data's first line names its encoding, e.g. "UTF-8" or "ISO8859-1".
QByteArray readEncoding(const QString& dataPath)
{
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readLine(200).trimmed();
}

// Qt's name for an encoding as the MyThes data names it.
QByteArray qtEncodingName(const QByteArray& name)
{
    const QByteArray upper = name.toUpper();
    if (upper == "ISO8859-1" || upper == "ISO-8859-1" || upper == "LATIN1")
        return "ISO-8859-1";
    if (upper.startsWith("ISO8859-"))
        return "ISO-8859-" + upper.mid(8);
    return name;
}

bool readable(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isReadable() && info.size() > 0;
}

// "ample (similar term)" -> "ample".
QString withoutAnnotation(const QString& synonym)
{
    const qsizetype open = synonym.indexOf(u'(');
    return (open < 0 ? synonym : synonym.left(open)).trimmed();
}

bool isAntonym(const QString& synonym)
{
    return synonym.endsWith(QLatin1String("(antonym)"));
}

} // namespace

MyThesThesaurus::MyThesThesaurus(const QString& indexPath, const QString& dataPath)
{
    if (!readable(indexPath) || !readable(dataPath))
        return;
    m_encoding = qtEncodingName(readEncoding(dataPath));
    if (m_encoding.isEmpty() || !QStringDecoder(m_encoding.constData()).isValid())
        return;
    auto thes = std::make_unique<MyThes>(QFile::encodeName(indexPath).constData(),
                                         QFile::encodeName(dataPath).constData());
    // MyThes keeps no error state; an index it could not read has no encoding.
    if (thes->get_th_encoding())
        m_thes = std::move(thes);
}

MyThesThesaurus::~MyThesThesaurus() = default;

std::unique_ptr<MyThesThesaurus> MyThesThesaurus::openDefault(const QString& programFolder)
{
    const QDir own(programFolder);
    const QString ownData = own.filePath(QStringLiteral("Lexinor.adt"));
    const QString ownIndex = own.filePath(QStringLiteral("Lexinor.idx"));
    if (readable(ownData) && readable(ownIndex)) {
        auto thesaurus = std::make_unique<MyThesThesaurus>(ownIndex, ownData);
        if (thesaurus->isOpen())
            return thesaurus;
    }
    return std::make_unique<MyThesThesaurus>(QStringLiteral("/usr/share/mythes/th_en_US_v2.idx"),
                                             QStringLiteral("/usr/share/mythes/th_en_US_v2.dat"));
}

bool MyThesThesaurus::lookup(const QString& word)
{
    m_contexts.clear();
    if (!m_thes || word.isEmpty())
        return false;
    if (lookupExact(word))
        return true;
    const QString lower = word.toLower();
    return lower != word && lookupExact(lower);
}

bool MyThesThesaurus::lookupExact(const QString& word)
{
    QStringEncoder encode(m_encoding.constData());
    const QByteArray key = encode(word);
    if (encode.hasError() || key.isEmpty() || key.size() >= MAX_WD_LEN)
        return false;

    mentry* meanings = nullptr;
    const int count = m_thes->Lookup(key.constData(), int(key.size()), &meanings);
    if (count <= 0 || !meanings)
        return false;

    QStringDecoder decode(m_encoding.constData());
    auto text = [&decode](const char* bytes) { return bytes ? QString(decode(QByteArrayView(bytes))) : QString(); };
    for (int m = 0; m < count; ++m) {
        const mentry& meaning = meanings[m];
        QStringList synonyms;
        for (int s = 0; s < meaning.count; ++s) {
            const QString synonym = text(meaning.psyns[s]).trimmed();
            if (!synonym.isEmpty() && !isAntonym(synonym))
                synonyms.append(synonym);
        }
        if (synonyms.isEmpty())
            continue;
        ThesaurusContext context;
        context.contextWord = withoutAnnotation(synonyms.first());
        context.listNumber = 1;
        // MyThes gives "<part of speech> <first synonym>" as the definition.
        const QString definition = text(meaning.defn);
        const QString first = meaning.count > 0 ? text(meaning.psyns[0]) : QString();
        if (!first.isEmpty() && definition.endsWith(u' ' + first))
            context.label = definition.left(definition.size() - first.size() - 1).trimmed();
        context.lists[0] = synonyms;
        m_contexts.append(context);
    }
    m_thes->CleanUpAfterLookup(&meanings, count);
    return !m_contexts.isEmpty();
}
