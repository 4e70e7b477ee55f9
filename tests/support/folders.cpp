#include "support/folders.h"

#include "os/files.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

namespace vantorel::test {

namespace fs = std::filesystem;

std::string sourceFolder() {
    return SOURCE_FOLDER;
}

std::string buildFolder() {
    return BUILD_FOLDER;
}

std::string windowsGameFolder() {
    return sourceFolder() + "/build-windows/game";
}

std::string drivenGame(bool windows) {
    return windows ? sourceFolder() + "/build-windows/tests/driven_game.exe"
                   : buildFolder() + "/tests/driven_game";
}

std::string winePath(const std::string& path) {
    // Wine's drive Z: is this system's root.
    std::string name = "Z:" + path;
    std::ranges::replace(name, '/', '\\');
    return name;
}

TemporaryFolder::TemporaryFolder() {
    std::random_device random;
    do
        path_ = (fs::temp_directory_path() / ("vantorel-test-" + std::to_string(random()))).string();
    while (!fs::create_directory(path_));
}

namespace {

/// Each entry once, from a list taken before any goes: an entry that is gone by its turn counts as removed.
/// (The library's own removal under Wine tries such an entry again for ever: there a name that another
/// process still holds open goes only when that process lets go of it, after the folder was listed.)
void removeTree(const fs::path& folder) {
    std::error_code ignored;
    std::vector<fs::path> entries;
    for (fs::directory_iterator entry(folder, ignored), end; !ignored && entry != end;
         entry.increment(ignored))
        entries.push_back(entry->path());
    for (const fs::path& entry : entries) {
        if (fs::is_directory(fs::symlink_status(entry, ignored)))
            removeTree(entry);
        else
            fs::remove(entry, ignored);
    }
    fs::remove(folder, ignored);
}

}  // namespace

TemporaryFolder::~TemporaryFolder() {
    // Windows keeps the current folder, which the client moves into, from being removed.
    std::error_code ignored;
    if (fs::current_path(ignored).string().starts_with(path_))
        fs::current_path(fs::temp_directory_path(), ignored);
    removeTree(path_);
}

namespace {

bool rewrittenInPlace(const fs::path& name) {
    const std::string extension = name.extension().string();
    return *name.begin() == "Temp" || extension == ".ini" || extension == ".inf" || extension == ".sig";
}

}  // namespace

void linkSampleData(const std::string& folder) {
    const fs::path game = buildFolder() + "/game";
    std::error_code noSamples;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game, noSamples)) {
        const fs::path name = entry.path().lexically_relative(game);
        const std::string text = name.string();
        const bool isProgram = text.starts_with("Vantorel") || text == "Larkmoor";
        if (isProgram || text.starts_with("vantorel_kesra.") || text == "launcher.ini")
            continue;
        if (entry.is_directory()) {
            fs::create_directory(folder / name);
            continue;
        }
        if (rewrittenInPlace(name)) {
            fs::copy_file(entry.path(), folder / name);
            continue;
        }
        // Where the system makes no symbolic links, a hard link, and across volumes a copy.
        std::error_code noLink;
        fs::create_symlink(entry.path(), folder / name, noLink);
        if (noLink)
            fs::create_hard_link(entry.path(), folder / name, noLink);
        if (noLink)
            fs::copy_file(entry.path(), folder / name);
    }
}

std::string_view textModeLineEnd() {
#ifdef _WIN32
    return "\r\n";
#else
    return "\n";
#endif
}

void writeOwnFile(const std::string& path, std::string_view content) {
    os::removeFile(path);
    if (!os::writeFile(path, asBytes(content)))
        throw std::runtime_error("cannot write " + path);
}

std::string textOf(const std::string& file) {
    return os::readTextFile(file).value_or("");
}

}  // namespace vantorel::test
