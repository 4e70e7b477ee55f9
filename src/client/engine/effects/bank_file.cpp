#include "client/engine/effects/bank_file.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/window/user32.h"

namespace vantorel {

std::optional<Bytes> readBankFile(const char* path, const char* caption) {
    std::optional<Bytes> bytes = readGameFile(path);
    if (!bytes)
        MessageBoxA(HWND::none, format("%s파일이 없습니다.", path).c_str(), caption);
    return bytes;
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
