#include "client/engine/effects/bank_file.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"

#include <cstdio>

namespace vantorel {
namespace {

constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

}  // namespace

/// The client formats into a 256-byte buffer. A path that would not fit it is cut to it instead of being
/// written past it.
void sayAboutFile(const KoreanText& text, const char* path, const char* caption) {
    char line[256];
    const int length = std::snprintf(line, sizeof line, text.get(), path);
    if (length >= 0 && length < static_cast<int>(sizeof line))
        crt::sprintf(line, text.get(), path);
    messageBox(HWND::none, line, caption, MB_OK);
}

std::optional<Bytes> readBankFile(const char* path, const char* caption) {
    std::optional<Bytes> bytes = readGameFile(path);
    if (!bytes)
        sayAboutFile(fileMissing, path, caption);
    return bytes;
}

void describeBankFiles(ImageBuilder& image) {
    image.text(fileMissing);
    image.text(fileNotSaved);
}

Matrix readNodeMatrix(ScrambledReader& file) {
    WordReader words = file.nextWords();
    words.integer();
    Matrix matrix;
    for (auto& row : matrix.m)
        for (float& element : row)
            element = words.real();
    return matrix;
}

}  // namespace vantorel
