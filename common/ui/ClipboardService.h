#pragma once

#include <QString>

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class QtClipboardService final : public ClipboardService {
public:
    QString text() const override;
    void setText(const QString& text) override;
};
