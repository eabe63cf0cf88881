#pragma once

#include "Expected.h"

#include <QString>

// Keeps two runs that write numbered files into one folder (Multiple Spin, the Random
// Shuffler, their command-line forms, in any process) from mixing their files: a run
// holds the folder until it ends, and a second run is refused while it does. The hold is
// the system's lock on the folder itself, so nothing is left in it, and the system lets it
// go when the process ends, however it ends. Taking a folder also removes the hidden
// partial files (kPartialFilePrefix) that a killed process left there.
class FolderRunLock {
public:
    FolderRunLock() = default;
    ~FolderRunLock();
    FolderRunLock(const FolderRunLock&) = delete;
    FolderRunLock& operator=(const FolderRunLock&) = delete;

    // Holds folder, letting go of one held before; fails with kFolderInUseMessage while
    // another run holds it. A folder that cannot be locked at all (a file system without
    // locks) is written unguarded, as before.
    Status take(const QString& folder);
    void release();
    const QString& folder() const { return m_folder; }

private:
    int m_fd = -1;
    QString m_folder;
};

inline constexpr auto kFolderInUseMessage =
    "Another run is writing into the folder \"%1\". Try again when it has finished.";
