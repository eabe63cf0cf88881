#pragma once

#include "InputCheck.h"
#include "RandomSource.h"
#include "ShufflerSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// The Super Article: an optional title token of every title, and ASPPAIni paragraph tokens
// of ASTPPIni tips each, drawn without replacement over the whole article.
struct SuperArticle {
    QString titleText;
    QString contentText;
};

struct SuperArticleOutcome {
    std::optional<InputCheckFailure> check; // a check failed: nothing else happened
    std::optional<QString> shortage;        // too few tips: the message to show
    SuperArticle article;                   // when neither of the above
};

// The lines with an empty line between neighbours, every line followed by CR LF.
QString JoinParagraphs(const QStringList& lines);

// Checks the input and builds the article, drawing from random in whatever state it is.
SuperArticleOutcome BuildSuperArticle(const QString& tipsText, const QString& titlesText,
                                      const ShufflerSettings& settings, RandomSource& random);

inline const QString kAbortedBySoftwareStatus = QStringLiteral("Process aborted by software.");
