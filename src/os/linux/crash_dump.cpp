#include "os/crash_dump.h"

namespace vantorel::os {

DumpWriter findDumpWriter() {
    return DumpWriter::none;
}

DumpResult writeMiniDump(const std::string&, const Fault*) {
    return {DumpResult::noWriter, 0};
}

}  // namespace vantorel::os
