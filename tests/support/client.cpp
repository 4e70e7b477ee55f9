#include "support/client.h"

#include "client/host/fault_text.h"
#include "client/host/game_folder.h"
#include "client/host/imports.h"
#include "client/startup/start.h"
#include "os/files.h"
#include "os/process.h"
#include "support/folders.h"

#include <optional>
#include <stdexcept>

namespace vantorel::test {

namespace {

/// The log goes away with the test's folder, so a crash is also shown where the test's output goes.
bool showFault(os::Fault& fault) {
    const auto show = [](const FaultLine& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    if (!isStrayCall(fault)) {
        show(describeFault(fault));
        describeContext(fault.context, show);
    }
    return false;
}

}  // namespace

void prepareClientOnce() {
    [[maybe_unused]] static const bool prepared = [] {
        // Where a death test runs the program again from its start, as on Windows, the second one works in
        // the first one's folder, so that the first one reads what it logged.
        constexpr const char* sharedFolder = "VANTOREL_TEST_GAME_FOLDER";
        static const std::optional<std::string> inherited = os::environment(sharedFolder);
        static const std::optional<TemporaryFolder> folder =
            inherited ? std::nullopt : std::optional<TemporaryFolder>(std::in_place);
        const std::string path = inherited ? *inherited : folder->path();
        if (!inherited) {
            linkSampleData(path);
            os::setEnvironment(sharedFolder, path);
        }
        os::setEnvironment("SDL_VIDEO_DRIVER", TEST_VIDEO_DRIVER);
        os::setEnvironment("SDL_AUDIO_DRIVER", "dummy");
        setGameDir(path);
        prepareClient();
        os::addFaultHandler(showFault);
        return true;
    }();
}

void putGameFile(std::string_view path, ByteSpan bytes) {
    const std::string file = gamePath(path);
    os::removeFile(file);
    if (!os::createFolders(os::folderOf(file)) || !os::writeFile(file, bytes))
        throw std::runtime_error("cannot write " + file);
}

void putGameFile(std::string_view path, std::string_view text) {
    putGameFile(path, asBytes(text));
}

void removeGameFile(std::string_view path) {
    os::removeFile(gamePath(path));
}

std::string logText() {
    return textOf(gameDir() + "vantorel_kesra.log");
}

int countOf(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace vantorel::test
