#include "os/files.h"

#include "os/back_end.h"
#include "os/text.h"
#include "os/windows/system.h"

#include <io.h>
#include <sddl.h>

#include <algorithm>
#include <utility>

namespace vantorel::os {
namespace {

/// The largest piece that one call reads or writes.
constexpr DWORD pieceSize = 1 << 24;

bool writeWith(const std::string& path, DWORD disposition, ByteSpan bytes,
               SECURITY_ATTRIBUTES* security = nullptr) {
    const OwnedHandle file(CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, security,
                                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    if (disposition == OPEN_ALWAYS)
        SetFilePointer(file.get(), 0, nullptr, FILE_END);
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto count = DWORD(std::min<size_t>(bytes.size(), pieceSize));
        if (!WriteFile(file.get(), bytes.data(), count, &written, nullptr) || written == 0)
            return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

std::string draftOf(const std::string& path) {
    return format("%s.%lu.tmp", path.c_str(), GetCurrentProcessId());
}

/// Puts the draft in the place of the file, which keeps the old file's permissions and attributes.
bool putInPlace(const std::string& draft, const std::string& path, bool keepOld) {
    if (keepOld && ReplaceFileW(wide(path).c_str(), wide(draft).c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return true;
    return renameFile(draft, path);
}

bool isAbsolute(std::string_view path) {
    return path.starts_with('/') || path.starts_with('\\') || (path.size() >= 2 && path[1] == ':');
}

}  // namespace

std::optional<Bytes> readFile(const std::string& path) {
    const OwnedHandle file(CreateFileW(wide(path).c_str(), GENERIC_READ, readerSharing, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file)
        return std::nullopt;
    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    Bytes bytes(size_t(std::max<LONGLONG>(size.QuadPart, 0)) + 1);
    size_t done = 0;
    for (DWORD count = 1; count > 0;) {
        if (done == bytes.size())
            bytes.resize(done * 2 + 4096);
        const auto room = DWORD(std::min<size_t>(bytes.size() - done, pieceSize));
        if (!ReadFile(file.get(), bytes.data() + done, room, &count, nullptr))
            return std::nullopt;
        done += count;
    }
    bytes.resize(done);
    return bytes;
}

bool writeFile(const std::string& path, ByteSpan bytes) {
    return writeWith(path, CREATE_ALWAYS, bytes);
}

bool appendFile(const std::string& path, ByteSpan bytes) {
    return writeWith(path, OPEN_ALWAYS, bytes);
}

AppendingFile::AppendingFile(const std::string& path)
    : handle_(intptr_t(CreateFileW(wide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr))) {}

bool AppendingFile::append(ByteSpan bytes) {
    while (isOpen() && !bytes.empty()) {
        DWORD written = 0;
        const auto count = DWORD(std::min<size_t>(bytes.size(), pieceSize));
        if (!WriteFile(HANDLE(handle_), bytes.data(), count, &written, nullptr) || written == 0)
            return false;
        bytes = bytes.subspan(written);
    }
    return isOpen();
}

void AppendingFile::close() {
    if (isOpen())
        CloseHandle(HANDLE(std::exchange(handle_, closed)));
}

bool replaceFile(const std::string& path, ByteSpan bytes) {
    const std::string draft = draftOf(path);
    const bool replaced = writeWith(draft, CREATE_ALWAYS, bytes) && putInPlace(draft, path, fileExists(path));
    if (!replaced)
        removeFile(draft);
    return replaced;
}

bool replacePrivateFile(const std::string& path, ByteSpan bytes) {
    // Protected from the folder's inherited rights, with full access for its owner alone.
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
    const std::string draft = draftOf(path);
    const bool replaced = writeWith(draft, CREATE_ALWAYS, bytes, &security) && renameFile(draft, path);
    LocalFree(descriptor);
    if (!replaced)
        removeFile(draft);
    return replaced;
}

bool fileExists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<uint64_t> fileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

std::optional<int64_t> streamLength(std::FILE* stream) {
    const int64_t length = _filelengthi64(_fileno(stream));
    if (length < 0)
        return std::nullopt;
    return length;
}

bool removeFile(const std::string& path) {
    const std::wstring name = wide(path);
    if (DeleteFileW(name.c_str()))
        return true;
    // A read-only file goes too, as it would elsewhere.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           SetFileAttributesW(name.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)) &&
           DeleteFileW(name.c_str());
}

bool renameFile(const std::string& from, const std::string& to) {
    return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
}

bool createFolders(const std::string& path) {
    for (size_t end = path.find_first_of("/\\", isAbsolute(path) ? 3 : 1); end != path.npos;
         end = path.find_first_of("/\\", end + 1))
        CreateDirectoryW(wide(path.substr(0, end)).c_str(), nullptr);
    if (path.empty())
        return true;
    CreateDirectoryW(wide(path).c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<FolderEntry> listFolder(const std::string& path) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide(path + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return entries;
    do {
        std::string name = narrow(found.cFileName);
        if (name == "." || name == "..")
            continue;
        const uint64_t size = (uint64_t(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
        entries.push_back({std::move(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, size,
                           unixNanoseconds(found.ftLastWriteTime) / 1'000'000'000});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::ranges::sort(entries, {}, &FolderEntry::name);
    return entries;
}

size_t system::rootLength(std::string_view path) {
    if (path.starts_with('/'))
        return 1;
    return isAbsolute(path) ? std::min<size_t>(path.size(), 3) : 0;
}

/// The name as the folder spells it, found without listing the whole folder.
std::string system::spellingOnDisk(const std::string& folder, std::string_view name) {
    if (name.empty() || name.find_first_of("*?") != name.npos || name == "..")
        return std::string(name);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(wide(folder + std::string(name)).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::string(name);
    FindClose(search);
    return narrow(found.cFileName);
}

std::string textMode(std::string_view text) {
    std::string written;
    written.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n')
            written += '\r';
        written += c;
    }
    return written;
}

}  // namespace vantorel::os
