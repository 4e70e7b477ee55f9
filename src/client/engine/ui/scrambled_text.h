#pragma once

// The game's text assets are scrambled line by line; the line ends between them are plain.

#include "client/host/calls.h"
#include "os/text_reader.h"

#include <string>

namespace vantorel {

/// Reveals (or scrambles) up to 255 bytes. The answer stays valid over one more call.
const char* decodeText(const char* data, int32_t count);
/// The same, by its client address, for the readers that take a file line by line.
inline constexpr ClientFunction<0x4f9f60, const char*(const char* data, int32_t count)> client_4f9f60;

/// Scrambles (or reveals) text of any length.
std::string scramble(std::string_view text);

/// The content of a scrambled file with these lines. Each ends in a blank, which keeps its last word apart
/// from the line end.
std::string scrambleLines(std::string_view plain);

/// Hands out the revealed lines of a scrambled file, without their trailing blanks. It fails for good at the
/// end of the file and yields empty lines from there on. A line is valid until the next is read.
class ScrambledReader {
public:
    explicit ScrambledReader(ByteSpan file) : lines_(file) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return lines_.atEnd(); }
    /// Whether `count` more lines can follow. Ask before sizing anything by a stated count.
    bool holds(int64_t count) const { return ok_ && count >= 0 && uint64_t(count) <= lines_.remaining(); }

    std::string_view next();
    WordReader nextWords() { return WordReader(next()); }
    /// Copies what the current line has in double quotes to `name`, cut to fit, and answers the rest.
    WordReader quoted(std::span<char> name);
    WordReader nextQuoted(std::span<char> name) {
        next();
        return quoted(name);
    }
    /// The number after the next line's first word; negative when the line has none.
    int32_t nextLabelled();
    std::string_view current() const { return line_; }
    void skip(int lines);
    /// Reads on until the current line contains `text`.
    bool find(std::string_view text);

private:
    LineReader lines_;
    std::string line_;
    char unquoted_[256];
    bool ok_ = true;
};

}  // namespace vantorel
