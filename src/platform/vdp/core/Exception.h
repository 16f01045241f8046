#pragma once

// Exceptions of the data platform. Every throw first hands its message to the
// process reporting entry (IReportingEntry.h), so that failures deep inside the
// zip64 engine leave a trace even when a caller turns them into a flag.

#include <cstdint>
#include <exception>
#include <string>

namespace norvel::platform::core {

class Exception : public std::exception {
public:
    // message: what went wrong; method: qualified name of the raising
    // operation; source: source path of its class; line: source line.
    Exception(std::wstring message, std::string method, std::string source, int line);
    // The same with the place in the data where the fault was found (a file
    // name and byte offset, for instance), kept apart from the fixed message.
    Exception(std::wstring message, std::wstring location, std::string method, std::string source,
              int line);

    const std::wstring& message() const noexcept { return m_message; }
    const std::wstring& location() const noexcept { return m_location; }
    const std::string& method() const noexcept { return m_method; }
    const std::string& source() const noexcept { return m_source; }
    int line() const noexcept { return m_line; }

    // UTF-8: "message (location) [method]".
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    void compose();

    std::wstring m_message;
    std::wstring m_location;
    std::string m_method;
    std::string m_source;
    int m_line = 0;
    std::string m_what;
};

class IOException : public Exception {
public:
    using Exception::Exception;
};

class MemoryException : public Exception {
public:
    using Exception::Exception;
};

class PostconditionException : public Exception {
public:
    using Exception::Exception;
};

class NotImplementedException : public Exception {
public:
    using Exception::Exception;
};

// Reports the message, then throws E built from the arguments.
template <class E>
[[noreturn]] void raise(const std::wstring& message, const char* method, const char* source, int line,
                        const std::wstring& location = {});

void reportMessage(const std::wstring& message);

template <class E>
[[noreturn]] void raise(const std::wstring& message, const char* method, const char* source, int line,
                        const std::wstring& location)
{
    reportMessage(location.empty() ? message : message + L" (" + location + L")");
    throw E(message, location, method, source, line);
}

} // namespace norvel::platform::core

// Shorthand used inside classes that know their qualified name and source path.
#define VDP_RAISE(Type, message, method, source) \
    ::norvel::platform::core::raise<::norvel::platform::core::Type>(message, method, source, __LINE__)
#define VDP_RAISE_AT(Type, message, location, method, source) \
    ::norvel::platform::core::raise<::norvel::platform::core::Type>(message, method, source, __LINE__, location)
