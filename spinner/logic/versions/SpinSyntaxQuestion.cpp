#include "SpinSyntaxQuestion.h"

#include "SpinSyntaxCheck.h"

namespace {
// A long list of places helps no one in a message box; the check command lists them all.
constexpr std::size_t kPlacesShown = 10;
} // namespace

QString SpinSyntaxQuestion(const QString& article)
{
    const SpinSyntaxReport report = CheckSpinSyntax(article);
    if (report.problems.empty())
        return {};
    QString question = QStringLiteral("The spin syntax of the article goes wrong here "
                                      "(line:column):\r\n");
    for (std::size_t i = 0; i < report.problems.size() && i < kPlacesShown; ++i)
        question += report.problems[i].toString() + QStringLiteral("\r\n");
    if (report.problems.size() > kPlacesShown)
        question += QStringLiteral("and %1 more places.\r\n").arg(report.problems.size() - kPlacesShown);
    question += QStringLiteral("\r\nSpin the article as it is?");
    return question;
}
