#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::optional<QString>& firstFailure()
{
    static std::optional<QString> reason;
    return reason;
}

void noteFailure()
{
    if (!firstFailure())
        firstFailure() = QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool StandardOutput::write(const QByteArray& bytes)
{
    if (failed())
        return false;
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) != std::size_t(bytes.size())
        || std::fflush(stdout) != 0) {
        noteFailure();
        return false;
    }
    return true;
}

bool StandardOutput::failed()
{
    return firstFailure().has_value();
}

std::optional<QString> StandardOutput::finish()
{
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        noteFailure();
    return firstFailure();
}
