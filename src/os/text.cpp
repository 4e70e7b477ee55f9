/*
 * Converts text between UTF-8 and UTF-16, copies it into fixed fields and does small ASCII
 * parsing. Both directions share two steps: takeCharacter cuts one code point off the front of a
 * view, and encode, overloaded on the output's unit, writes it out. Malformed input never stops a
 * conversion, since takeCharacter then substitutes a character and still consumes a unit, which
 * also guarantees that the loops end.
 */
#include "os/text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace vantorel {
namespace {

constexpr char32_t replacementCharacter = 0xfffd;
constexpr std::string_view whiteSpace = " \t\r\n\v\f";

constexpr bool isContinuation(char byte) {
    return (byte & 0xc0) == 0x80;
}
constexpr bool isHighSurrogate(char32_t unit) {
    return unit >= 0xd800 && unit < 0xdc00;
}
constexpr bool isLowSurrogate(char32_t unit) {
    return unit >= 0xdc00 && unit < 0xe000;
}
constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only 0x80 to 0x9f need the table; every other byte equals its code point, so 0xe9 is U+00E9.
char32_t fromWindows1252(uint8_t byte) {
    constexpr std::u16string_view from0x80 = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ";
    return byte >= 0x80 && byte < 0xa0 ? from0x80[byte - 0x80] : byte;
}

/// Answers the length of the UTF-8 sequence at the front of the text, or 0 when it is not valid.
size_t decodeUtf8(std::string_view text, char32_t& character) {
    const auto lead = static_cast<uint8_t>(text[0]);
    character = lead;
    if (lead < 0x80)
        return 1;
    const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    // Leads below 0xc2 are continuation bytes or could only start an overlong form; those above
    // 0xf4 would pass U+10FFFF. The size check keeps the loop below inside the text.
    if (lead < 0xc2 || lead > 0xf4 || text.size() < length)
        return 0;
    // The shift leaves the lead's payload bits: E2 82 AC has length 3 and mask 0x0f, giving 2,
    // then 0x82, then 0x20ac.
    character = lead & (0x7fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(text[i]))
            return 0;
        character = character << 6 | (text[i] & 0x3f);
    }
    // Indexed by length, to refuse a form longer than the character needs: E0 80 AF decodes to
    // 0x2f, below 0x800.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid = character >= smallest[length] && character <= 0x10ffff &&
                       !isHighSurrogate(character) && !isLowSurrogate(character);
    return valid ? length : 0;
}

size_t encode(char32_t character, char* out) {
    const size_t length = character < 0x80 ? 1 : character < 0x800 ? 2 : character < 0x10000 ? 3 : 4;
    for (size_t i = length - 1; i > 0; --i, character >>= 6)
        out[i] = static_cast<char>(0x80 | (character & 0x3f));
    constexpr uint8_t leads[] = {0, 0, 0xc0, 0xe0, 0xf0};
    out[0] = static_cast<char>(leads[length] | character);
    return length;
}

size_t encode(char32_t character, char16_t* out) {
    if (character < 0x10000) {
        out[0] = static_cast<char16_t>(character);
        return 1;
    }
    out[0] = static_cast<char16_t>(0xd800 + ((character - 0x10000) >> 10));
    // Subtracting 0x10000 would not change the low ten bits, so they are taken directly: U+1F600
    // becomes D83D DE00.
    out[1] = static_cast<char16_t>(0xdc00 + (character & 0x3ff));
    return 2;
}

template <class To, class From>
std::basic_string<To> convert(std::basic_string_view<From> text) {
    std::basic_string<To> result;
    result.reserve(text.size());
    for (To units[4]; !text.empty();)
        result.append(units, encode(takeCharacter(text), units));
    return result;
}

template <class To, class From>
bool convertInto(std::span<To> field, std::basic_string_view<From> text) {
    if (field.empty())
        return false;
    size_t length = 0;
    bool fits = true;
    while (fits && !text.empty()) {
        To units[4];
        const size_t count = encode(takeCharacter(text), units);
        // The strict comparison keeps a unit for the terminator. A character that does not fit
        // whole is left out entirely and ends the loop.
        fits = length + count < field.size();
        for (size_t i = 0; fits && i < count; ++i)
            field[length++] = units[i];
    }
    field[length] = 0;
    return fits;
}

template <class Char>
void copyTerminated(std::span<Char> field, std::basic_string_view<Char> text) {
    // Unlike copy, move allows the text to overlap the field. Callers have already cut it to leave
    // room for the terminator.
    std::char_traits<Char>::move(field.data(), text.data(), text.size());
    field[text.size()] = 0;
}

// from_chars accepts neither leading white space nor a plus sign, so both go first.
std::string_view numberStart(std::string_view text) {
    text = trim(text);
    return text.starts_with('+') ? text.substr(1) : text;
}

}  // namespace

std::string formatV(const char* pattern, va_list values) {
    va_list again;
    // Measuring uses up the caller's list, so the second pass needs a copy taken beforehand. A
    // failed measurement gives an empty text.
    va_copy(again, values);
    std::string text(static_cast<size_t>(std::max(0, std::vsnprintf(nullptr, 0, pattern, values))), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

std::string format(const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    std::string text = formatV(pattern, values);
    va_end(values);
    return text;
}

bool setText(std::span<char> field, std::string_view text) {
    if (field.empty())
        return false;
    size_t length = std::min(text.size(), field.size() - 1);
    // text[length] is the first byte dropped; if it is a continuation byte, the cut is inside a
    // character. In a field of 4, the bytes 61 E2 82 AC are cut from 3 back to 1. Three steps
    // cover the longest sequence, so a run of stray continuation bytes is not all discarded.
    for (int back = 0; back < 3 && length > 0 && length < text.size() && isContinuation(text[length]); ++back)
        --length;
    copyTerminated(field, text.substr(0, length));
    return length == text.size();
}

bool setText(std::span<char16_t> field, std::u16string_view text) {
    if (field.empty())
        return false;
    size_t length = std::min(text.size(), field.size() - 1);
    if (length > 0 && length < text.size() && isHighSurrogate(text[length - 1]))
        --length;
    copyTerminated(field, text.substr(0, length));
    return length == text.size();
}

bool setText(std::span<char> field, std::u16string_view text) {
    return convertInto(field, text);
}

bool setText(std::span<char16_t> field, std::string_view text) {
    return convertInto(field, text);
}

char32_t takeCharacter(std::string_view& text) {
    char32_t character;
    const size_t length = decodeUtf8(text, character);
    if (length == 0)
        character = fromWindows1252(static_cast<uint8_t>(text[0]));
    // An invalid sequence gives up its first byte only, so that decoding resumes at the next: E9
    // 61 reads as U+00E9, then U+0061.
    text.remove_prefix(std::max<size_t>(length, 1));
    return character;
}

char32_t takeCharacter(std::u16string_view& text) {
    const char32_t unit = text[0];
    text.remove_prefix(1);
    if (isHighSurrogate(unit) && !text.empty() && isLowSurrogate(text[0])) {
        const char32_t low = text[0];
        text.remove_prefix(1);
        return 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00);
    }
    return isHighSurrogate(unit) || isLowSurrogate(unit) ? replacementCharacter : unit;
}

bool isUtf8(std::string_view text) {
    for (char32_t character; !text.empty();) {
        const size_t length = decodeUtf8(text, character);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string toUtf8(std::u16string_view text) {
    return convert<char>(text);
}

std::u16string toUtf16(std::string_view text) {
    return convert<char16_t>(text);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string lowerCase(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lower);
    return result;
}

std::string_view trim(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(whiteSpace), text.size()));
    // For blank text nothing is left here, and npos + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of(whiteSpace) + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // What follows the last separator is a piece even when empty, so there is one piece more than
    // there are separators.
    pieces.push_back(text);
    return pieces;
}

int32_t leadingInt(std::string_view text) {
    text = numberStart(text);
    int32_t value = 0;
    // from_chars leaves value at 0 both when it finds no number and when the number is out of
    // range, hence the separate clamp by sign: 99999999999 gives 2147483647.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? std::numeric_limits<int32_t>::min()
                                     : std::numeric_limits<int32_t>::max();
    return value;
}

double leadingReal(std::string_view text) {
    text = numberStart(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace vantorel
