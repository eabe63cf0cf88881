#include "CommandLine.h"

#include "StandardOutput.h"
#include "TextFile.h"

#include <QFile>

#include <cstdio>

Expected<CommandLine> CommandLine::parse(const QStringList& args, const QSet<QString>& valueOptions,
                                         const QSet<QString>& flags)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (optionsEnded || !arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-")) {
            line.m_positionals.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString name = arg.mid(2);
        std::optional<QString> inlineValue;
        if (const qsizetype eq = name.indexOf(u'='); eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name.truncate(eq);
        }
        if (flags.contains(name) && !inlineValue) {
            line.m_flags.insert(name);
        } else if (valueOptions.contains(name)) {
            if (inlineValue) {
                line.m_values.insert(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                line.m_values.insert(name, args.at(++i));
            } else {
                return Expected<CommandLine>::failure(
                    QStringLiteral("option --%1 needs a value").arg(name));
            }
        } else {
            return Expected<CommandLine>::failure(QStringLiteral("unknown option --%1").arg(name));
        }
    }
    return line;
}

Expected<std::optional<std::uint64_t>> CommandLine::unsignedValue(const QString& option,
                                                                  std::uint64_t max) const
{
    if (!m_values.contains(option))
        return std::optional<std::uint64_t>();
    const QString text = m_values.value(option);
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 10);
    if (!ok || text.startsWith(u'+') || text.startsWith(u'-') || number > max)
        return Expected<std::optional<std::uint64_t>>::failure(
            QStringLiteral("--%1 needs a whole number from 0 to %2, not \"%3\"")
                .arg(option).arg(max).arg(text));
    return std::optional<std::uint64_t>(number);
}

Expected<QString> ReadArticleInput(const QString& pathOrEmpty)
{
    const Expected<QByteArray> bytes = ReadArticleInputBytes(pathOrEmpty);
    if (!bytes)
        return Expected<QString>::failure(bytes.error());
    return JoinLinesCrLf(DecodeUpToNul(*bytes));
}

Expected<QByteArray> ReadArticleInputBytes(const QString& pathOrEmpty)
{
    if (!pathOrEmpty.isEmpty() && pathOrEmpty != QLatin1String("-"))
        return ReadFileBytes(pathOrEmpty);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        return Expected<QByteArray>::failure(
            QStringLiteral("Cannot read standard input. %1").arg(in.errorString()));
    const QByteArray bytes = in.readAll();
    // A directory or a broken device as input is an error, not an empty article.
    if (in.error() != QFileDevice::NoError)
        return Expected<QByteArray>::failure(
            QStringLiteral("Cannot read standard input. %1").arg(in.errorString()));
    return bytes;
}

bool WriteStdout(const QString& text)
{
    return StandardOutput::write(text.toUtf8());
}

void WriteStderr(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}
