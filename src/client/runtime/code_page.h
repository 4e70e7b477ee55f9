#pragma once

// The client's code page, and the wide system functions that older systems offer only in 8-bit forms.

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// Answers the number of the client's code page. It begins as `codePageChoice`.
inline constexpr Global<CodePointer<uint32_t()>> codePageFunction{0x9e54b8};

/// Puts the function that suits this system into `codePageFunction`, and calls it.
uint32_t codePageChoice();
/// The default ANSI code page of the thread's locale; the system's ANSI code page when it has none.
uint32_t conversionCodePage();

/// The numbers that mean "the system's" or "the thread's" code page stand for UTF-8.
CodePage resolveCodePage(uint32_t number);

/// The variable's length with its terminator, or 0 when it is not set. A `size` of 0 only measures.
uint32_t environmentW9x(const char16_t* name, char16_t* buffer, uint32_t size);

// These convert their wide texts with the client's code page and call the 8-bit system function.
inline constexpr uint32_t NORM_IGNORECASE = 1;
/// What CompareStringA answers: 1 for less, 2 for equal, 3 for greater. The counts pass on unchanged.
int32_t compareString(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                      int32_t countB);
/// What lstrcmpiA answers.
int32_t compareW9x(const char16_t* a, const char16_t* b);

inline constexpr uint32_t CT_CTYPE1 = 1;
/// What GetStringTypeExA answers of the converted text.
bool stringType9x(uint32_t locale, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes);

void installCodePageChoice();
void addCodePageRows(Rows& rows);
void describeCodePage(ImageBuilder& image);

}  // namespace vantorel
