#include "RandomShuffler.h"

#include "ArticleFile.h"
#include "DrawPool.h"
#include "FileSystemName.h"
#include "FolderRunLock.h"
#include "SourceLines.h"
#include "TrimText.h"


#include <algorithm>
#include <cstdlib>

RandomShuffler::RandomShuffler(const ShufflerSettings& settings, RunFlags& flags,
                               RandomSource& random, RandomShufflerHooks hooks)
    : m_settings(settings), m_flags(flags), m_random(random), m_hooks(std::move(hooks))
{
}

std::optional<InputCheckFailure> RandomShuffler::Check(const QString& tipsText,
                                                       const QString& titlesText,
                                                       const ShufflerSettings& s)
{
    if (CountNonBlankLines(tipsText) == 0)
        return InputCheckFailure{kNoTipsMessage, ShufflerControl::SourceTips};
    if (s.RSPPAEnd < s.RSPPAIni)
        return InputCheckFailure{QStringLiteral("Please provide a valid Range of Paragraphs."),
                                 ShufflerControl::ParagraphsFrom};
    if (s.RSFixedTitle && TrimText(s.FixedTitle).isEmpty())
        return InputCheckFailure{
            QStringLiteral("Please provide a valid fixed title if you want to use these settings."),
            ShufflerControl::FixedTitle};
    if (s.RSRandomTitle && CountNonBlankLines(titlesText) == 0)
        return InputCheckFailure{kNoTitlesMessage, ShufflerControl::SourceTitles};
    if (s.RSUseTitles && !s.RSRandomTitle)
        return InputCheckFailure{
            QStringLiteral("Please select the option \"Choose random titles from my Source Titles\" "
                           "if you want to use these settings."),
            ShufflerControl::SourceTitles};
    // The suffix is part of a file name: a path separator would put articles elsewhere.
    if (s.RSPrefixFileName && s.RSPrefix.contains(u'/'))
        return InputCheckFailure{kInvalidSuffixMessage, ShufflerControl::FileNameSuffix};
    if (!IsExistingFolder(TrimText(s.BrowseRSOutputFolder)))
        return InputCheckFailure{
            QStringLiteral("Please provide a valid Output Folder to save your articles."),
            ShufflerControl::OutputFolder};
    return std::nullopt;
}

RandomShufflerOutcome RandomShuffler::GenerateRandomArticles(const QString& tipsText,
                                                             const QString& titlesText)
{
    using Kind = RandomShufflerOutcome::Kind;
    if (m_flags.Busy)
        return {Kind::AlreadyBusy, std::nullopt, {}, 0, {}};
    if (auto failure = Check(tipsText, titlesText, m_settings))
        return {Kind::CheckFailed, std::move(failure), {}, 0, {}};

    m_flags.Busy = true;
    m_flags.StopRequested = false;
    // Whatever ends the run, a new one can start afterwards.
    struct ClearFlags {
        RunFlags& flags;
        ~ClearFlags() { flags = RunFlags(); }
    } clearFlags{m_flags};

    DrawPool tips(SourceEntries(tipsText));
    DrawPool titles(SourceEntries(titlesText));
    const int articleCount = m_settings.RSArticlesToCreate;

    // The folder is read afresh for every article; the one written into is held against
    // other runs.
    FolderRunLock lock;
    int written = 0;
    QStringList articles;
    QList<QStringView> paragraphs;
    for (int number = 1; number <= articleCount; ++number) {
        m_random.Reseed();
        if (m_flags.StopRequested)
            break;
        m_hooks.setStatus(QStringLiteral("Generating Article ") + QString::number(number)
                          + QStringLiteral(" of ") + QString::number(m_settings.RSArticlesToCreate)
                          + QStringLiteral("..."));
        if (m_hooks.letEventsThrough)
            m_hooks.letEventsThrough();

        QString title;
        if (m_settings.RSFixedTitle)
            title = m_settings.FixedTitle;
        // Random titles may be switched on during a run that started without titles;
        // with nothing to draw from, the title stays as it is.
        if (m_settings.RSRandomTitle) {
            if (titles.isEmpty())
                titles.refill();
            if (!titles.isEmpty())
                title = titles.draw(m_random);
        }

        const qint32 from = m_settings.RSPPAIni;
        const qint32 toPlusOne = m_settings.RSPPAEnd + 1;
        const auto spread = static_cast<std::uint32_t>(std::abs(qint64(from) - toPlusOne));
        const qint64 count = std::min(from, toPlusOne) + qint64(m_random.RandomBelow(spread));

        paragraphs.clear();
        for (qint64 k = 0; k < count; ++k) {
            if (m_flags.StopRequested)
                break;
            if (tips.isEmpty())
                tips.refill();
            paragraphs.append(tips.draw(m_random));
        }

        const QString folder = TrimText(m_settings.BrowseRSOutputFolder);
        Status status = Status::success();
        if (lock.folder() != folder)
            status = lock.take(folder);
        if (status)
            status = WriteArticleFile(m_settings, number, title, paragraphs);
        if (!status)
            return {Kind::WriteFailed, std::nullopt, status.error(), written, {}};
        ++written;
        if (m_hooks.articleText)
            m_hooks.articleText(ArticleFileText(m_settings, title, paragraphs));
        else
            articles.append(ArticleFileText(m_settings, title, paragraphs));
        if (m_hooks.progress)
            m_hooks.progress(written, articleCount);
    }
    const bool aborted = m_flags.StopRequested;
    m_hooks.setStatus(aborted ? kAbortedByUserStatus : kCompletedStatus);
    return {aborted ? Kind::Aborted : Kind::Completed, std::nullopt, {}, written, std::move(articles)};
}
