#include "LoadBranding.h"

#include "ActionError.h"
#include "Branding.h"

#include <QCoreApplication>
#include <QWidget>

void LoadBranding(QWidget& window)
{
    const auto caption = ReadBrandingCaption(QCoreApplication::applicationDirPath());
    if (!caption)
        throw ActionError(caption.error());
    if (caption->has_value())
        window.setWindowTitle(**caption);
}
