/*
 * Formats, cuts and trims the client's reference-counted strings, and copies bracketed text
 * between plain buffers. Each function that writes to a string follows the same order: make sure
 * there is a block, get an unshared one that is large enough, write the characters, then set
 * length and terminator through `endAt`.
 */
#include "client/engine/ui/text_helpers.h"

#include "client/runtime/atl.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/cstringa.h"
#include "client/runtime/exceptions.h"

namespace vantorel {
namespace {

constexpr ClientFunction<0x472350, char*(cstringa& text, int32_t length)> stringPrepare;

// Writing into a block with more than one reference would change the other strings that hold it.
bool shared(const cstringa& text) {
    return text.data().references > 1;
}

/// The client's strings always hold a block, the manager's empty one at least; one in the zeroed form is
/// given that one first.
void withBlock(cstringa& text) {
    if (!text.holdsBlock())
        text.clear();
}

/// Sets the length and writes the terminator after it.
void endAt(cstringa& text, int32_t length) {
    // A length equal to `allocated` is accepted: the terminator then goes to the place just after
    // the counted characters.
    if (length < 0 || length > text.data().allocated)
        atlThrow(E_INVALIDARG);
    text.data().length = length;
    text.data().text()[length] = '\0';
}

uint8_t* characters(const cstringa& text) {
    return reinterpret_cast<uint8_t*>(text.data().text());
}

bool isSpace(const uint8_t* character) {
    return crt::ismbcspace(*character) != 0;
}

// A '[' met while already inside is copied like any character: "a[b[c]d" gives "b[c".
void copyBracketed(char* out, const char* text, bool terminate) {
    bool inside = false;
    for (; *text != '\0'; ++text) {
        if (*text == '[' && !inside) {
            inside = true;
        } else if (*text == ']') {
            if (terminate)
                *out = '\0';
            return;
        } else if (inside) {
            *out++ = *text;
        }
    }
}

}  // namespace

void formatIntoBuffer(cstringa& text, const char* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    formatV(text, pattern, values);
    va_end(values);
}

void formatV(cstringa& text, const char* pattern, va_list values) {
    if (!pattern)
        atlThrow(E_INVALIDARG);
    // The list is read twice: by the measure and by the formatting.
    va_list measured;
    va_copy(measured, values);
    const int32_t length = crt::vscprintf(pattern, measured);
    va_end(measured);
    withBlock(text);
    // `length` comes from the measure and leaves out the terminator.
    if (shared(text) || text.data().allocated < length)
        stringPrepare(text, length);
    va_list formatted;
    va_copy(formatted, values);
    crt::vsprintf(text.data().text(), pattern, formatted);
    va_end(formatted);
    endAt(text, length);
}

void stringTruncate(cstringa& text, int32_t length) {
    withBlock(text);
    if (shared(text) || text.data().allocated < length)
        stringPrepare(text, length);
    endAt(text, length);
}

// Walks forward by whole characters, because in a multibyte code page the second byte of a
// character can look like something else when read from the end. `run` is the start of the latest
// run of white space and is dropped at the next other character: for "ab  c  " it ends at 5, which
// becomes the length.
cstringa& trimRight(cstringa& text) {
    withBlock(text);
    const uint8_t* start = characters(text);
    const uint8_t* run = nullptr;
    for (const uint8_t* at = start; *at != 0; at = crt::mbsinc(at)) {
        if (!isSpace(at))
            run = nullptr;
        else if (run == nullptr)
            run = at;
    }
    if (run != nullptr)
        stringTruncate(text, static_cast<int32_t>(run - start));
    return text;
}

cstringa& trimLeft(cstringa& text) {
    withBlock(text);
    const uint8_t* at = characters(text);
    // The terminator is not white space, so an empty or blank text ends the loop there.
    while (isSpace(at))
        at = crt::mbsinc(at);
    const auto skipped = static_cast<int32_t>(at - characters(text));
    if (skipped == 0)
        return text;
    const int32_t length = text.data().length - skipped;
    // The block may be replaced here, so `characters(text)` is asked for again below and only the
    // count `skipped` is carried over.
    if (shared(text))
        stringPrepare(text, text.data().length);
    // Source and target overlap, hence memmove. The extra byte is the terminator: "  ab" has 2
    // skipped, a length of 2, and 3 bytes moved.
    crt::memmove(characters(text), characters(text) + skipped, static_cast<size_t>(length) + 1);
    endAt(text, length);
    return text;
}

void trimPathBuffer(char* text) {
    cstringa trimmed;
    trimmed.clear();
    // Passing the text through "%s" keeps percent signs in it from being read as a pattern.
    formatIntoBuffer(trimmed, "%s", text);
    trimRight(trimmed);
    trimLeft(trimmed);
    // Trimming never lengthens the text, so it fits where it came from.
    crt::strcpy(text, trimmed.c_str());
}

void bracketText(char* out, const char* text) {
    copyBracketed(out, text, true);
}

void openBracketText(char* out, const char* text) {
    copyBracketed(out, text, false);
}

}  // namespace vantorel
