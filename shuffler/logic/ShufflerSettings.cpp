#include "ShufflerSettings.h"

ShufflerSettings AsControlsHoldIt(ShufflerSettings s)
{
    s.RSArticlesToCreate = kArticlesRange.clamp(s.RSArticlesToCreate);
    s.RSPPAIni = kParagraphsRange.clamp(s.RSPPAIni);
    s.RSPPAEnd = kParagraphsRange.clamp(s.RSPPAEnd);
    if (s.RSFixedTitle)
        s.RSRandomTitle = false;
    if (s.RSPrefixFileName)
        s.RSUseTitles = false;
    s.ASTPPIni = kParagraphsRange.clamp(s.ASTPPIni);
    s.ASPPAIni = kParagraphsRange.clamp(s.ASPPAIni);
    return s;
}
