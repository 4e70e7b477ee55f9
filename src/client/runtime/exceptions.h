#pragma once

// Client exceptions never propagate: throwing one reports its type and the stack and ends the program.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/host/win_types.h"

namespace vantorel {

/// The image's record of each exception type.
enum class ThrowInfo : Address {
    none = 0,
    badAlloc = 0x9e2208,
    _com_error = 0x9e223c,
    CAtlException = 0x9c3524,
    length_error = 0x9c3f80,
    out_of_range = 0x9c4908,
    tolvaException = 0x9cc5cc,
};

namespace re {
[[noreturn]] void throwClientException(const void* object, ThrowInfo type);
}
using re::throwClientException;

/// The base of the runtime's exception classes.
struct StdException {
    VirtualTable table;
    Ptr32<const char> text;
    uint32_t ownsText;
};
CLIENT_SIZE(StdException, 12);

StdException& exceptionConstruct(StdException& exception);
StdException& exceptionFrom(StdException& exception, const Ptr32<const char>& text);
StdException& exceptionCopy(StdException& exception, const StdException& source);
void exceptionDestroy(StdException& exception);
const char* exceptionWhat(const StdException& exception);

[[noreturn]] void noMemory();
[[noreturn]] void atlThrow(HRESULT result);
[[noreturn]] void throwLastError();
[[noreturn]] void throwOutOfMemoryError();

/// Hands the result to the COM error handler, which throws unless it has been replaced.
void comIssueError(HRESULT result);

void addBadAllocRows(Rows& rows);
void addComErrorRows(Rows& rows);
/// The runtime's own `exception` members, which the system's runtime does not export in 32-bit form.
void addExceptionMemberRows(Rows& rows);
void describeExceptions(ImageBuilder& image);

}  // namespace vantorel
