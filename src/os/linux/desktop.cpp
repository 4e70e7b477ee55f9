#include "os/desktop.h"

namespace vantorel::os {

// Here the program's windows are its own; no desktop lists the windows of other programs by title.
int closeOtherProgramsWindows(const std::string&) {
    return 0;
}

void addSystemMenuEntry(void*, uint16_t, uint32_t) {}

}  // namespace vantorel::os
