#pragma once

#include <span>
#include <string_view>

#include "client/state/chat.h"

namespace vantorel {

inline constexpr const char* curseListPath = "./CurseList.hfs";

/// Sets up both chat windows, and loads the words that are not allowed.
void loadCurseList(Chat& chat);
/// Takes the bracketed word of each line, up to "[End]".
void readCurseWords(Chat& chat, std::string_view content);

// The texts end at their terminator, or else with the span.

/// Masks every occurrence with '*', and answers whether there was one.
bool censor_word(std::string_view word, std::span<char> text);
/// Masks all words that are not allowed.
void censor(const Chat& chat, std::span<char> text);
/// Also masks the first such word.
bool hasBadWord(Chat& chat, std::span<char> text);

}  // namespace vantorel
