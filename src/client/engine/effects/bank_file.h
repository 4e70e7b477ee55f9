#pragma once

// What the readers of an effect bank's files share.

#include "client/engine/ui/scrambled_text.h"
#include "client/host/image.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// When the file is missing, a message box with that caption says so.
std::optional<Bytes> readBankFile(const char* path, const char* caption);

/// The client's message about a file it could not open.
inline constexpr KoreanText fileMissing{0x6c5748, u"%s파일이 없습니다."};
/// The client's message about a file it could not save.
inline constexpr KoreanText fileNotSaved{0x6c5d70, u"%s파일 저장에 실패했습니다."};

/// Shows one of the client's texts formatted with a path, through the client's sprintf and MessageBoxA.
void sayAboutFile(const KoreanText& text, const char* path, const char* caption);

void describeBankFiles(ImageBuilder& image);

/// A node's number, which is passed over, and its matrix row by row.
Matrix readNodeMatrix(ScrambledReader& file);

}  // namespace vantorel
