#pragma once

#include <QString>

// text without the nine characters \ / : * ? " < > | (deleted, not replaced); blanks,
// dots and control characters stay.
QString SanitizeFileName(const QString& text);
