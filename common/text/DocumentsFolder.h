#pragma once

#include "Expected.h"

#include <QString>

// The current user's documents folder as the system names it, without a trailing
// separator; fails with "Could not find MyDocuments folder location." when there is none.
Expected<QString> GetDocumentsFolder();
