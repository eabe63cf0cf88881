#pragma once

#include "InputCheck.h"
#include "RandomSource.h"
#include "RunFlags.h"
#include "ShufflerSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What a Random Shuffler run needs from its surroundings.
struct RandomShufflerHooks {
    std::function<void(const QString&)> setStatus;
    // Lets pending window events run; called once per article, before the article is drawn.
    std::function<void()> letEventsThrough;
    // After every article written: how many of how many the run started with.
    std::function<void(int written, int total)> progress;
    // When set, the text of every article written, as written, goes here at once and the
    // outcome keeps none: a long run need not hold all its articles.
    std::function<void(const QString& text)> articleText;
};

struct RandomShufflerOutcome {
    enum class Kind { AlreadyBusy, CheckFailed, Completed, Aborted, WriteFailed };
    Kind kind = Kind::AlreadyBusy;
    std::optional<InputCheckFailure> check; // CheckFailed
    QString error;                          // WriteFailed
    int articlesWritten = 0;
    QStringList articles; // Completed, Aborted: the text of article N at N - 1, as written
                          // (none when the hooks take them)
};

// Writes the articles of one run into the output folder. Tips, titles and the article
// count are taken at the start; everything else is read from settings afresh for every
// article, since the window's controls stay live and write into that record during a run.
class RandomShuffler {
public:
    RandomShuffler(const ShufflerSettings& settings, RunFlags& flags, RandomSource& random,
                   RandomShufflerHooks hooks);

    // The checks in order; the first that fails.
    static std::optional<InputCheckFailure> Check(const QString& tipsText, const QString& titlesText,
                                                  const ShufflerSettings& settings);

    RandomShufflerOutcome GenerateRandomArticles(const QString& tipsText, const QString& titlesText);

private:
    const ShufflerSettings& m_settings;
    RunFlags& m_flags;
    RandomSource& m_random;
    RandomShufflerHooks m_hooks;
};

inline const QString kCompletedStatus = QStringLiteral("Process completed successfully!");
inline const QString kAbortedByUserStatus = QStringLiteral("Process aborted by user");
