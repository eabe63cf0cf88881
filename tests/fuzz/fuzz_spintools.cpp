#include "FuzzTargets.h"
#include "SeededArticle.h"
#include "SpinChoiceFile.h"
#include "SpinChoicePlan.h"
#include "SpinCount.h"
#include "SpinPlannedResolver.h"
#include "SpinCountStream.h"
#include "SpinLengthsStream.h"
#include "SpinSyntaxCheckStream.h"
#include "UnclosedBraceScan.h"
#include "SpinResolver.h"
#include "SpinSyntaxCheck.h"
#include "SpinVersionLengths.h"
#include "SpinVersionSequence.h"
#include "TextCodec.h"
#include "TextFile.h"

#include <QSet>

#include <cstdlib>

namespace {

bool holdsSyntax(const QString& text)
{
    return text.contains(u'{') || text.contains(u'}') || text.contains(u'|');
}

// The readings in pieces give what the whole-text functions give, the text cut into
// pieces of the size given.
void compareStreams(const QString& text, qsizetype pieceSize, const SpinSyntaxReport& report)
{
    std::vector<QStringView> pieces;
    for (qsizetype at = 0; at < text.size(); at += pieceSize)
        pieces.push_back(QStringView(text).sliced(at, std::min(pieceSize, text.size() - at)));
    UnclosedBraceScan braces;
    SpinCountStream count(braces);
    SpinLengthsStream lengths(braces);
    std::vector<SpinSyntaxProblem> problems;
    SpinSyntaxCheckStream check(braces, [&](const SpinSyntaxProblem& p) {
        problems.push_back(p);
        return true;
    });
    for (QStringView piece : pieces)
        if (!braces.feed(piece))
            break;
    for (QStringView piece : pieces) {
        count.feed(piece);
        check.feed(piece);
        lengths.feed(piece);
    }
    if (QString::fromLatin1(count.decimal()) != CountSpinVersions(text))
        std::abort();
    const SpinVersionLengths whole = MeasureSpinVersions(text);
    if (lengths.lengths().shortest != whole.shortest || lengths.lengths().longest != whole.longest)
        std::abort();
    if (problems.size() != report.problems.size())
        std::abort();
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (problems[i].toString() != report.problems[i].toString())
            std::abort();
    if (problems.empty() && check.summary().summary() != report.summary())
        std::abort();
}

// Resolving in two readings, the draws first and the chosen text after, gives the bytes and
// the draws of the whole-text resolver; Latin-1 keeps every byte of the UTF-8 as it is.
void compareTwoReadings(const QString& text, std::uint64_t seed, qsizetype pieceSize)
{
    const QByteArray bytes = text.toUtf8();
    RandomSource whole(std::make_unique<SplitMix64SeedSource>(seed));
    const QByteArray expected =
        JoinLinesCrLf(ResolveSpinText(JoinLinesCrLf(QString::fromLatin1(bytes)), whole)).toLatin1();
    RandomSource random(std::make_unique<SplitMix64SeedSource>(seed));
    SpinChoiceFile choices;
    SpinChoicePlan plan(random, choices);
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        plan.feed(bytes.constData() + at, std::min(pieceSize, bytes.size() - at));
    QByteArray out;
    SpinPlannedResolver resolver(random, choices, [&out](const char* data, qsizetype size) { out.append(data, size); });
    for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
        resolver.feed(bytes.constData() + at, std::min(pieceSize, bytes.size() - at));
    resolver.finish();
    if (out != expected || random.state() != whole.state())
        std::abort();
}

} // namespace

// The check, the lengths and the listing agree with each other and with the resolver: a
// clean check means a resolved version keeps no brace or bar (and a problem means it keeps
// one); the listing has as many versions as the count, their shortest and longest are the
// measured ones, and the resolver's version is one of them. The readings in pieces agree
// with the whole-text ones.
int Fuzz_spintools(const std::uint8_t* data, std::size_t size)
{
    const std::optional<SeededArticle> input = SeededArticle::from(data, size);
    if (!input)
        return 0;
    const QString& text = input->text;
    RandomSource random(std::make_unique<SplitMix64SeedSource>(input->seed));
    const QString resolved = ResolveSpinText(text, random);

    const SpinSyntaxReport report = CheckSpinSyntax(text);
    if (report.problems.empty() == holdsSyntax(resolved))
        std::abort();
    for (std::size_t i = 1; i < report.problems.size(); ++i) {
        const SpinSyntaxProblem& a = report.problems[i - 1];
        const SpinSyntaxProblem& b = report.problems[i];
        if (a.line > b.line || (a.line == b.line && a.column >= b.column))
            std::abort();
    }

    compareStreams(text, qsizetype(1 + input->seed % 13), report);
    compareTwoReadings(text, input->seed, qsizetype(1 + input->seed % 7));

    const SpinVersionLengths lengths = MeasureSpinVersions(text);
    if (lengths.shortest > lengths.longest || lengths.longest > text.size())
        std::abort();
    bool small = false;
    const qlonglong count = CountSpinVersions(text).toLongLong(&small);
    if (!small || count > 3000)
        return 0;
    SpinVersionSequence versions(text);
    QSet<QString> listed;
    qlonglong n = 0;
    qsizetype shortest = text.size() + 1, longest = -1;
    QString version;
    while (versions.appendNext(version)) {
        ++n;
        shortest = std::min(shortest, version.size());
        longest = std::max(longest, version.size());
        listed.insert(version);
        version.clear();
    }
    if (n != count || !listed.contains(resolved))
        std::abort();
    // Lengths count characters and the listing UTF-16 units: compare where they are one.
    if (text.size() == text.toUcs4().size() && (shortest != lengths.shortest || longest != lengths.longest))
        std::abort();
    return 0;
}
