#pragma once

#include <QString>

// Opens a folder in the desktop's file manager.
class ShellService {
public:
    virtual ~ShellService() = default;
    virtual bool openFolder(const QString& folder) = 0;
};

class DesktopShellService final : public ShellService {
public:
    bool openFolder(const QString& folder) override;
};
