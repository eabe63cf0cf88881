#include "SuperArticle.h"

#include "DrawPool.h"
#include "SourceLines.h"

QString JoinParagraphs(const QStringList& lines)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += QStringLiteral("\r\n");
        text += lines.at(i) + QStringLiteral("\r\n");
    }
    return text;
}

SuperArticleOutcome BuildSuperArticle(const QString& tipsText, const QString& titlesText,
                                      const ShufflerSettings& settings, RandomSource& random)
{
    SuperArticleOutcome outcome;
    if (CountNonBlankLines(tipsText) == 0) {
        outcome.check = InputCheckFailure{kNoTipsMessage, ShufflerControl::SourceTips};
        return outcome;
    }
    if (settings.ASGroupTitles && CountNonBlankLines(titlesText) == 0) {
        outcome.check = InputCheckFailure{kNoTitlesMessage, ShufflerControl::SourceTitles};
        return outcome;
    }

    DrawPool tips(SourceEntries(tipsText));
    const QStringList titles = SourceEntries(titlesText);
    if (settings.ASGroupTitles)
        outcome.article.titleText = u'{' + titles.join(u'|') + u'}';

    const qint64 needed = qint64(settings.ASPPAIni) * settings.ASTPPIni;
    if (tips.size() < needed) {
        outcome.shortage = QStringLiteral("You need at least %1 tips to generate your "
                                          "\"Super Article\" with these settings.")
                               .arg(needed);
        return outcome;
    }

    QStringList tokens;
    for (qint32 p = 0; p < settings.ASPPAIni; ++p) {
        QString token;
        for (qint32 t = 0; t < settings.ASTPPIni; ++t) {
            if (t > 0)
                token += u'|';
            token += tips.draw(random);
        }
        tokens.append(u'{' + token + u'}');
    }
    outcome.article.contentText = JoinParagraphs(tokens);
    return outcome;
}
