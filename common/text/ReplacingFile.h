#pragma once

#include <QIODevice>
#include <QString>

#include <optional>

#include <sys/types.h>

// A file written whole before it takes the place of the file of its name, so that a failed
// or interrupted write leaves the earlier file as it was and nothing else behind:
// - the new text goes into an unnamed file in the target's folder, which the system drops
//   when the process ends in any way, and gets its name only once it is whole; where the
//   file system has no unnamed files, a short hidden name of this program's own is used
//   (see FolderRunLock, which clears those a killed run left);
// - a replaced file keeps its permissions; a new one gets newFileMode less the umask;
// - a path that exists and is not a regular file (a device, a pipe) is written into and
//   never replaced; a pipe nobody reads is refused at once rather than waited for;
// - with LinkPolicy::Replace a symbolic link at the path is itself replaced, so a run that
//   writes into a folder never writes outside it; with LinkPolicy::Follow, for a file the
//   user names, the file the link leads to is written and the link stays.
// Used like QSaveFile: open, write, commit; a file closed or destroyed before its commit
// is dropped.
class ReplacingFile : public QIODevice {
public:
    enum class LinkPolicy { Follow, Replace };
    struct Options {
        LinkPolicy links = LinkPolicy::Follow;
        // Wait for the disk before the replace; a run of thousands of files cannot.
        bool syncBeforeReplace = true;
        mode_t newFileMode = 0666;
    };

    explicit ReplacingFile(const QString& path, QObject* parent = nullptr);
    ReplacingFile(const QString& path, Options options, QObject* parent = nullptr);
    ~ReplacingFile() override;

    QString fileName() const { return m_path; }

    // Only WriteOnly; the device is always unbuffered, so a write reports its own failure.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Gives the written file its name; false with errorString when that or any write failed.
    bool commit();
    void cancelWriting();
    void close() override;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int error);
    bool openTemporary(std::optional<mode_t> existingMode);
    bool giveName();
    void discard();

    QString m_path;
    Options m_options;
    QByteArray m_folder;   // the folder the file goes into
    QByteArray m_name;     // its name there
    QByteArray m_tempName; // the hidden name of the new file while it is written, if it has one
    int m_folderFd = -1;
    int m_fd = -1;
    bool m_direct = false;   // writing straight into a device or a pipe
    bool m_unnamed = false;  // the new file has no name yet
    bool m_targetExisted = false;
    int m_writeError = 0;
};

// The prefix of the hidden names ReplacingFile gives files it is writing, followed by the
// writing process's id, "-" and a number.
inline constexpr char kPartialFilePrefix[] = ".wordloom-part-";
