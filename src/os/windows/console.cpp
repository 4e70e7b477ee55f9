#include "os/console.h"

#include "os/windows/system.h"

namespace vantorel::os {

void writeConsole(std::string_view text) {
    AllocConsole();  // Fails, harmlessly, when the program has one already.
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const auto length = static_cast<DWORD>(text.size());
    DWORD written = 0;
    // Output sent to a file or a pipe is no console, and takes the bytes as they are.
    if (!WriteConsoleA(output, text.data(), length, &written, nullptr))
        WriteFile(output, text.data(), length, &written, nullptr);
}

}  // namespace vantorel::os
