#pragma once

#include <QString>

class QWidget;

// Open, save and folder dialogs; each returns the chosen path or an empty text for Cancel.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // The save dialog appends ".txt" to a name with another or no extension.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& initialPath,
                             const QString& filter) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) = 0;
};

class QtFileDialogService final : public FileDialogService {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& initialPath,
                     const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& folder) override;
};

// name with ".txt" appended unless it already ends in ".txt" (any case).
QString WithTxtExtension(const QString& name);
