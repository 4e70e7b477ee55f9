/*
 * Reads an effect bank's text files line by line and puts up the client's message box about a file
 * that is missing. Each read fills a raw buffer and adds to a byte count; next() then decodes that
 * buffer into the line that find(), quoted() and line() work on. The byte count, set against the
 * file's size, lets holds() refuse a stated count that the rest of the file cannot contain.
 */
#include "client/engine/effects/bank_file.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/support.h"
#include "os/files.h"

#include <algorithm>
#include <cstdio>

namespace vantorel {
namespace {

constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

}  // namespace

/// The client formats into a 256-byte buffer. A path that would not fit it is cut to it instead of being
/// written past it.
void sayAboutFile(const KoreanText& text, const char* path, const char* caption) {
    char line[256];
    // Measured first: 255 characters fit and are formatted again by the client's sprintf; at 256
    // the cut text written here is what the box shows.
    const int length = std::snprintf(line, sizeof line, text.get(), path);
    if (length >= 0 && length < static_cast<int>(sizeof line))
        crt::sprintf(line, text.get(), path);
    messageBox(HWND::none, line, caption, MB_OK);
}

void sayFileMissing(const char* path, const char* caption) {
    sayAboutFile(fileMissing, path, caption);
}

std::optional<Bytes> readBankFile(const char* path, const char* caption) {
    std::optional<Bytes> bytes = readGameFile(path);
    if (!bytes)
        sayAboutFile(fileMissing, path, caption);
    return bytes;
}

BankTextFile::BankTextFile(const char* path) {
    const std::string file = gamePath(path);
    file_ = crt::fopen(file.c_str(), "rt");
    size_ = os::fileSize(file).value_or(0);
}

BankTextFile::~BankTextFile() {
    if (file_ != nullptr)
        crt::fclose(file_);
}

const char* BankTextFile::next() {
    skip(1);
    crt::strcpy(line_, client_4f9f60(read_, static_cast<int32_t>(crt::strlen(read_))));
    return line_;
}

void BankTextFile::skip(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Takes at most 254 characters, so a 300-character line counts as two. At the end of the
        // file fgets leaves `read_` alone, which is why next() sees the last line again.
        if (crt::fgets(read_, 255, file_) == nullptr)
            atEnd_ = true;
        else
            consumed_ += crt::strlen(read_);
    }
}

bool BankTextFile::find(const char* text) {
    // A line that already matches is found again at once; call next() to move past it.
    while (!contains_text(text, line_)) {
        if (atEnd_)
            return false;
        next();
    }
    return true;
}

bool BankTextFile::holds(int64_t count) const {
    // The min keeps the unsigned subtraction from wrapping. With 90 of 100 bytes consumed, 10 more
    // lines are accepted and 11 are not.
    return count >= 0 && static_cast<uint64_t>(count) <= size_ - std::min(consumed_, size_);
}

const char* BankTextFile::quoted(std::span<char> name) {
    char inside[256] = {};
    splitQuotedWords(line_, inside, rest_);
    setText(name, inside);
    return rest_;
}

void describeBankFiles(ImageBuilder& image) {
    image.text(fileMissing);
    image.text(fileNotSaved);
}

Matrix readNodeMatrix(const char* line) {
    Matrix matrix{};
    int32_t unused = 0;
    auto& m = matrix.m;
    // Values that sscanf does not reach keep what `Matrix{}` gave them.
    formattedCall(crt::sscanf, line, "%d %f%f%f%f %f%f%f%f %f%f%f%f %f%f%f%f", &unused, &m[0][0], &m[0][1],
                  &m[0][2], &m[0][3], &m[1][0], &m[1][1], &m[1][2], &m[1][3], &m[2][0], &m[2][1], &m[2][2],
                  &m[2][3], &m[3][0], &m[3][1], &m[3][2], &m[3][3]);
    return matrix;
}

}  // namespace vantorel
