// Three kinds of trouble: what the caller can handle is thrown, a programming error of the application is
// shown to its developer, and a state that must not occur leaves a dump before it is thrown.
#pragma once

#include "larkmoor/netlib/base/strings.h"
#include "wire/protocol.h"

#include <exception>

namespace vantorel::larkmoor::Tolva {

/// A failed call of a component interface, as its caller throws it: the result code and, where the
/// component gave one, its description.
struct ComError {
    int32_t m_result = 0;
    std::u16string m_description;
};

class Exception : public std::exception {
public:
    enum class Kind { text = 1, standard = 2, com = 3, foreign = 4 };

    /// The pattern is formatted wide and kept in the thread's ANSI code page; values beyond those that the
    /// pattern names are left out.
    template <class... Values>
    explicit Exception(const char16_t* pattern, const Values&... values) {
        String text;
        text.Format(pattern, values...);
        m_text = StringA(text.GetString());
    }
    /// Its description is the text, empty when it has none.
    explicit Exception(const ComError& error);

    /// The exception that is being handled, whatever was thrown.
    static Exception Current();

    const char* what() const noexcept override { return m_text.GetString(); }

    Kind m_kind = Kind::text;
    /// What was thrown, where this wraps another exception.
    std::exception_ptr m_cause;
    /// The caught component error of kind `com`; not owned.
    const ComError* m_comError = nullptr;
    /// The host whose message was being handled.
    HostId m_remote = noHost;

private:
    /// Wraps what was thrown: its text as it stands.
    Exception(Kind kind, const char* text);

    StringA m_text;
};

[[noreturn]] void ThrowInvalidArgument();
[[noreturn]] void ThrowArrayIndexOutOfRange();
[[noreturn]] void ThrowIntOutOfRange(const char* where);
/// Leaves a dump beside the program file first.
[[noreturn]] void ThrowArrayPtrNull();

/// Tells the developer and returns; the caller carries on.
void ShowUserMisuseError(const String& text);

/// The full path of the running program's file, as the system's 260-character buffer holds it.
String GetModuleFileNameString();

/// Writes the calling thread's stack, if the file can be made.
void WriteMiniDumpFile(const std::string& path);

}  // namespace vantorel::larkmoor::Tolva
