#include "larkmoor/netlib/base/exceptions.h"

#include "larkmoor/netlib/base/settings.h"
#include "os/crash_dump.h"
#include "os/debug_output.h"
#include "os/faults.h"
#include "os/files.h"
#include "os/message_box.h"
#include "os/process.h"

#include <cinttypes>
#include <cstdio>

namespace vantorel::larkmoor::Tolva {

Exception::Exception(Kind kind, const char* text)
    : m_kind(kind), m_cause(std::current_exception()), m_text(text) {}

Exception::Exception(const ComError& error) : m_kind(Kind::com), m_comError(&error) {
    if (!error.m_description.empty())
        m_text = StringA(error.m_description);
}

Exception Exception::Current() {
    try {
        throw;
    } catch (const Exception& own) {
        return own;
    } catch (const std::exception& standard) {
        return Exception(Kind::standard, standard.what());
    } catch (const ComError& com) {
        Exception wrapped(com);
        wrapped.m_cause = std::current_exception();
        return wrapped;
    } catch (...) {
        return Exception(Kind::foreign, "");
    }
}

void ThrowHResult(int32_t result) {
    throw ComError{result, {}};
}

void ThrowInvalidArgument() {
    throw Exception(u"An invalid argument is detected!");
}

void ThrowArrayIndexOutOfRange() {
    throw Exception(u"Array index out of range!");
}

void ThrowIntOutOfRange(const char* where) {
    throw Exception(u"32bit integer out of range! %s", where);
}

String GetModuleFileNameString() {
    constexpr size_t longestPath = 260;  // With its terminator.
    std::u16string path = toUtf16(os::programPath());
    if (path.size() >= longestPath)
        path.resize(longestPath - 1);
    return String(path);
}

void ThrowArrayPtrNull() {
    String path = GetModuleFileNameString();
    path.Append(u".dmp");
    WriteMiniDumpFile(toUtf8(path.view()));
    throw Exception(u"error: ArrayPtr is null!");
}

void ShowUserMisuseError(const String& text) {
    os::OutputDebugStringW(text.GetString());
    if (GetLibrarySettings().misuseReporting == MisuseReporting::messageBox)
        os::showMessageBox("TolvaNet", text.utf8());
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
