#pragma once

#include "ClipboardService.h"
#include "FileDialogService.h"
#include "MessageService.h"

#include <cstdio>

// Window services for the benchmarks: questions are answered OK, errors printed, the file
// dialogs give fixed answers (an empty one cancels) and the clipboard stays empty.
namespace bench {

class SilentMessages final : public MessageService {
public:
    void information(QWidget*, const QString&) override {}
    bool confirm(QWidget*, const QString&) override { return true; }
    void error(QWidget*, const QString& message) override
    {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
    }
};

class FixedDialogs final : public FileDialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return open; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return save; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString open, save;
};

class NoClipboard final : public ClipboardService {
public:
    QString text() const override { return {}; }
    void setText(const QString&) override {}
};

} // namespace bench
