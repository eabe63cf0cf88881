#include "SettingsFile.h"

#include "ExtractTaggedValue.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <limits>
#include <variant>

namespace {

using Field = std::variant<qint32 ShufflerSettings::*, bool ShufflerSettings::*,
                           QString ShufflerSettings::*>;

struct Entry {
    const char* key;
    Field field;
};

// File order; a value that does not convert falls back to the built-in default.
const Entry kEntries[] = {
    {"RSArticlesToCreate", &ShufflerSettings::RSArticlesToCreate},
    {"RSPPAIni", &ShufflerSettings::RSPPAIni},
    {"RSPPAEnd", &ShufflerSettings::RSPPAEnd},
    {"RSInsertTitles", &ShufflerSettings::RSInsertTitles},
    {"RSFixedTitle", &ShufflerSettings::RSFixedTitle},
    {"FixedTitle", &ShufflerSettings::FixedTitle},
    {"RSRandomTitle", &ShufflerSettings::RSRandomTitle},
    {"RSPrefixFileName", &ShufflerSettings::RSPrefixFileName},
    {"RSPrefix", &ShufflerSettings::RSPrefix},
    {"RSUseTitles", &ShufflerSettings::RSUseTitles},
    {"BrowseRSOutputFolder", &ShufflerSettings::BrowseRSOutputFolder},
    {"ASTPPIni", &ShufflerSettings::ASTPPIni},
    {"ASPPAIni", &ShufflerSettings::ASPPAIni},
    {"ASGroupTitles", &ShufflerSettings::ASGroupTitles},
};

QString openingTag(const char* key)
{
    return QStringLiteral("<%%") + QLatin1String(key) + QStringLiteral("%%>");
}

QString closingTag(const char* key)
{
    return QStringLiteral("<%%/") + QLatin1String(key) + QStringLiteral("%%>");
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>; // older compilers need the guide for aggregates

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// A decimal number with optional fraction and exponent, blanks allowed around it.
bool readsAsNumber(const QString& value, double& number)
{
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && value.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    if (i < n && (value.at(i) == u'+' || value.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(value.at(i))) { ++i; ++digits; }
    if (i < n && value.at(i) == u'.') {
        ++i;
        while (i < n && isDigit(value.at(i))) { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < n && (value.at(i) == u'e' || value.at(i) == u'E')) {
        ++i;
        if (i < n && (value.at(i) == u'+' || value.at(i) == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isDigit(value.at(i))) { ++i; ++exponentDigits; }
        if (exponentDigits == 0)
            return false;
    }
    const qsizetype end = i;
    while (i < n && value.at(i) == u' ')
        ++i;
    if (i != n)
        return false;
    number = value.mid(start, end - start).toDouble();
    return true;
}

} // namespace

std::optional<qint32> ParseSettingInteger(const QString& value)
{
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n && value.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (value.at(i) == u'+' || value.at(i) == u'-')) {
        negative = value.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && value.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && value.at(i) == u'0' && (value.at(i + 1) == u'x' || value.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return std::nullopt;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = base == 16 ? hexDigit(value.at(i)) : (isDigit(value.at(i)) ? value.at(i).unicode() - u'0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > qint64(1) << 31)
            return std::nullopt;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(result);
}

std::optional<bool> ParseSettingBoolean(const QString& value)
{
    double number = 0;
    if (readsAsNumber(value, number))
        return number != 0;
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString FormatShufflerSettings(const ShufflerSettings& settings)
{
    QString text;
    for (const Entry& entry : kEntries) {
        const QString value = std::visit(
            Overloaded{
                [&](qint32 ShufflerSettings::*f) { return QString::number(settings.*f); },
                [&](bool ShufflerSettings::*f) {
                    return settings.*f ? QStringLiteral("-1") : QStringLiteral("0");
                },
                [&](QString ShufflerSettings::*f) { return settings.*f; },
            },
            entry.field);
        text += openingTag(entry.key) + value + closingTag(entry.key) + QStringLiteral("\r\n");
    }
    return text;
}

ShufflerSettings ParseShufflerSettings(const QString& fileText)
{
    const ShufflerSettings defaults;
    ShufflerSettings settings;
    QString working = fileText;
    for (const Entry& entry : kEntries) {
        const QString value =
            ExtractTaggedValue(working, openingTag(entry.key), closingTag(entry.key), 0);
        std::visit(Overloaded{
                       [&](qint32 ShufflerSettings::*f) {
                           settings.*f = ParseSettingInteger(value).value_or(defaults.*f);
                       },
                       [&](bool ShufflerSettings::*f) {
                           settings.*f = ParseSettingBoolean(value).value_or(defaults.*f);
                       },
                       [&](QString ShufflerSettings::*f) { settings.*f = value; },
                   },
                   entry.field);
    }
    return settings;
}

Expected<ShufflerSettings> ReadShufflerSettings(const QString& path)
{
    if (!QFileInfo::exists(path))
        return ShufflerSettings();
    const Expected<QString> text = ReadRegularTextFile(path);
    if (!text)
        return Expected<ShufflerSettings>::failure(text.error());
    return ParseShufflerSettings(*text);
}

Status WriteShufflerSettings(const QString& path, const ShufflerSettings& settings)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteTextExact(path, FormatShufflerSettings(settings));
}
