/*
 * Scrambles and reveals text by flipping the top bit of each byte, so one operation serves both
 * ways. `ScrambledReader` takes its lines from the file in `next`, which reveals and trims them;
 * its other methods work on that current line.
 */
#include "client/engine/ui/scrambled_text.h"

#include "client/runtime/support.h"
#include "os/text.h"

#include <algorithm>
#include <array>

namespace vantorel {
namespace {

/// With the top bit as the key, no ASCII character turns into a line end.
constexpr char flip(char byte) {
    // 'A' is 0x41 and becomes 0xc1; a second flip restores it.
    return static_cast<char>(byte ^ 0x80);
}

}  // namespace

const char* decodeText(const char* data, int32_t count) {
    static std::array<char, 256> buffers[2];
    static size_t turn = 0;
    // The two buffers take turns, which keeps the previous answer intact. Clearing the whole
    // buffer and filling at most 255 bytes leaves a terminator.
    auto& buffer = buffers[turn ^= 1];
    buffer = {};
    std::transform(data, data + std::clamp<int64_t>(count, 0, buffer.size() - 1), buffer.begin(), flip);
    return buffer.data();
}

std::string scramble(std::string_view text) {
    std::string scrambled(text);
    std::ranges::transform(scrambled, scrambled.begin(), flip);
    return scrambled;
}

std::string scrambleLines(std::string_view plain) {
    std::string file;
    for (LineReader lines(plain); const auto line = lines.next();) {
        std::ranges::transform(*line, std::back_inserter(file), flip);
        // The blank is scrambled like the text, but the line end stays plain so that the file can
        // still be split into lines.
        file += {flip(' '), '\n'};
    }
    return file;
}

std::string_view ScrambledReader::next() {
    const auto scrambled = lines_.next();
    ok_ = scrambled.has_value();
    line_ = scrambled.value_or("");
    std::ranges::transform(line_, line_.begin(), flip);
    // For a line of blanks only, the search gives npos, and npos + 1 is 0, so the whole line goes.
    line_.erase(line_.find_last_not_of(" \t\r") + 1);
    return line_;
}

WordReader ScrambledReader::quoted(std::span<char> name) {
    splitQuotedWords(line_, name, unquoted_);
    return WordReader(unquoted_);
}

int32_t ScrambledReader::nextLabelled() {
    WordReader words = nextWords();
    words.word();
    const int32_t number = words.integer();
    return words.ok() ? number : -1;
}

void ScrambledReader::skip(int lines) {
    while (lines-- > 0)
        next();
}

bool ScrambledReader::find(std::string_view text) {
    // The current line is tested first, so a repeated search for the same text does not move on.
    while (ok_ && line_.find(text) == std::string::npos)
        next();
    return ok_;
}

}  // namespace vantorel
