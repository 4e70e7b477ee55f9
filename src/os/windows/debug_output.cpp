#include "os/debug_output.h"
#include "os/windows/system.h"

namespace vantorel::os {

void OutputDebugStringW(const char16_t* text) {
    ::OutputDebugStringW(reinterpret_cast<const wchar_t*>(text));
}

}  // namespace vantorel::os
