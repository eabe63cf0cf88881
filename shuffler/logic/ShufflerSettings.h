#pragma once

#include <QString>

// The fourteen settings of the shuffler's two tabs, in the order the settings file stores
// them. The field names are the file's keys.
struct ShufflerSettings {
    qint32 RSArticlesToCreate = 10;
    qint32 RSPPAIni = 5;
    qint32 RSPPAEnd = 8;
    bool RSInsertTitles = true;
    bool RSFixedTitle = false;
    QString FixedTitle;
    bool RSRandomTitle = true;
    bool RSPrefixFileName = true;
    QString RSPrefix = QStringLiteral("articles");
    bool RSUseTitles = false;
    QString BrowseRSOutputFolder;
    qint32 ASTPPIni = 3;
    qint32 ASPPAIni = 5;
    bool ASGroupTitles = true;

    friend bool operator==(const ShufflerSettings&, const ShufflerSettings&) = default;
};

// Ranges of the spin boxes that show the integer settings.
struct SettingRange {
    qint32 minimum;
    qint32 maximum;
    qint32 clamp(qint32 value) const { return value < minimum ? minimum : (value > maximum ? maximum : value); }
};
inline constexpr SettingRange kArticlesRange{1, 100000};
inline constexpr SettingRange kParagraphsRange{1, 1000}; // RSPPAIni, RSPPAEnd, ASTPPIni, ASPPAIni

// The record as the window's controls leave it once it has been applied to them: integers
// clamped to their spin boxes, and of two radio options stored as both selected the one
// applied first wins (the fixed title over random titles, numbers and suffix over titles).
ShufflerSettings AsControlsHoldIt(ShufflerSettings settings);
