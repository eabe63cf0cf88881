#pragma once

#include "ClipboardService.h"

#include <QString>

// A clipboard of the test's own, so that tests neither read nor change the desktop's.
class FakeClipboard final : public ClipboardService {
public:
    QString text() const override { return content; }
    void setText(const QString& text) override { content = text; }
    QString content;
};
