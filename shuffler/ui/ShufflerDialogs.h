#pragma once

#include <QString>

// Titles and filter of the shuffler's file and folder dialogs, shared by both windows.
inline const QString kOpenDialogTitle = QStringLiteral("Select keyword list to import");
inline const QString kSaveDialogTitle = QStringLiteral("Export keywords");
inline const QString kFolderDialogTitle = QStringLiteral("Select folder to export kml files");
inline const QString kTextFilesFilter = QStringLiteral("Text files (*.txt)");
