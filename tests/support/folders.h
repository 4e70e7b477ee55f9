#pragma once

#include <string>
#include <string_view>

namespace vantorel::test {

/// The build directory, without a closing separator.
std::string buildFolder();
/// The top of the source tree, likewise.
std::string sourceFolder();
/// The Windows programs and their game folder, which Wine runs.
std::string windowsGameFolder();
/// The game that the tests drive, which they install as VantorelKesra: it takes in the steps that are added
/// to its input script as it runs. Windows' build, which Wine runs, or this system's.
std::string drivenGame(bool windows = false);
/// The name by which a program under Wine finds this system's file.
std::string winePath(const std::string& path);

/// A new empty folder that goes away with the object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

/// Fills a folder with links to the sample game's data, file by file, so that a test can replace or
/// remove any of them. Programs, settings and logs are left out. The files that the programs rewrite in
/// place, the settings and lists and what lies in Temp, are copies, so that nothing reaches the build's own.
void linkSampleData(const std::string& folder);

/// How a line of a file written in text mode ends on disk: CR LF in the Windows programs, as their C
/// runtime writes it, and a line feed elsewhere.
std::string_view textModeLineEnd();

/// Writes a file of the test's own: a link in its place goes first, so that what it linked stays as it was.
void writeOwnFile(const std::string& path, std::string_view content);

/// A file's content; empty when it cannot be read.
std::string textOf(const std::string& file);

}  // namespace vantorel::test
