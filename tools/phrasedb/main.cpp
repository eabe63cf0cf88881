// phrasedb: builds phrase databases for Loomcraft.
//   phrasedb encrypt [--passphrase P] PLAIN OUT   encrypt a phrase-list text file
//   phrasedb from-zip ZIP OUT                     take the encrypted data of a ZIP entry
//                                                 written with AES and Store (e.g. by 7-Zip)
// Exit codes: 0 success, 1 a file could not be read or written, 2 a usage error.

#include "EncryptPhraseFile.h"
#include "TextFile.h"
#include "ZipAesEntry.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Only the encrypt command reads this; from-zip ignores the pass phrase, whether default or given.
constexpr char kDefaultPassPhrase[] = "tuvo47mzqe";

// Returns the exit code instead of exiting, so main can report and leave in a single return
// statement.
int usage(const QString& reason)
{
    QTextStream(stderr) << "phrasedb: " << reason << "\n"
                        << "usage: phrasedb encrypt [--passphrase P] PLAIN OUT\n"
                        << "       phrasedb from-zip ZIP OUT\n";
    return 2;
}

int fileError(const QString& reason)
{
    QTextStream(stderr) << "phrasedb: " << reason << "\n";
    return 1;
}

// An empty file gives an empty array, not nullopt; error is set only when the file cannot be
// opened.
std::optional<QByteArray> readAll(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot open \"%1\": %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return file.readAll();
}

bool writeAll(const QString& path, const QByteArray& bytes, QString& error)
{
    QSaveFile file(path);
    // The chain stops at the first failure, so commit() runs only after the whole content was
    // written. QSaveFile fills a temporary file and replaces the target at commit, so a failure
    // before that leaves an existing output file as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteWhole(file, bytes) || !file.commit()) {
        error = QStringLiteral("cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage(QStringLiteral("no command given"));
    const QString command = args.takeFirst();

    QByteArray passPhrase = kDefaultPassPhrase;
    // The option may stand anywhere after the command, and the last one wins. With "--passphrase P
    // A B", i stays at 0 after the removal because A has moved into that place; stepping on would
    // skip it. What remains, A and B, are the two paths.
    for (qsizetype i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--passphrase") && i + 1 < args.size()) {
            passPhrase = args[i + 1].toUtf8();
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    if (args.size() != 2)
        return usage(QStringLiteral("expected an input and an output file"));

    QString error;
    const auto input = readAll(args[0], error);
    if (!input)
        return fileError(error);

    QByteArray output;
    if (command == QLatin1String("encrypt")) {
        const auto encrypted = EncryptPhraseFile(*input, passPhrase);
        // Counted as a usage error, code 2, since the pass phrase comes from the command line.
        if (!encrypted)
            return usage(QStringLiteral("cannot encrypt (pass phrase over 128 bytes?)"));
        output = *encrypted;
    } else if (command == QLatin1String("from-zip")) {
        const auto entry = ReadZipAesEntry(*input, &error);
        if (!entry)
            return fileError(QStringLiteral("\"%1\": %2").arg(args[0], error));
        output = entry->data;
    } else {
        // Reached only after the input was read, so an unreadable input file is reported first,
        // with code 1.
        return usage(QStringLiteral("unknown command \"%1\"").arg(command));
    }
    return writeAll(args[1], output, error) ? 0 : fileError(error);
}
