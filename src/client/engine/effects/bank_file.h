#pragma once

// What the readers of an effect bank's files share.

#include "client/engine/ui/scrambled_text.h"
#include "client/host/image.h"
#include "client/platform/d3d/vector_math.h"

#include <span>

namespace vantorel {

/// When the file is missing, a message box with that caption says so.
std::optional<Bytes> readBankFile(const char* path, const char* caption);

/// The client's message about a file it could not open.
inline constexpr KoreanText fileMissing{0x6c5748, u"%s파일이 없습니다."};

/// The client's message about a file it could not open, in a message box with that caption.
void sayFileMissing(const char* path, const char* caption);

/// The client's message about a file it could not save.
inline constexpr KoreanText fileNotSaved{0x6c5d70, u"%s파일 저장에 실패했습니다."};

/// Shows one of the client's texts formatted with a path, through the client's sprintf and MessageBoxA.
void sayAboutFile(const KoreanText& text, const char* path, const char* caption);

void describeBankFiles(ImageBuilder& image);

namespace crt {
struct File;
}

/// A bank's text file as the client reads it: lines of up to 254 characters through the client runtime's
/// fgets, each line that is parsed revealed by the text-line decoder into a 256-byte line buffer.
class BankTextFile {
public:
    /// A game path; `opened` says whether it opened.
    explicit BankTextFile(const char* path);
    ~BankTextFile();
    BankTextFile(const BankTextFile&) = delete;
    BankTextFile& operator=(const BankTextFile&) = delete;

    bool opened() const { return file_ != nullptr; }
    /// Reads and reveals the next line. At the end of the file the last line is seen again.
    const char* next();
    /// Reads lines without revealing them: the line buffer keeps what it holds.
    void skip(int32_t count);
    const char* line() const { return line_; }
    bool atEnd() const { return atEnd_; }
    /// Reads on until the line buffer contains `text`, testing the line it holds first; false at the end of
    /// the file, where the last line would be seen again for ever.
    bool find(const char* text);
    /// Whether `count` more lines can follow: each takes a byte at least. Ask before sizing anything by a
    /// stated count.
    bool holds(int64_t count) const;
    /// Splits the line buffer: its quoted name, cut to the field, goes to `name`; answers the rest.
    const char* quoted(std::span<char> name);

private:
    crt::File* file_;
    uint64_t size_ = 0;
    uint64_t consumed_ = 0;
    bool atEnd_ = false;
    char read_[256] = {};
    char line_[256] = {};
    char rest_[256] = {};
};

/// A node's line: its number, which is passed over, and its matrix row by row, by the client's sscanf.
Matrix readNodeMatrix(const char* line);

}  // namespace vantorel
