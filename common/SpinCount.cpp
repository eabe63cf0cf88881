#include "SpinCount.h"

#include <gmpxx.h>

#include <vector>

namespace {

struct Frame {
    mpz_class completed = 0; // alternatives already closed by a bar
    mpz_class current = 1;   // the alternative being read
    mpz_class all = 1;       // every inner token, should the brace never close
};

} // namespace

QString CountSpinVersions(const QString& text)
{
    mpz_class outside = 1;
    std::vector<Frame> frames;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u'{') {
            frames.emplace_back();
        } else if (c == u'|') {
            if (!frames.empty()) {
                Frame& f = frames.back();
                f.completed += f.current;
                f.current = 1;
            }
        } else if (c == u'}') {
            if (frames.empty())
                break;
            mpz_class count = frames.back().completed + frames.back().current;
            frames.pop_back();
            if (count == 1)
                continue;
            if (frames.empty()) {
                outside *= count;
            } else {
                frames.back().current *= count;
                frames.back().all *= count;
            }
        }
    }
    for (const Frame& f : frames)
        outside *= f.all;
    return QString::fromStdString(outside.get_str());
}
