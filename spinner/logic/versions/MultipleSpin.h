#pragma once

#include "Expected.h"

#include <QString>

#include <functional>

class DistinctVersions;
class RandomSource;

// What a Multiple Spin run tells the window around it, and how it is stopped.
struct MultipleSpinEvents {
    std::function<void(const QString&)> setStatus; // the main status panel's text
    std::function<void()> letEventsThrough;        // let pending window events run
    std::function<bool()> stopRequested;           // asked before every slot
    // After every file: how many are written of how many asked.
    std::function<void(qsizetype written, qsizetype asked)> progress;
};

inline constexpr auto kNothingToSpinMessage = "You don't have any content to spin.";
inline constexpr auto kInvalidArticleNameMessage = "Please enter a valid Article Name.";
inline constexpr auto kInvalidOutputFolderMessage = "Please enter a valid Output Folder.";
inline constexpr int kMultipleSpinDefaultCount = 10;
inline constexpr int kMultipleSpinMaxCount = 100000;
// "At most [100] % alike to another version": 100 refuses nothing.
inline constexpr int kMultipleSpinNoSimilarityLimit = 100;
inline constexpr int kMultipleSpinMinSimilarityLimit = 1;

// The dialog's checks, in their order: a name that is not blank and holds no path
// separator, and a folder that,
// trimmed of characters of code 0 to 32, names an existing folder. Fails with the message
// to show.
Status CheckMultipleSpinFields(const QString& articleName, const QString& outputFolder);

// One run: empties generated, reseeds random, draws up to count distinct versions of
// article and writes the i-th one to MultipleSpinOutputPath(outputFolder, articleName, i)
// as an article file, overwriting what is there, as soon as it is drawn. articleName is
// used as entered; outputFolder as given (the caller trims it). Returns the number of files
// written; the final status says why when that is fewer than count, or that the run was
// stopped. A file that cannot be written stops the run there: the files before it stay, the
// status keeps its last text, and the reason is returned. maxSimilarity below 100 also
// refuses versions more than that many percent alike to a kept one (see GenerateVersions).
// While another run writes into the folder, the run fails at once with kFolderInUseMessage.
// A link at an output path is replaced, never followed.
Expected<qsizetype> GenerateArticles(const QString& article, const QString& articleName,
                                     const QString& outputFolder, qsizetype count,
                                     RandomSource& random, DistinctVersions& generated,
                                     const MultipleSpinEvents& events,
                                     int maxSimilarity = kMultipleSpinNoSimilarityLimit);


// A version written as an article file: every line followed by CR LF, a NUL ending the
// text. An existing file is replaced only by a file written whole, keeping its permissions:
// when the write fails, the earlier file of that name stays as it was.
Status WriteVersionFile(const QString& path, const QString& version);

// The final status of a run that wrote written of asked files and ended for the reason
// given: "Generated N new articles" when all were written, otherwise how many and why.
enum class VersionsEnd;
QString MultipleSpinFinalStatus(qsizetype written, qsizetype asked, VersionsEnd end,
                                int maxSimilarity);
