#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The standard output of a command-line tool, checked: the first write that fails is
// remembered with the system's reason and every later write is skipped, so that a full
// disk or a closed descriptor turns into a failure instead of a cut result. RunCliTool
// calls finish() after every command.
class StandardOutput {
public:
    // Writes bytes whole; false once any write has failed.
    static bool write(const QByteArray& bytes);
    // True after a failed write.
    static bool failed();
    // Flushes what is buffered; the reason of the first failure, if any.
    static std::optional<QString> finish();
};
