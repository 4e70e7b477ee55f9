#include "larkmoor/netlib/base/exceptions.h"

#include "larkmoor/netlib/base/settings.h"
#include "os/crash_dump.h"
#include "os/faults.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/process.h"

#include <cinttypes>
#include <cstdio>

namespace vantorel::larkmoor::Tolva {

Exception::Exception(const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    m_text = formatV(pattern, values);
    va_end(values);
}

Exception::Exception(const ComError& error) : m_kind(Kind::com), m_comError(&error) {
    m_text = String(error.m_description).utf8();
}

Exception Exception::Current() {
    const auto wrap = [](Kind kind, const char* text) {
        Exception wrapped("%s", text);
        wrapped.m_kind = kind;
        wrapped.m_cause = std::current_exception();
        return wrapped;
    };
    try {
        throw;
    } catch (const Exception& own) {
        return own;
    } catch (const std::exception& standard) {
        return wrap(Kind::standard, standard.what());
    } catch (const ComError& com) {
        Exception wrapped(com);
        wrapped.m_cause = std::current_exception();
        return wrapped;
    } catch (...) {
        return wrap(Kind::foreign, "");
    }
}

void ThrowInvalidArgument() {
    throw Exception("An invalid argument is detected!");
}

void ThrowArrayIndexOutOfRange() {
    throw Exception("Array index out of range!");
}

void ThrowIntOutOfRange(const char* where) {
    throw Exception("32bit integer out of range! %s", where);
}

void ThrowArrayPtrNull() {
    WriteMiniDumpFile(os::programPath() + ".dmp");
    throw Exception("error: ArrayPtr is null!");
}

void ShowUserMisuseError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    if (GetLibrarySettings().misuseReporting == MisuseReporting::messageBox)
        os::showMessageBox("TolvaNet", text);
}

void WriteMiniDumpFile(const std::string& path) {
    // Where the system has no dumps of its own, the file holds the calling thread's stack.
    if (os::writeMiniDump(path).outcome != os::DumpResult::noWriter)
        return;
    std::string dump = format("process %u, thread %u\n", os::processId(), os::currentThreadId());
    void* frames[64];
    for (void* frame : os::captureStack(frames)) {
        const auto address = reinterpret_cast<uint64_t>(frame);
        const os::CodeModule module = os::moduleOfCode(address).value_or(os::CodeModule{"?", 0});
        dump += format("%s+0x%" PRIx64 "\n", module.name, address - module.base);
    }
    os::writeFile(path, asBytes(dump));
}

}  // namespace vantorel::larkmoor::Tolva
