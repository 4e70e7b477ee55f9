#pragma once

// The code page of narrow text, which is UTF-8, and the wide system functions that go through it.

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// Answers the number of the client's code page. It begins as `codePageChoice`.
inline constexpr Global<CodePointer<uint32_t()>> codePageFunction{0x9e54b8};

/// Puts the function that suits this system into `codePageFunction`, and calls it.
uint32_t codePageChoice();
uint32_t conversionCodePage();

/// The numbers that mean "the system's" or "the thread's" code page stand for UTF-8.
CodePage resolveCodePage(uint32_t number);

/// The variable's length with its terminator, or 0 when it is not set. A `size` of 0 only measures.
uint32_t environmentW9x(const char16_t* name, char16_t* buffer, uint32_t size);

inline constexpr uint32_t NORM_IGNORECASE = 1;
/// 1 for less, 2 for equal, 3 for greater; 0 for a null text. A count of -1 takes the whole text.
int32_t compareString(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                      int32_t countB);
/// Ignores the case of ASCII letters. A null text sorts first.
int32_t compareW9x(const char16_t* a, const char16_t* b);

inline constexpr uint32_t CT_CTYPE1 = 1;
/// One word of class bits for each character; a count of -1 takes the terminator too.
bool stringType9x(uint32_t locale, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes);

void installCodePageChoice();
void addCodePageRows(Rows& rows);
void describeCodePage(ImageBuilder& image);

}  // namespace vantorel
