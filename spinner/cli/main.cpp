#include "CommandLine.h"
#include "LoomcraftCommands.h"

namespace {

const CliCommand kCommands[] = {
    {"spin", "spin [--seed N] [FILE]",
     "write one spun version of the article (FILE or standard input)", RunSpinCommand},
    {"count", "count [--lengths] [FILE]",
     "print how many versions the article can produce; --lengths adds the shortest and the\n"
     "      longest version's length in characters",
     RunCountCommand},
    {"check", "check [FILE]",
     "print each spin-syntax problem as LINE:COLUMN: MESSAGE (exit 1), else\n"
     "      \"No problems: N tokens, nested up to D deep.\"",
     RunCheckCommand},
    {"all", "all [--limit N] [--separator TEXT] [FILE]",
     "print every version, first alternatives first, the leftmost token changing slowest;\n"
     "      at most N (default 1000; the rest is counted on standard error), TEXT between two",
     RunAllCommand},
    {"multi", "multi --name NAME --out DIR [--count N] [--max-similarity P] [--seed S] [FILE]",
     "write up to N (1 to 100000, default 10) distinct versions as DIR/NAME1.txt, NAME2.txt, ...,\n"
     "      none more than P% (1 to 100, default 100) alike to another; then print the most\n"
     "      alike pair and the average",
     RunMultiCommand},
    {"unique", "unique [FILE]",
     "print the share of the article inside spin tokens, e.g. \"Unique Content: 66.67%\"",
     RunUniqueCommand},
    {"smart-tokens", "smart-tokens [--phrases FILE] [--passphrase P] [--phrase-list FILE] [ARTICLE]",
     "turn every known phrase of the article into a spin token (phrases from the encrypted\n"
     "      database, default the program's, or a plain phrase-list file)",
     RunSmartTokensCommand},
    {"decrypt", "decrypt [--passphrase P] IN OUT",
     "decrypt a phrase database into a plain phrase-list file (exit 1 when it does not check out)",
     RunDecryptCommand},
    {"similarity", "similarity FILE FILE [FILE...]",
     "print how alike the files are: the share of their 4-word runs they have in common\n"
     "      (\"Similarity: 42.1%\"); with more files, the most alike pair and the average",
     RunSimilarityCommand},
    {"synonyms", "synonyms WORD",
     "print the synonym window's list for WORD, one meaning a line: \"(verb) buy: purchased,\n"
     "      acquired\"; an inflected word also gets the meanings of its base forms, put into its\n"
     "      own form (exit 1 with \"No synonyms for \"WORD\".\" when there are none)",
     RunSynonymsCommand},
};

const CliTool kTool{
    "loomcraft-cli", kCommands,
    "Articles are read as text files (UTF-8, else Windows-1252); output is UTF-8.\n"
    "--seed N (0 to 18446744073709551615) makes the draws repeatable on every machine.\n"
    "Exit codes: 0 success, 1 a file could not be read or written (or check found a problem, or\n"
    "synonyms found none), 2 a usage error.\n"};

} // namespace

const CliCommand& CommandNamed(const char* name)
{
    return CommandNamed(kTool, name);
}

int main(int argc, char** argv)
{
    return RunCliTool(kTool, argc, argv);
}
