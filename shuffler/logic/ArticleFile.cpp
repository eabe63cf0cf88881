#include "ArticleFile.h"

#include "SanitizeFileName.h"
#include "TextCodec.h"
#include "TrimText.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

QString ArticleFilePath(const ShufflerSettings& settings, int number, const QString& title)
{
    const QString name = settings.RSPrefixFileName ? settings.RSPrefix : SanitizeFileName(title);
    return TrimText(settings.BrowseRSOutputFolder) + QDir::separator() + u'(' + QString::number(number)
        + QStringLiteral(") ") + name + QStringLiteral(".txt");
}

QString ArticleFileText(const ShufflerSettings& settings, const QString& title,
                        const QList<QStringView>& paragraphs)
{
    const bool withTitle = !title.isEmpty() && settings.RSInsertTitles;
    qsizetype size = withTitle ? title.size() + 4 : 0;
    for (const QStringView paragraph : paragraphs)
        size += paragraph.size() + 4;
    QString text;
    text.reserve(size);
    if (withTitle) {
        text.append(title);
        text.append(u"\r\n\r\n");
    }
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            text.append(u"\r\n");
        text.append(paragraphs.at(i));
        text.append(u"\r\n");
    }
    return text;
}

Status WriteArticleFile(const ShufflerSettings& settings, int number, const QString& title,
                        const QList<QStringView>& paragraphs)
{
    const QString path = ArticleFilePath(settings, number, title);
    const QByteArray bytes = EncodeText(ArticleFileText(settings, title, paragraphs));
    // Written in place with plain system calls: a run writes up to 100,000 of these, and
    // the next run writes them again, so neither a replace-by-rename nor a buffered file
    // object earns its cost here.
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return Status::failure(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, qt_error_string(errno)));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const QString reason = qt_error_string(n < 0 ? errno : ENOSPC);
            ::close(fd);
            // A file that could not be written whole is not left behind half-written.
            ::unlink(name.constData());
            return Status::failure(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
        }
        done += n;
    }
    if (::close(fd) != 0) {
        const QString reason = qt_error_string(errno);
        ::unlink(name.constData());
        return Status::failure(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
    }
    return Status::success();
}
