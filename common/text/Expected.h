#pragma once

#include <QString>

#include <optional>
#include <utility>

// A value or the reason it could not be produced. Logic returns these; windows decide
// how to show the reason.
template <typename T>
class Expected {
public:
    Expected(T value) : m_value(std::move(value)) {}
    static Expected failure(QString reason) { return Expected(std::nullopt, std::move(reason)); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    const T* operator->() const { return &*m_value; }
    const QString& error() const { return m_error; }

private:
    Expected(std::nullopt_t, QString reason) : m_error(std::move(reason)) {}
    std::optional<T> m_value;
    QString m_error;
};

// The outcome of an operation that produces nothing but may fail.
class Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString reason) { return Status(std::move(reason), false); }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const QString& error() const { return m_error; }

private:
    Status() = default;
    Status(QString reason, bool ok) : m_error(std::move(reason)), m_ok(ok) {}
    QString m_error;
    bool m_ok = true;
};
