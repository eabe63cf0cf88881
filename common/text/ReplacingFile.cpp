#include "ReplacingFile.h"

#include "FileSystemName.h"

#include <atomic>
#include <optional>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Symbolic links in a row are followed this far, as the system does.
constexpr int kMaxLinkDepth = 40;

// Where the chain of links at path ends (path itself when it is no link); empty when the
// chain is too long or a link cannot be read. A link that leads nowhere gives the path it
// names, so that the file is made there.
QByteArray followLinks(QByteArray path)
{
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : 4096) + 1, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size())
            return {};
        target.truncate(length);
        if (target.startsWith('/'))
            path = target;
        else
            path = path.left(path.lastIndexOf('/') + 1) + target;
    }
    return {};
}

bool unnamedFilesAvailable()
{
    // An unnamed file gets its name through its entry in /proc.
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

QByteArray partialName()
{
    static std::atomic<unsigned> counter{0};
    return QByteArray(kPartialFilePrefix) + QByteArray::number(::getpid()) + '-'
        + QByteArray::number(++counter);
}

} // namespace

ReplacingFile::ReplacingFile(const QString& path, QObject* parent)
    : ReplacingFile(path, Options{}, parent)
{
}

ReplacingFile::ReplacingFile(const QString& path, Options options, QObject* parent)
    : QIODevice(parent), m_path(path), m_options(options)
{
}

ReplacingFile::~ReplacingFile()
{
    discard();
}

bool ReplacingFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly)) {
        setErrorString(QStringLiteral("A replacing file is opened once, for writing only"));
        return false;
    }
    m_writeError = 0;
    if (m_path.isEmpty())
        return fail(ENOENT);
    QByteArray target = EncodeFileName(m_path);
    if (m_options.links == LinkPolicy::Follow)
        target = followLinks(target);
    if (target.isEmpty())
        return fail(ELOOP);
    const qsizetype slash = target.lastIndexOf('/');
    m_folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    m_name = target.mid(slash + 1);
    if (m_name.isEmpty())
        return fail(EISDIR);

    struct stat info {};
    bool exists = ::lstat(target.constData(), &info) == 0;
    if (!exists && errno != ENOENT)
        return fail(errno);
    std::optional<mode_t> existingMode;
    if (exists && S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (exists && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        // A device or a pipe is written into; without a reader a pipe is refused at once.
        const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC
            | (m_options.links == LinkPolicy::Replace ? O_NOFOLLOW : 0);
        m_fd = ::open(target.constData(), flags);
        if (m_fd < 0)
            return fail(errno);
        struct stat opened {};
        if (::fstat(m_fd, &opened) != 0)
            return fail(errno);
        if (S_ISREG(opened.st_mode)) {
            // It became a regular file meanwhile: that one is replaced like any other.
            ::close(m_fd);
            m_fd = -1;
            info = opened;
        } else {
            ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
            m_direct = true;
            return QIODevice::open(WriteOnly | Unbuffered);
        }
    }
    if (exists && S_ISREG(info.st_mode)) {
        if (::access(target.constData(), W_OK) != 0)
            return fail(errno);
        existingMode = info.st_mode & 07777;
    }
    m_targetExisted = exists;

    m_folderFd = ::open(m_folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0)
        return fail(errno);
    if (!openTemporary(existingMode))
        return false;
    return QIODevice::open(WriteOnly | Unbuffered);
}

bool ReplacingFile::openTemporary(std::optional<mode_t> existingMode)
{
    // Until it takes the earlier file's permissions, the new file is the owner's alone.
    const mode_t createMode = existingMode ? 0600 : m_options.newFileMode;
    if (unnamedFilesAvailable()) {
        m_fd = ::openat(m_folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, createMode);
        if (m_fd >= 0)
            m_unnamed = true;
        else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail(errno);
    }
    for (int attempt = 0; m_fd < 0 && attempt < 100; ++attempt) {
        m_tempName = partialName();
        m_fd = ::openat(m_folderFd, m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        createMode);
        if (m_fd < 0) {
            const int error = errno;
            m_tempName.clear();
            if (error != EEXIST)
                return fail(error);
        }
    }
    if (m_fd < 0)
        return fail(EEXIST);
    if (existingMode)
        ::fchmod(m_fd, *existingMode);
    return true;
}

qint64 ReplacingFile::writeData(const char* data, qint64 size)
{
    if (m_writeError != 0 || m_fd < 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_writeError = n < 0 ? errno : ENOSPC;
            setErrorString(qt_error_string(m_writeError));
            return -1;
        }
        done += n;
    }
    return done;
}

bool ReplacingFile::commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    if (m_writeError != 0) {
        discard();
        return false;
    }
    if (m_direct) {
        const int closed = ::close(m_fd);
        m_fd = -1;
        if (closed != 0)
            return fail(errno);
        return true;
    }
    if (m_options.syncBeforeReplace && ::fsync(m_fd) != 0)
        return fail(errno);
    if (!giveName())
        return false;
    discard();
    return true;
}

bool ReplacingFile::giveName()
{
    if (m_unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        // A new name is taken at once, with nothing ever to clear up.
        if (!m_targetExisted) {
            if (::linkat(AT_FDCWD, self.constData(), m_folderFd, m_name.constData(), AT_SYMLINK_FOLLOW) == 0)
                return true;
            if (errno != EEXIST)
                return fail(errno);
        }
        // An existing file is replaced in one step by a rename, which needs a name to
        // start from; it stands for the instant between link and rename only.
        for (int attempt = 0; m_tempName.isEmpty() && attempt < 100; ++attempt) {
            const QByteArray name = partialName();
            if (::linkat(AT_FDCWD, self.constData(), m_folderFd, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                m_tempName = name;
            else if (errno != EEXIST)
                return fail(errno);
        }
        if (m_tempName.isEmpty())
            return fail(EEXIST);
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::renameat(m_folderFd, m_tempName.constData(), m_folderFd, m_name.constData()) != 0)
        return fail(errno);
    m_tempName.clear();
    return true;
}

void ReplacingFile::cancelWriting()
{
    if (isOpen())
        QIODevice::close();
    discard();
}

void ReplacingFile::close()
{
    cancelWriting();
}

bool ReplacingFile::fail(int error)
{
    setErrorString(qt_error_string(error));
    discard();
    return false;
}

void ReplacingFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_tempName.isEmpty() && m_folderFd >= 0)
        ::unlinkat(m_folderFd, m_tempName.constData(), 0);
    m_tempName.clear();
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
    m_unnamed = false;
    m_direct = false;
}
