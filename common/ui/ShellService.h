#pragma once

#include <QString>

// Opens a folder in the desktop's file manager.
class ShellService {
public:
    virtual ~ShellService() = default;
    // False when no file manager could be started.
    virtual bool openFolder(const QString& folder) = 0;
};

class DesktopShellService final : public ShellService {
public:
    bool openFolder(const QString& folder) override;
};
