#include "FolderRunLock.h"

#include "FileSystemName.h"
#include "ReplacingFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the partial files of processes that no longer run; folderFd stays open.
void clearPartialFiles(int folderFd)
{
    const int listFd = ::dup(folderFd);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    ::rewinddir(dir);
    const size_t prefixLength = std::strlen(kPartialFilePrefix);
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(kPartialFilePrefix))
            continue;
        const qsizetype dash = name.indexOf('-', qsizetype(prefixLength));
        bool isNumber = false;
        const qint64 pid = name.mid(qsizetype(prefixLength), dash - qsizetype(prefixLength)).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || pid == ::getpid())
            continue;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            ::unlinkat(folderFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

FolderRunLock::~FolderRunLock()
{
    release();
}

void FolderRunLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_folder.clear();
}

Status FolderRunLock::take(const QString& folder)
{
    release();
    m_folder = folder;
    m_fd = ::open(EncodeFileName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return Status::success();
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
        if (held) {
            m_folder.clear();
            return Status::failure(QString::fromLatin1(kFolderInUseMessage).arg(folder));
        }
        return Status::success();
    }
    clearPartialFiles(m_fd);
    return Status::success();
}
