#include "LoomcraftCommands.h"
#include "CommandLine.h"
#include "DecryptPhraseFile.h"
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

    const QByteArray pass = line->has(passphrase) ? line->value(passphrase).toUtf8()
                                                  : SpinnerSettings().passPhrase();
    const Expected<bool> result = DecryptPhraseFile(line->positionals()[0], line->positionals()[1], pass);
    if (!result)
        return Failure(result.error());
    if (!*result)
        return Failure(QStringLiteral("\"%1\" did not decrypt: wrong pass phrase, or the file "
                                      "is damaged or cut short")
                           .arg(line->positionals()[0]));
    return CommandLine::kSuccess;
}
