#pragma once

// Small text routines and helpers that belong to no larger family.

#include "client/host/registry.h"
#include "os/text.h"

namespace vantorel {

/// An empty needle is never found.
bool contains_text(std::string_view needle, std::string_view text);

/// Parts the characters between double quotes from the others; the quotes are dropped and both fields are
/// cut to fit. Answers the number of characters stored outside.
int32_t splitQuotedWords(std::string_view text, std::span<char> inside, std::span<char> outside);

/// Copies the line at `position`, cut to fit, and moves past its CR LF. A last line that has none leaves
/// the position where it is. Answers the length stored.
int32_t readLineFromFile(std::span<char> line, std::string_view text, int32_t& position);

VANTOREL_PRINTF(1, 2) void consolePrint(const char* pattern, ...);

}  // namespace vantorel
