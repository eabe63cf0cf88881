#pragma once

#include <QString>

// The control that gets the keyboard focus when a check before a run fails.
enum class ShufflerControl {
    SourceTips,
    SourceTitles,
    ParagraphsFrom,
    FixedTitle,
    FileNameSuffix,
    OutputFolder,
};

// A check before a run that failed: the message box text and where the focus goes.
struct InputCheckFailure {
    QString message;
    ShufflerControl focus;
};

// Messages shared by both generators.
inline const QString kNoTipsMessage = QStringLiteral("Please enter tips to generate your articles.");
inline const QString kNoTitlesMessage = QStringLiteral(
    "Please provide at least one title in your list if you want to use these settings.");
inline const QString kInvalidSuffixMessage = QStringLiteral("Please provide a valid File Name Sufix.");
