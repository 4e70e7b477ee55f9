#pragma once

// The string operations with the arguments that they take at their client addresses. Code that can
// include the classes uses their members instead.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/runtime/cstring.h"
#include "client/runtime/cstringa.h"
#include "client/runtime/std_string.h"

namespace vantorel {

cstring& cstringAssign(cstring& string, const cstring& source);
cstring& cstringAssignText(cstring& string, const char16_t* text);
/// Constructs from the first `length` characters, or from all when `length` is below 1.
cstring& cstringFrom(cstring& string, const char16_t* text, int32_t length);
/// Answers the shared empty text, which the string then holds.
Address cstringRelease(cstring& string);
/// Gives a string that holds nothing yet the shared empty text that the client's strings name, without
/// releasing what the field held.
void setSharedEmpty(cstring& string);
char16_t* cstringGetBuffer(cstring& string, int32_t length);
void cstringReleaseBuffer(cstring& string, int32_t length);
void cstringAppend(cstring& string, const char16_t* text);
/// "%s" takes wide text, "%S" and "%hs" narrow text. The result is cut to 1023 characters.
void cstringFormatV(cstring& string, const char16_t* pattern, va_list values);
void formatText(cstring& string, const char16_t* pattern, ...);
int32_t cstringCompare(const cstring& a, const cstring& b);
/// The networking library's wide formatter: answers the characters written into `buffer`, which holds
/// `count` with the terminator.
uint32_t tolvaFormatWide(char16_t* buffer, uint32_t count, const char16_t* pattern, va_list values);
bool cstring_less(const cstring& a, const cstring& b);
/// Constructs the empty string in place.
cstring& emptyCstring(cstring& string);

/// Constructs from a text or, for a value from 1 to 0xffff, from the string resource of that number.
cstringa& cstringaFrom(cstringa& string, const char* text);
void cstringaSet(cstringa& string, const char* text, int32_t length);
int32_t cstringaRelease(cstringa& string);
/// A copy made by `toBstr`.
char16_t* cstringaText(const cstringa& string);
/// The system's wide text of a narrow one in the client code page, or null; free it with `freeBstr`.
char16_t* toBstr(const char* text, int32_t length);
/// SysFreeString, through the client's import.
void freeBstr(char16_t* text);

stdStringValue& stdStringFrom(stdStringValue& string, const char* text);
/// With `built` false it constructs an empty string.
void stringTidy(stdStringValue& string, bool built, uint32_t keep);
bool stringInside(const stdStringValue& string, const char* text);
bool stringGrow(stdStringValue& string, uint32_t length, bool trim);
stdStringValue& stringAssignText(stdStringValue& string, const char* text, uint32_t length);
stdStringValue& stringAssign(stdStringValue& string, const stdStringValue& other, uint32_t position,
                             uint32_t count);
int32_t stdStringCompare(const stdStringValue& a, const stdStringValue& b);
int32_t stdStringCompareAt(const stdStringValue& string, uint32_t position, uint32_t count, const char* text,
                           uint32_t length);

/// A converted text: in the object's own buffer when it fits, else in a block of the game heap.
template <class Char>
struct ConversionBuffer {
    Ptr32<Char> text;  ///< The caller points it at `buffer` before converting.
    Char buffer[128];
};
using CA2W = ConversionBuffer<char16_t>;
using CW2A = ConversionBuffer<char>;

void ca2w(CA2W& converted, const char* text, uint32_t codePage);
void cw2a(CW2A& converted, const char16_t* text, uint32_t codePage);

/// Points the object at its own buffer and fills it with the wide text of a narrow one, converted by the
/// client in the code page that `codePageFunction` answers; a longer text goes to the client's allocator.
CA2W& textFrom(CA2W& converted, const char* text);

/// A narrow text of the client's code page as wide text, for the life of the object. The conversion is the
/// client's own, in the code page that `codePageFunction` answers.
class a2w {
public:
    explicit a2w(const char* text);
    ~a2w();
    a2w(const a2w&) = delete;
    a2w& operator=(const a2w&) = delete;

    const char16_t* text() const { return converted_.text.get(); }

private:
    CA2W converted_;
};

/// A wide text as narrow text of the client's code page, for the life of the object.
class w2a {
public:
    explicit w2a(const char16_t* text);
    ~w2a();
    w2a(const w2a&) = delete;
    w2a& operator=(const w2a&) = delete;

    const char* text() const { return converted_.text.get(); }

private:
    CW2A converted_;
};

/// Writes the text into `buffer` as narrow text of the client's code page, through the client's `sprintf`
/// and "%s". The buffer must hold the whole text.
void printWide(char* buffer, const cstring& text);

/// The string functions of the group re_misc.
/// The networking library's append of one wide text to another.
void addWideAppendRow(Rows& rows);
/// The lookup of a text in the image's string resources.
void addStringResourceRow(Rows& rows);
/// The narrow-to-wide conversion of the game shell's texts.
void addTextFromRow(Rows& rows);
/// The resize of a wide string and the growth of a standard one, which the engine's mesh rows list.
void addStringGrowthRows(Rows& rows);
void describeStrings(ImageBuilder& image);

}  // namespace vantorel
