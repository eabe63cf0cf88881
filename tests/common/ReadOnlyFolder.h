#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

// While alive, an existing folder cannot be written by this process: its permissions are
// taken away, or, for a user whom permissions do not stop (root), an empty read-only tmpfs
// is mounted over it. isReadOnly() is false when neither works here; the test then skips.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        m_permissions = QFile::permissions(m_path);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
        if (!QFileInfo(m_path).isWritable())
            return;
        QFile::setPermissions(m_path, m_permissions);
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("ro,size=16k"), QStringLiteral("tmpfs"), m_path})
            == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
        else
            QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool isReadOnly() const { return !QFileInfo(m_path).isWritable(); }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_mounted = false;
};
