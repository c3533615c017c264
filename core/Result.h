#pragma once

// The core's one way to fail: a function that can fail returns a Result (or a Status when it
// has nothing else to give), marked [[nodiscard]] so that no failure is dropped unseen. The
// interfaces that keep their int 1/0 and errText buffers are the old named entry points only;
// they are thin calls on these.

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

// Why something failed: the server's, the client library's or the system's error number (0 when
// only the text tells), and the text shown to the user as it is.
struct Error
{
    unsigned code = 0;
    std::string text;
};

// Copies the error's text into a caller's errText buffer of size bytes, cut to fit.
inline void CopyErrorText(const Error& error, char* errText, std::size_t size)
{
    if (errText && size)
        std::snprintf(errText, size, "%s", error.text.c_str());
}

// A value, or the error why there is none.
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

    // The value, or fallback on failure.
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    // Only when !ok().
    const Error& error() const { return m_error; }

private:
    std::optional<T> m_value;
    Error m_error;
};

// Success, or the error why not.
class [[nodiscard]] Status
{
public:
    Status() = default;
    Status(Error error) : m_failed(true), m_error(std::move(error)) {}

    static Status Failure(unsigned code, std::string text) { return Error{code, std::move(text)}; }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const Error& error() const { return m_error; }

    // The old entry points' 1/0.
    int asInt() const { return ok() ? 1 : 0; }

private:
    bool m_failed = false;
    Error m_error;
};
