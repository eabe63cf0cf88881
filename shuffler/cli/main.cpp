#include "CommandLine.h"
#include "WeavecraftCommands.h"

namespace {

const CliCommand kCommands[] = {
    {"shuffle", "shuffle --tips FILE [--titles FILE] [--settings FILE] [--seed N] [--out DIR]",
     "write the Random Shuffler's articles into the output folder (DIR, else the settings')",
     RunShuffleCommand},
    {"super",
     "super --tips FILE [--titles FILE] [--settings FILE] [--seed N] --title-out FILE --content-out FILE",
     "build the Super Article and write its title and content", RunSuperCommand},
};

const CliTool kTool{
    "weavecraft-cli", kCommands,
    "Tips and titles are text files, one entry per line (UTF-8, else Windows-1252).\n"
    "--settings reads a sufflesett.dat file; by default the one Weavecraft itself reads,\n"
    "else the built-in defaults. --seed N (0 to 18446744073709551615) makes the draws\n"
    "repeatable. Output files are UTF-8.\n"
    "Exit codes: 0 success, 1 a failed check or a file that could not be read or written,\n"
    "2 a usage error.\n"};

} // namespace

const CliCommand& CommandNamed(const char* name)
{
    return CommandNamed(kTool, name);
}

int main(int argc, char** argv)
{
    return RunCliTool(kTool, argc, argv);
}
