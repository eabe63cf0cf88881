#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "DecryptIntoFile.h"
#include "SpinnerSettings.h"

int RunDecryptCommand(const QStringList& args)
{
    const CliCommand& self = CommandNamed("decrypt");
    const QString passphrase = QStringLiteral("passphrase");
    const auto line = CommandLine::parse(args, {passphrase});
    if (!line)
        return UsageError(self, line.error());
    if (line->positionals().size() != 2)
        return UsageError(self, QStringLiteral("expected an input and an output file"));
    const QString in = line->positionals()[0];
    const QString out = line->positionals()[1];
    // Writing over the input would lose the database whatever the outcome.
    if (IsSameFile(in, out))
        return UsageError(self, QStringLiteral("IN and OUT are the same file"));

    const QByteArray pass = line->has(passphrase) ? line->value(passphrase).toUtf8()
                                                  : SpinnerSettings().passPhrase();
    if (const Status decrypted = DecryptIntoFile(in, out, pass); !decrypted)
        return Failure(decrypted.error());
    return CommandLine::kSuccess;
}
