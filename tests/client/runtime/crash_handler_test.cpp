/*
 * Exercises the client's own crash dump code, called at its fixed addresses, together with the
 * host's record of which object handles crashes. Dumpers are built in game memory by the client's
 * constructor. Path building is checked directly, but the dump routine ends the process, so it
 * runs in death tests with hooked system functions that print their calls. The printed text then
 * proves both the order of the calls and the message chosen.
 */
#include "client/host/heap.h"
#include "client/host/imports.h"
#include "client/runtime/crash_handler.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>

namespace vantorel {
namespace {

using testing::HasSubstr;

constexpr ClientFunction<0x4f4490, MiniDumper&(MiniDumper&)> construct;
constexpr ClientFunction<0x4f47a0, void(MiniDumper&)> buildPath;
constexpr ClientFunction<0x4f4500, int32_t(MiniDumper&, EXCEPTION_POINTERS*)> crashDump;

MiniDumper& newDumper() {
    // Cleared before construction, so a field the constructor leaves alone reads as zero and not
    // as old heap contents.
    auto& dumper = *static_cast<MiniDumper*>(gameAlloc(sizeof(MiniDumper)));
    std::memset(&dumper, 0, sizeof dumper);
    return construct(dumper);
}

TEST(CrashHandler, OnlyTheFirstObjectTakesTheCrashes) {
    ASSERT_TRUE(installedCrashHandler) << "the static objects build one";
    MiniDumper* first = installedCrashHandler.get();
    EXPECT_EQ(newDumper().table, VirtualTable{0x6c0b40});
    EXPECT_EQ(installedCrashHandler.get(), first);

    // With no object installed the filter answers 0, which passes the exception on. The first
    // object is put back because the whole process shares the slot.
    installedCrashHandler.slot() = nullptr;
    EXCEPTION_POINTERS pointers{};
    EXPECT_EQ(crashFilter(&pointers), 0);
    installedCrashHandler.slot() = first;
}

TEST(CrashHandler, TheDumpIsNamedAfterTheProgram) {
    MiniDumper& dumper = newDumper();
    dumper.programFolder = "C:\\Game\\";
    dumper.programName = "VantorelKesra.exe";
    buildPath(dumper);
    EXPECT_EQ(dumper.dumpPath, "C:\\Game\\VantorelKesra.exe.dmp");

    // The folder has 254 characters, and the 17 of the program name and 4 of ".dmp" bring the path
    // to 275. It is cut to leave one unit for the terminator, and the folder must come through
    // unchanged.
    const std::string folder = "C:\\" + std::string(250, 'f') + "\\";
    dumper.programFolder = folder;
    buildPath(dumper);
    EXPECT_EQ(dumper.dumpPath.size(), std::size(dumper.dumpPath.units) - 1);
    EXPECT_EQ(dumper.programFolder, folder);
}

// What the hooked system functions see and answer, in the process of a death test.
MiniDumper* dumperUnderTest;
const char* programPath;
void* libraryAnswer;
void* writerAnswer;

uint32_t moduleFileName(void*, char* path, uint32_t room) {
    std::snprintf(path, room, "%s", programPath);
    // Measures the path after the copy, so a cut path reports its shortened length.
    return uint32_t(std::strlen(path));
}

void* loadLibrary(const char* name) {
    // Prints the program name as it stands at this moment, which shows whether it was already
    // taken from the path when the library is loaded.
    std::fprintf(stderr, "load %s (name '%s')\n", name, dumperUnderTest->programName.c_str());
    return libraryAnswer;
}

void* procAddress(void*, const char* name) {
    std::fprintf(stderr, "find %s\n", name);
    return writerAnswer;
}

TEST(CrashHandler, ACrashAsksForTheFileOnlyWhenTheLibraryCanWriteIt) {
    // Only has to be non-null, to stand for a library or function that was found.
    void* const some = &dumperUnderTest;
    // A path with a backslash is split into folder and name. Without one the name stays
    // "unchanged" and the whole path becomes the prefix, giving "VantorelKesra.exeDBGHELP.DLL".
    // When that fails, the bare library name is tried before "not found" is reported.
    const struct {
        const char* program;
        void* library;
        void* writer;
        const char* told;
    } cases[] = {
        {"C:\\Game\\VantorelKesra.exe", some, some,
         "load C:\\Game\\DBGHELP.DLL (name 'VantorelKesra.exe')\nfind MiniDumpWriteDump\n"
         "[] There was an unexpected error, would you like to save a diagnostic file?\n"},
        {"VantorelKesra.exe", nullptr, nullptr,
         "load VantorelKesra.exeDBGHELP.DLL (name 'unchanged')\nload DBGHELP.DLL (name 'unchanged')\n"
         "[] DBGHELP.DLL not found\n"},
        {"C:\\Game\\VantorelKesra.exe", some, nullptr, "find MiniDumpWriteDump\n[] DBGHELP.DLL too old\n"},
    };
    for (const auto& [program, library, writer, told] : cases) {
        // The hooks and globals are set inside the child process, so they do not reach the tests
        // that follow.
        const auto crash = [&] {
            dumperUnderTest = &newDumper();
            dumperUnderTest->programName = "unchanged";
            programPath = program, libraryAnswer = library, writerAnswer = writer;
            importHook("KERNEL32.dll", "GetModuleFileNameA", reinterpret_cast<void*>(moduleFileName));
            importHook("KERNEL32.dll", "LoadLibraryA", reinterpret_cast<void*>(loadLibrary));
            importHook("KERNEL32.dll", "GetProcAddress", reinterpret_cast<void*>(procAddress));
            EXCEPTION_POINTERS pointers{};
            // Printed only if the dump routine returns, and then the case fails for want of the
            // expected exit.
            std::fprintf(stderr, "dump %d\n", crashDump(*dumperUnderTest, &pointers));
        };
        // Answered No, since tests have no screen.
        EXPECT_EXIT(crash(), testing::ExitedWithCode(crashExitCode), HasSubstr(told)) << program;
    }
}

}  // namespace
}  // namespace vantorel
