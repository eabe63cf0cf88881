#pragma once

#include <QString>

// Before an article is spun: where its spin syntax goes wrong, as "loomcraft-cli check" says
// it, and whether to spin it all the same. Empty when the syntax is sound.
QString SpinSyntaxQuestion(const QString& article);
