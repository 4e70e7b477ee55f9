/*
 * Carries out the client's string work: wide and narrow strings that share counted blocks, the
 * 28-byte narrow string, formatting, and conversion between narrow and wide text. Many steps go
 * through a ClientFunction at a client address instead of straight to the neighbouring function,
 * and the rows near the end pair such addresses with functions defined here. A counted string is
 * one field, the address of its characters, with the length and reference count stored in front of
 * them. A shared block therefore has to be copied before it is written, and a wide buffer that was
 * asked for has to be released with its final length.
 */
#include "client/runtime/string_functions.h"

#include "client/host/calls.h"
#include "client/host/heap.h"
#include "client/runtime/atl.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/code_page.h"
#include "client/runtime/logic_error.h"
#include "client/runtime/string_resources.h"
#include "client/runtime/support_rows.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

namespace vantorel {
namespace {

// Holds the address of the one empty text that wide strings without a block point to. Comparing a
// field with this value tells the functions below that there is no counted header to use.
constexpr Global<Address> sharedEmptyText{0x9e5f94};

/// Takes from the argument list one value for each conversion of the pattern.
std::vector<FormatValue> formatValues(std::u16string_view pattern, va_list values) {
    std::vector<FormatValue> taken;
    // Each round ends on the conversion letter, and the search goes on after it. In "%5d%%" the d
    // takes one value; the second % of the pair matches none of the letters below, so it takes
    // nothing and is not read as the start of another conversion.
    for (size_t at = pattern.find(u'%'); at != pattern.npos; at = pattern.find(u'%', at + 1)) {
        const size_t start = at;
        at = pattern.find_first_not_of(u"-+ #.0123456789hlI", at + 1);
        if (at == pattern.npos)
            break;
        const std::u16string_view modifiers = pattern.substr(start, at - start);
        const auto isOneOf = [&](std::u16string_view letters) {
            return letters.find(pattern[at]) != letters.npos;
        };
        // The pattern is wide, so a plain s means wide text, while S and hs mean narrow text. A
        // null pointer of either kind is replaced by "(null)" before the formatter sees it.
        if (pattern[at] == u'S' || (pattern[at] == u's' && modifiers.ends_with(u'h'))) {
            const char* text = va_arg(values, const char*);
            taken.emplace_back(text ? text : "(null)");
        } else if (pattern[at] == u's') {
            const char16_t* text = va_arg(values, const char16_t*);
            taken.emplace_back(text ? text : u"(null)");
        } else if (isOneOf(u"feEgG")) {
            taken.emplace_back(va_arg(values, double));
        } else if (isOneOf(u"diuxXoc")) {
            // The size read has to match what the caller passed, or the values after it would come
            // from the wrong place. Here "%I64d" and "%lld" read eight bytes, while "%ld" and
            // "%hd" read four.
            const bool wide = modifiers.ends_with(u"ll") || modifiers.ends_with(u"I64");
            taken.emplace_back(wide ? va_arg(values, int64_t) : va_arg(values, int32_t));
        }
    }
    return taken;
}

constexpr ClientFunction<0x67d182, void(void* block)> clientFree;
/// Makes the client's shared string state ready.
constexpr ClientFunction<0x5d1cf0, void*()> stringManager;
constexpr ClientFunction<0x4167d0, cstring&(cstring&, const cstring&)> clientCstringAssign;
constexpr ClientFunction<0x416930, Address(cstring&)> clientCstringRelease;

void freeText(CW2A& converted) {
    clientFree(converted.text.get());
}

/// Serves both widths, whose buffers begin at the same place.
void freeTextIfLong(CW2A& converted) {
    // A text that still points at the converter's own buffer was not allocated, so handing it to
    // the client's free would pass an address inside the converter.
    if (converted.text != converted.buffer)
        freeText(converted);
}
constexpr auto releaseTextIfLong = freeTextIfLong;

// The target may be raw memory. It gets the shared empty text first because an assignment, as in
// cstringAssign, releases what the field held, and leftover bytes would be taken for a block's
// address.
cstring& stringFrom(cstring& string, Ptr32<const cstring> other) {
    stringManager();
    setSharedEmpty(string);
    return clientCstringAssign(string, *other);
}

constexpr ClientFunction<0x5d2f00, void()> throwInvalidArgument;

constexpr ClientFunction<0x5d20a0, void*(uint32_t size)> tolvaHeapAlloc;
constexpr ClientFunction<0x5d1a80, uint32_t(char16_t* to, const char16_t* from, uint32_t count)>
    tolvaCopyWide;

/// What lies before a wide string's characters.
struct WideHeader {
    int32_t length;
    int32_t references;
};
/// Length 0, one reference.
constexpr ClientFunction<0x417490, WideHeader*(WideHeader*)> initReference;

/// A block of the library's heap for `length` characters and the terminator, counted once.
char16_t* newWideBlock(int32_t length) {
    // Five characters take 10 + 8 + 2 = 20 bytes. Clearing the block also writes the terminator,
    // so a caller needs to copy no more than the characters.
    const uint32_t size = static_cast<uint32_t>(length) * 2 + sizeof(WideHeader) + 2;
    auto* header = static_cast<WideHeader*>(tolvaHeapAlloc(size));
    std::memset(static_cast<void*>(header), 0, size);
    *header = {length, 1};
    return reinterpret_cast<char16_t*>(header + 1);
}

// Gives the string a block that no other string shares, so that its characters can be written. The
// shared empty text is replaced by a new block of length 0, a block with one reference stays as it
// is, and a block with more references is copied.
void ownWideUnshare(cstring& string) {
    // The string is its one field: the characters' address.
    auto& text = *reinterpret_cast<Ptr32<char16_t>*>(&string);
    if (!text)
        setSharedEmpty(string);
    if (text.value() == *sharedEmptyText) {
        text = newWideBlock(0);
        return;
    }
    // The field points at the characters, so the header is the eight bytes directly before them.
    const WideHeader& header = reinterpret_cast<const WideHeader*>(text.get())[-1];
    if (header.references < 2)
        return;
    if (header.length < 0)
        throwInvalidArgument();
    char16_t* const copy = newWideBlock(header.length);
    tolvaCopyWide(copy, text.get(), static_cast<uint32_t>(header.length));
    // Released after the copy, since a release as in cstringRelease may free the old block and
    // puts the shared empty text into the field. The new address is stored last and replaces that.
    clientCstringRelease(string);
    text = copy;
}

/// The characters past the old text are left as allocated; answers the string's characters.
char16_t* cstringResize(cstring& string, int32_t length) {
    // Changes the length by moving to a new block, even when the text gets shorter. An equal
    // length returns the present block, which other strings may still share, so a caller that
    // wants to write has to unshare it as well.
    auto& text = *reinterpret_cast<Ptr32<char16_t>*>(&string);
    if (!text)
        setSharedEmpty(string);
    if (length < 0)
        throwInvalidArgument();
    if (length == 0) {
        clientCstringRelease(string);
        return text.get();
    }
    const bool empty = text.value() == *sharedEmptyText;
    // The shared empty text counts as length 0 without a look at the bytes before it, so nothing
    // is copied from it below.
    const int32_t old = empty ? 0 : reinterpret_cast<const WideHeader*>(text.get())[-1].length;
    if (!empty && old == length)
        return text.get();
    // The 10 extra bytes are the header of 8 and the terminator of 2.
    auto* header = static_cast<WideHeader*>(tolvaHeapAlloc(static_cast<uint32_t>(length) * 2 + 10));
    initReference(header);
    header->length = length;
    auto* const characters = reinterpret_cast<char16_t*>(header + 1);
    // Growing copies the whole old text and shrinking copies its first part: from 8 characters to
    // 3 it copies 3. This has to come before the release, after which the field no longer leads to
    // the old characters.
    tolvaCopyWide(characters, text.get(), static_cast<uint32_t>(std::min(length, old)));
    clientCstringRelease(string);
    text = characters;
    return characters;
}

void wideAppend(cstring& string, const cstring& other) {
    string += other;
}

// Gives access to two strings that lie behind 36 bytes of a larger record; those bytes are left
// untouched.
struct TwoStringsLayout {
    CLIENT_GAP(0, 36);
    cstring first, second;
};

// The strings go in the reverse order of their declaration, as a C++ destructor would destroy
// them.
void destroyTwoStrings(TwoStringsLayout& record) {
    clientCstringRelease(record.second);
    clientCstringRelease(record.first);
}

// This and the next three turn members of cstringa into plain functions with the string as first
// parameter, the form in which the rows below take them.
char* stringPrepare(cstringa& string, int32_t length) {
    return string.prepare(length);
}

void stringFork(cstringa& string, int32_t length) {
    string.fork(length);
}

void stringReallocate(cstringa& string, int32_t length) {
    string.reallocate(length);
}

void stringEmpty(cstringa& string) {
    string.clear();
}

}  // namespace

namespace {

// Both take the object that stringManager answers. cstringAssign and cstringRelease change
// reference counts between these two calls, so that two threads cannot count the same block at
// once.
constexpr ClientFunction<0x5d1e30, void(void* lock)> lockStrings;
constexpr ClientFunction<0x5d1e80, void(void* lock)> unlockStrings;
constexpr ClientFunction<0x5d20c0, void(void* block)> stringHeapFree;
// The address is the one that addStringGrowthRows pairs with cstringResize. The signature here has
// to stay in step with that function.
constexpr ClientFunction<0x417070, char16_t*(cstring&, int32_t)> clientCstringResize;
constexpr ClientFunction<0x416c90, void(cstring&)> clientOwnWideUnshare;
constexpr ClientFunction<0x416a20, char16_t*(cstring&, int32_t)> clientCstringGetBuffer;
constexpr ClientFunction<0x416f20, void(cstring&, int32_t)> clientCstringReleaseBuffer;
constexpr ClientFunction<0x4165e0, cstring&(cstring&, const char16_t*, int32_t)> clientCstringFrom;
// On Windows the argument list type carries an attribute that a template argument drops; the call is the
// same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
constexpr ClientFunction<0x5877d0, void(cstring&, const char16_t*, va_list)> clientCstringFormatV;
constexpr ClientFunction<0x5d1ab0, int32_t(const char16_t*, const char16_t*)> compareWide;
constexpr ClientFunction<0x5d1ad0, uint32_t(char16_t*, uint32_t, const char16_t*, va_list)> clientFormatWide;
#pragma GCC diagnostic pop
constexpr ClientFunction<0x4017c0, void(HRESULT)> atlError;

/// The string is its one field: the characters' address, 0 or the shared empty text.
Ptr32<char16_t>& textField(cstring& string) {
    return *reinterpret_cast<Ptr32<char16_t>*>(&string);
}

Address fieldValue(const cstring& string) {
    return reinterpret_cast<const Ptr32<char16_t>*>(&string)->value();
}

// Has to hold before headerOf is used. A field of 0 has no header in front of it, and the shared
// empty text belongs to no single string, so its count is left alone.
bool holdsBlock(Address value) {
    return value != 0 && value != *sharedEmptyText;
}

WideHeader& headerOf(Address text) {
    return reinterpret_cast<WideHeader*>(Ptr32<char16_t>::fromValue(text).get())[-1];
}

int32_t lengthOf(const cstring& string) {
    const Address value = fieldValue(string);
    return holdsBlock(value) ? headerOf(value).length : 0;
}

// A field of 0 is read as the shared empty text, so the answer can be passed on as a terminated
// text.
const char16_t* charactersOf(Address value) {
    return Ptr32<char16_t>::fromValue(value ? value : *sharedEmptyText).get();
}

}  // namespace

// Shares the source's block instead of copying characters: the old block is released, the address
// taken over and its count raised by one.
cstring& cstringAssign(cstring& string, const cstring& source) {
    if (!textField(string))
        setSharedEmpty(string);
    const Address value = fieldValue(source);
    // Covers assigning a string to itself too. With one reference, the release below would free
    // the very block that is then to be counted again.
    if (fieldValue(string) == value)
        return string;
    void* const lock = stringManager();
    lockStrings(lock);
    // The source still holds its own reference, so its block outlives this release. cstringRelease
    // takes the same lock, which means the lock has to let the thread that holds it enter again.
    clientCstringRelease(string);
    textField(string) = Ptr32<char16_t>::fromValue(value);
    if (holdsBlock(value))
        ++headerOf(value).references;
    unlockStrings(lock);
    return string;
}

// Builds a temporary string first and touches the target after that, so the text may lie inside
// the target's own block. The temporary sits in raw bytes, for which no destructor runs; its
// reference is given back by hand.
cstring& cstringAssignText(cstring& string, const char16_t* text) {
    alignas(cstring) std::byte slot[sizeof(cstring)];
    cstring& temporary = clientCstringFrom(*reinterpret_cast<cstring*>(slot), text, 0);
    clientCstringAssign(string, temporary);
    clientCstringRelease(temporary);
    return string;
}

cstring& cstringFrom(cstring& string, const char16_t* text, int32_t length) {
    // The string may be raw memory, so the field is set without releasing what it held.
    stringManager();
    setSharedEmpty(string);
    const int32_t whole = text ? static_cast<int32_t>(std::u16string_view(text).size()) : 0;
    // A length below 1 or beyond the text means the whole text. For "abcd", 2 gives "ab", while 0
    // and 9 both give all four characters. A null text counts as empty.
    const int32_t count = length < 1 || length > whole ? whole : length;
    // Also asked for when the count is 0: cstringGetBuffer makes room for at least one character,
    // and the release below then sets the length back to 0.
    char16_t* const characters = clientCstringGetBuffer(string, count);
    if (count > 0)
        std::copy_n(text, count, characters);
    clientCstringReleaseBuffer(string, count);
    return string;
}

// Writes the field as plain bytes, so it works on memory that holds no string yet. Nothing is
// released: a block the field still pointed to would keep a reference that nobody gives back.
void setSharedEmpty(cstring& string) {
    const Address empty = *sharedEmptyText;
    std::memcpy(static_cast<void*>(&string), &empty, sizeof empty);
}

// Gives up the string's reference and leaves it on the shared empty text, so releasing it a second
// time changes no count.
Address cstringRelease(cstring& string) {
    if (!textField(string))
        setSharedEmpty(string);
    const Address value = fieldValue(string);
    if (holdsBlock(value)) {
        void* const lock = stringManager();
        lockStrings(lock);
        WideHeader& header = headerOf(value);
        // The old count is compared: 1 means this was the last holder. The block begins at its
        // header, so the header's address goes back to the heap, not that of the characters.
        // Counting and freeing share the lock, so no other thread can take a reference between the
        // two.
        if (header.references-- == 1)
            stringHeapFree(&header);
        unlockStrings(lock);
    }
    setSharedEmpty(string);
    return *sharedEmptyText;
}

// Answers characters that may be written, with the old text kept. Afterwards the string's length
// is the room it was given, so a caller that writes fewer characters has to follow with
// cstringReleaseBuffer.
char16_t* cstringGetBuffer(cstring& string, int32_t length) {
    const int32_t current = lengthOf(string);
    // The larger of both lengths, but at least 1. With 5 characters present a request for 2 still
    // gives 5, and an empty string asked for 0 gets room for 1.
    const int32_t wanted = current < length ? std::max(length, 1) : std::max(current, 1);
    if (!holdsBlock(fieldValue(string)) || headerOf(fieldValue(string)).length < wanted)
        clientCstringResize(string, wanted);
    // A block that was long enough already may be shared with other strings, which would otherwise
    // see the characters change.
    clientOwnWideUnshare(string);
    return const_cast<char16_t*>(charactersOf(fieldValue(string)));
}

void cstringReleaseBuffer(cstring& string, int32_t length) {
    const Address value = fieldValue(string);
    if (!holdsBlock(value))
        return;
    WideHeader& header = headerOf(value);
    // The length still says how much room the block has, so the new one is cut to it and the
    // terminator stays within the block. After a buffer of 10, a length of 4 puts the zero at
    // index 4, 12 is cut to 10, and a negative length gives 0. The shorter length then replaces
    // the room, and a later request for more takes a new block.
    header.length = std::clamp(length, 0, header.length);
    textField(string).get()[header.length] = 0;
}

void cstringAppend(cstring& string, const char16_t* text) {
    if (!text)
        return;
    // The text may lie inside this string's block, which the new buffer replaces.
    const std::u16string added(text);
    const auto count = static_cast<int32_t>(added.size());
    const int32_t current = lengthOf(string);
    char16_t* const characters = clientCstringGetBuffer(string, current + count);
    // The one character beyond the count is the terminator, for which the block has room.
    // Appending 2 characters to 3 asks for 5 and writes from index 3 to index 5.
    std::copy_n(added.c_str(), added.size() + 1, characters + current);
    clientCstringReleaseBuffer(string, current + count);
}

void cstringFormatV(cstring& string, const char16_t* pattern, va_list values) {
    if (!pattern)
        atlError(E_INVALIDARG);
    // Formatted on the stack first, so the values may point into the string that is being
    // replaced: its buffer is not asked for until they have been read.
    char16_t text[1024];
    const auto length = static_cast<int32_t>(clientFormatWide(text, std::size(text), pattern, values));
    char16_t* const characters = clientCstringGetBuffer(string, length);
    std::copy_n(text, length + 1, characters);
    clientCstringReleaseBuffer(string, length);
}

void formatText(cstring& string, const char16_t* pattern, ...) {
    va_list values;
    va_start(values, pattern);
    clientCstringFormatV(string, pattern, values);
    va_end(values);
}

int32_t cstringCompare(const cstring& a, const cstring& b) {
    // A field of 0 and the shared empty text become the same address, so both kinds of empty
    // string are equal. Strings that share a block are equal as well, without a look at their
    // characters.
    const Address first = fieldValue(a) ? fieldValue(a) : *sharedEmptyText;
    const Address second = fieldValue(b) ? fieldValue(b) : *sharedEmptyText;
    if (first == second)
        return 0;
    return compareWide(charactersOf(first), charactersOf(second));
}

bool cstring_less(const cstring& a, const cstring& b) {
    return cstringCompare(a, b) < 0;
}

// Constructs an empty string in raw memory. It must not be used to empty a string that holds a
// block, since the reference would not be given back; that is the work of cstringRelease.
cstring& emptyCstring(cstring& string) {
    stringManager();
    setSharedEmpty(string);
    return string;
}

uint32_t tolvaFormatWide(char16_t* buffer, uint32_t count, const char16_t* pattern, va_list values) {
    // A buffer without room could not take even a terminator, so nothing is written and no value
    // is read.
    if (count == 0)
        return 0;
    const std::u16string_view format(pattern);
    // The pattern is walked twice: formatValues reads the argument list into typed values, then
    // the formatter uses them in that order. A conversion that takes a value has to be known to
    // both.
    return static_cast<uint32_t>(formatWideTo({buffer, count}, format, formatValues(format, values)));
}

namespace {

constexpr ClientFunction<0x471ef0, bool(cstringa&, uint32_t)> clientLoadString;
constexpr ClientFunction<0x67e7c0, uint32_t(const char*)> clientStrlen;
constexpr ClientFunction<0x472fa0, void(cstringa&)> clientStringEmpty;
constexpr ClientFunction<0x472350, char*(cstringa&, int32_t)> clientStringPrepare;
constexpr ClientFunction<0x472250, char16_t*(const char*, int32_t)> clientToBstr;
constexpr ClientFunction<0x472240, void()> clientOutOfMemory;
constexpr ClientFunction<0x416780, void()> clientLastError;
constexpr ClientFunction<0x67d78d, void*(uint32_t)> clientMalloc;
constexpr Import<0x6b61a8, int32_t(const char*)> lstrlenA;
constexpr Import<0x6b6194, int32_t(const char16_t*)> lstrlenW;
constexpr Import<0x6b6180, int32_t(uint32_t, uint32_t, const char*, int32_t, char16_t*, int32_t)>
    multiByteToWideChar;
constexpr Import<0x6b6190,
                 int32_t(uint32_t, uint32_t, const char16_t*, int32_t, char*, int32_t, const char*, int32_t*)>
    wideCharToMultiByte;

/// The string is its one field: the characters' address, never 0 once constructed.
Ptr32<char>& textField(cstringa& string) {
    return *reinterpret_cast<Ptr32<char>*>(&string);
}

// The header lies directly before the characters and is read without a test for an empty string.
// The field must therefore point at characters behind a StringData, as it does once cstringaFrom
// has stored the manager's nil text.
StringData& dataOf(cstringa& string) {
    return reinterpret_cast<StringData*>(textField(string).get())[-1];
}

/// The game's narrow texts are UTF-8 unless the client names the Korean or the western code page: converted
/// with the system's ANSI code page, each character beyond ASCII would turn into garbage.
uint32_t narrowTextPage(uint32_t codePage) {
    return static_cast<uint32_t>(resolveCodePage(codePage));
}

/// The converted text's room: its own buffer, or a block of the client's malloc.
template <class Char>
void makeRoom(ConversionBuffer<Char>& converted, uint32_t bytes) {
    // The text must already point at the buffer, because this return leaves it as it is. The size
    // is in bytes and includes the terminator. A block allocated below belongs to whoever owns the
    // converter.
    if (bytes <= sizeof converted.buffer)
        return;
    converted.text = static_cast<Char*>(clientMalloc(bytes));
    if (!converted.text)
        atlError(E_OUTOFMEMORY);
}

}  // namespace

cstringa& cstringaFrom(cstringa& string, const char* text) {
    // The string may be raw memory, so it becomes a valid empty one before the loading or the
    // copying below works on it. The argument is then tried as a resource number and after that
    // read as a text. Null matches neither case and ends in cstringaSet with length 0, an empty
    // string.
    textField(string) = StringManager::nilString(*theStringManager)->text();
    // A host text outside the arena has an address above 32 bits, which is never a resource number.
    const auto value = reinterpret_cast<uintptr_t>(text);
    if (clientLoadString(string, value <= UINT32_MAX ? static_cast<uint32_t>(value) : 0))
        return string;
    // A resource number that names no resource leaves the empty string: read as a text, it would be
    // an address near 0, and reading it would end the game.
    if (value != 0 && value <= lastStringResource)
        return string;
    cstringaSet(string, text, text ? static_cast<int32_t>(clientStrlen(text)) : 0);
    return string;
}

void cstringaSet(cstringa& string, const char* text, int32_t length) {
    if (length == 0) {
        clientStringEmpty(string);
        return;
    }
    if (!text || length < 0)
        atlError(E_INVALIDARG);
    const int32_t oldLength = dataOf(string).length;
    // Remembered before the string can move to another block. A text in front of the characters
    // wraps to a huge unsigned offset, so offsets from 0 to the old length mark a text taken from
    // this string.
    const uintptr_t offset =
        reinterpret_cast<uintptr_t>(text) - reinterpret_cast<uintptr_t>(textField(string).get());
    // A block that others share must not be written, and one with too little room cannot take the
    // text; either way the string is made ready before the copy.
    if (dataOf(string).references > 1 || dataOf(string).allocated < length)
        clientStringPrepare(string, length);
    // Read again here, since the preparation may have given the string another block.
    char* const characters = textField(string).get();
    // Source and target can overlap here. With "abcdef" and a text of length 2 starting at its c,
    // the offset is 2 and "cd" moves to the front.
    if (offset <= static_cast<uintptr_t>(oldLength))
        std::memmove(characters, characters + offset, static_cast<size_t>(length));
    else
        std::memcpy(characters, text, static_cast<size_t>(length));
    dataOf(string).length = length;
    characters[length] = 0;
}

int32_t cstringaRelease(cstringa& string) {
    StringData& data = dataOf(string);
    // The subtraction answers the count before it, so one less is what remains. Counting is atomic
    // instead of locked, and acquire-release order lets the last holder see the others' writes
    // before the block is freed. The field is not reset, so the string must not be used after its
    // last release.
    const int32_t left = std::atomic_ref(data.references).fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left > 0)
        return left;
    StringManager::free(*data.manager, &data);
    return 0;
}

// Answers a new system string, which the caller has to give back with freeBstr. A null answer from
// the conversion is treated as running out of memory.
char16_t* cstringaText(const cstringa& string) {
    auto& field = textField(const_cast<cstringa&>(string));
    char16_t* text = clientToBstr(field.get(), dataOf(const_cast<cstringa&>(string)).length);
    if (!text)
        clientOutOfMemory();
    return text;
}

namespace {

/// The client's std::string as its members see it.
struct StringLayout {
    uint32_t allocator;
    union {
        char inlineText[16];
        Ptr32<char> heapText;
    };
    uint32_t size;
    uint32_t capacity;

    // The capacity decides which member of the union holds the text: up to 15 the characters
    // themselves, above that their address. Each function that swaps the buffer has to change both
    // together.
    char* text() { return capacity > stdStringValue::inlineCapacity ? heapText.get() : inlineText; }
};
// layoutOf reads a stdStringValue through this struct, so the two have to agree in size and in the
// order of their fields: 4 + 16 + 4 + 4 = 28 bytes.
static_assert(sizeof(StringLayout) == sizeof(stdStringValue));

StringLayout& layoutOf(const stdStringValue& string) {
    return *reinterpret_cast<StringLayout*>(const_cast<stdStringValue*>(&string));
}

constexpr ClientFunction<0x67e7ae, void(void*)> clientDelete;
constexpr ClientFunction<0x67bbe9, void*(uint32_t size)> clientNew;
constexpr ClientFunction<0x67bc65, void()> clientStringTooLong;
constexpr ClientFunction<0x67bc25, void()> throwStringPosition;
constexpr ClientFunction<0x472c20, char*(stdStringValue&, uint32_t, uint32_t)> clientStringCopy;
constexpr ClientFunction<0x472980, stdStringValue&(stdStringValue&, uint32_t, uint32_t)> clientStringErase;
constexpr ClientFunction<0x680a10, int(const void*, const void*, size_t)> clientMemcmp;
constexpr ClientFunction<0x417500, decltype(stringTidy)> clientStringTidy;
constexpr ClientFunction<0x472e20, decltype(stringInside)> clientStringInside;
constexpr ClientFunction<0x472a70, decltype(stringGrow)> clientStringGrow;
constexpr ClientFunction<0x4728a0, decltype(stringAssignText)> clientStringAssignText;
constexpr ClientFunction<0x472780, decltype(stringAssign)> clientStringAssign;
constexpr ClientFunction<0x5c6ea0, decltype(stdStringCompareAt)> clientStringCompareAt;
constexpr ClientFunction<0x5b5130, stdStringValue&(stdStringValue&, const stdStringValue&, uint32_t position,
                                                   uint32_t count)>
    clientStringAppendPart;
constexpr ClientFunction<0x67e320, void*(void* to, const void* from, size_t bytes)> clientMemmove;

/// Moves the first `keep` characters to a new block of the client's operator new with room for `length`
/// or more, growing by half where that gives more; answers the new buffer.
char* stringCopy(stdStringValue& string, uint32_t length, uint32_t keep) {
    constexpr uint32_t inlineCapacity = stdStringValue::inlineCapacity;
    StringLayout& layout = layoutOf(string);
    const uint32_t current = layout.capacity;
    // Rounded up to the next value whose low four bits are set, then raised to one and a half
    // times the old capacity if that is more. From capacity 100, a length of 101 gives 111; 100 /
    // 2 = 50 is above 111 / 3 = 37, so the room becomes 150.
    uint32_t room = length | inlineCapacity;
    if (room == stdStringValue::npos)
        room = stdStringValue::npos - 1;  // The block of room + 1 bytes would wrap to nothing.
    else if (current / 2 > room / 3 && current <= 0xfffffffe - current / 2)
        room = current + current / 2;
    // A heap block of capacity 15 would be taken for the inline buffer, and its text lost: it takes the
    // next capacity, 31.
    if (room <= inlineCapacity)
        room = 2 * inlineCapacity + 1;

    auto* block = static_cast<char*>(clientNew(room + 1));
    // More kept characters than the new block holds would be copied past it.
    keep = std::min(keep, room);
    if (keep != 0)
        std::memcpy(block, layout.text(), keep);
    // The old block goes after its characters have been copied. Tidying also writes a zero into
    // the inline bytes, which the block's address shares, so the new address has to be stored
    // after it.
    clientStringTidy(string, true, 0);
    layout.heapText = block;
    layout.capacity = room;
    layout.size = keep;
    block[keep] = 0;
    return block;
}

}  // namespace

stdStringValue& stdStringFrom(stdStringValue& string, const char* text) {
    // The memory does not hold a string yet. Passing false keeps the tidy from reading its bytes
    // as a capacity and freeing a block that does not exist.
    clientStringTidy(string, false, 0);
    clientStringAssignText(string, text, clientStrlen(text));
    return string;
}

// Brings the string back to its inline buffer. The caller keeps `keep` at 15 or less, since the
// buffer has 16 bytes with the terminator. Characters that are inline already stay in place and
// are merely cut.
void stringTidy(stdStringValue& string, bool built, uint32_t keep) {
    StringLayout& layout = layoutOf(string);
    if (built && layout.capacity > stdStringValue::inlineCapacity) {
        // The address is read before the copy, because the characters are copied over the bytes
        // that hold it.
        char* const heap = layout.heapText.get();
        if (keep > 0)
            std::memcpy(layout.inlineText, heap, keep);
        clientDelete(heap);
    }
    layout.capacity = stdStringValue::inlineCapacity;
    layout.size = keep;
    layout.inlineText[keep] = 0;
}

bool stringInside(const stdStringValue& string, const char* text) {
    const char* const first = layoutOf(string).text();
    // The end is not included: a pointer to the terminator counts as outside, and so does any
    // pointer when the string is empty.
    return text >= first && text < first + layoutOf(string).size;
}

// Prepares the buffer and answers whether there are characters to write. A longer size is not
// stored here; the caller does that after writing. With `trim`, a length of up to 15 moves a heap
// text back inline; without it, a length of 0 empties the string and keeps its block.
bool stringGrow(stdStringValue& string, uint32_t length, bool trim) {
    StringLayout& layout = layoutOf(string);
    if (length == stdStringValue::npos)
        clientStringTooLong();
    if (layout.capacity < length)
        clientStringCopy(string, length, layout.size);
    else if (trim && length <= stdStringValue::inlineCapacity)
        clientStringTidy(string, true, std::min(length, layout.size));
    else if (length == 0) {
        layout.size = 0;
        layout.text()[0] = 0;
    }
    return length > 0;
}

namespace {

/// How many characters from `position` on a part of `count` takes; a position past the end throws.
uint32_t partLength(const stdStringValue& other, uint32_t position, uint32_t count) {
    const uint32_t size = layoutOf(other).size;
    if (size < position)
        throwStringPosition();
    // The test above keeps the subtraction from wrapping. With size 10 and position 7, a count of
    // npos gives 3, and position 10 gives 0.
    return std::min(count, size - position);
}

/// Grows the string to `at` + `count` characters and puts that many from `from` there, which is asked for
/// only once the buffer has grown: a string may take its own text.
template <class Source>
void putText(stdStringValue& string, uint32_t at, uint32_t count, const Source& from) {
    StringLayout& layout = layoutOf(string);
    // The sum must not wrap, which is why both append functions compare with npos beforehand. When
    // it is 0, stringGrow has stored the empty string itself and there is nothing to copy.
    if (clientStringGrow(string, at + count, false)) {
        clientMemmove(layout.text() + at, from(), count);
        layout.size = at + count;
        layout.text()[at + count] = 0;
    }
}

}  // namespace

stdStringValue& stringAssignText(stdStringValue& string, const char* text, uint32_t length) {
    // A text inside the string is passed on as a position, because a pointer would go stale if the
    // block were replaced. A pointer to the third character becomes position 2.
    if (clientStringInside(string, text))
        return clientStringAssign(string, string, static_cast<uint32_t>(text - layoutOf(string).text()),
                                  length);
    putText(string, 0, length, [&] { return text; });
    return string;
}

stdStringValue& stringAssign(stdStringValue& string, const stdStringValue& other, uint32_t position,
                             uint32_t count) {
    const uint32_t taken = partLength(other, position, count);
    if (&other == &string) {
        // Taking a part of itself needs no buffer, just two cuts. For "abcdef" with position 2 and
        // count 3, the first leaves "abcde" and the second "cde". The tail goes first, since
        // cutting the front would shift the position it starts from.
        clientStringErase(string, position + taken, stdStringValue::npos);
        clientStringErase(string, 0, position);
        return string;
    }
    putText(string, 0, taken, [&] { return layoutOf(other).text() + position; });
    return string;
}

namespace {

stdStringValue& stringAppendText(stdStringValue& string, const char* text, uint32_t length) {
    const StringLayout& layout = layoutOf(string);
    // The string's own text goes by position to the address that stringAppendPartRow pairs with
    // stringAppendPart, where it is looked up again after the buffer has grown.
    if (clientStringInside(string, text))
        return clientStringAppendPart(string, string, static_cast<uint32_t>(text - layoutOf(string).text()),
                                      length);
    // Compared by subtraction, because size + length could wrap around in 32 bits. The sum has to
    // stay below npos, which stringGrow refuses as a length.
    if (length >= stdStringValue::npos - layout.size)
        clientStringTooLong();
    if (length > 0)
        putText(string, layout.size, length, [&] { return text; });
    return string;
}

stdStringValue& stringAppendPart(stdStringValue& string, const stdStringValue& other, uint32_t position,
                                 uint32_t count) {
    const uint32_t taken = partLength(other, position, count);
    const StringLayout& layout = layoutOf(string);
    if (taken >= stdStringValue::npos - layout.size)
        clientStringTooLong();
    // The other string's characters are looked up inside the lambda, after the growth, so
    // appending a string to itself reads from its new block.
    if (taken > 0)
        putText(string, layout.size, taken, [&] { return layoutOf(other).text() + position; });
    return string;
}

stdStringValue& stdStringErase(stdStringValue& string, uint32_t position, uint32_t count) {
    StringLayout& layout = layoutOf(string);
    if (layout.size < position)
        throwStringPosition();
    const uint32_t erased = std::min(count, layout.size - position);
    if (erased > 0) {
        char* const text = layout.text();
        // The ranges may overlap, hence a move. What follows the erased part closes the gap and
        // the terminator is written anew; the capacity and the block stay. A position equal to the
        // size is allowed and erases nothing.
        clientMemmove(text + position, text + position + erased, layout.size - position - erased);
        layout.size -= erased;
        text[layout.size] = 0;
    }
    return string;
}

}  // namespace

int32_t stdStringCompare(const stdStringValue& a, const stdStringValue& b) {
    // Goes by the stored sizes instead of a terminator, so zero bytes inside the strings are
    // compared too.
    return clientStringCompareAt(a, 0, layoutOf(a).size, layoutOf(b).text(), layoutOf(b).size);
}

int32_t stdStringCompareAt(const stdStringValue& string, uint32_t position, uint32_t count, const char* text,
                           uint32_t length) {
    StringLayout& layout = layoutOf(string);
    if (layout.size < position)
        throwStringPosition();
    // Just the first `count` characters from the position take part. The bytes both sides have are
    // compared first, and when they agree the shorter side is the lesser: "ab" against "abc" gives
    // -1.
    const uint32_t compared = std::min(count, layout.size - position);
    if (compared == 0)
        return length > 0 ? -1 : 0;
    if (const int difference = clientMemcmp(layout.text() + position, text, std::min(compared, length)))
        return difference;
    return compared < length ? -1 : compared > length ? 1 : 0;
}

void ca2w(CA2W& converted, const char* text, uint32_t codePage) {
    if (!text) {
        converted.text = nullptr;
        return;
    }
    // Counted with the terminator, so the conversion writes a terminator as well. One source byte
    // gives at most one wide character, so `count` characters are enough. The caller has to point
    // the text at the converter's buffer beforehand, since up to 128 characters go there without a
    // call to makeRoom.
    const int32_t count = lstrlenA(text) + 1;
    if (count > 128)
        makeRoom(converted, static_cast<uint32_t>(count) * 2);
    if (multiByteToWideChar(narrowTextPage(codePage), 0, text, count, converted.text.get(), count) == 0)
        clientLastError();
}

void cw2a(CW2A& converted, const char16_t* text, uint32_t codePage) {
    if (!text) {
        converted.text = nullptr;
        return;
    }
    const int32_t count = lstrlenW(text) + 1;
    // Measured first: a character may take three bytes, and a room of two bytes a character would make the
    // conversion fail and end the game from 43 Korean characters on.
    const uint32_t page = narrowTextPage(codePage);
    // The larger of two bytes a character and the measured size. For 100 Korean characters in
    // UTF-8 the count is 101, which gives 202 against a measured 301, so 301 is taken. A failed
    // measurement answers 0 and leaves the first size.
    const int32_t room =
        std::max(count * 2, wideCharToMultiByte(page, 0, text, count, nullptr, 0, nullptr, nullptr));
    makeRoom(converted, static_cast<uint32_t>(room));
    if (wideCharToMultiByte(page, 0, text, count, converted.text.get(), room, nullptr, nullptr) == 0)
        clientLastError();
}

namespace {

constexpr Import<0x6b6310, char16_t*(const char16_t* text, uint32_t length)> sysAllocStringLen;
constexpr Import<0x6b630c, void(char16_t* text)> sysFreeString;

}  // namespace

char16_t* toBstr(const char* text, int32_t length) {
    const uint32_t page = narrowTextPage((*codePageFunction)());
    // The first call measures and the second converts. The length leaves out the terminator, which
    // sysAllocStringLen adds by itself. A failed allocation is answered as null, and cstringaText
    // deals with it.
    const int32_t count = multiByteToWideChar(page, 0, text, length, nullptr, 0);
    char16_t* const wide = sysAllocStringLen(nullptr, static_cast<uint32_t>(count));
    if (wide)
        multiByteToWideChar(page, 0, text, length, wide, count);
    return wide;
}

void freeBstr(char16_t* text) {
    sysFreeString(text);
}

namespace client {
// These share their names with functions above but go through the client's addresses; the prefix
// at the call decides which is meant.
constexpr ClientFunction<0x416bc0, void(CA2W&, const char*, uint32_t)> ca2w;
constexpr ClientFunction<0x4166f0, void(CW2A&, const char16_t*, uint32_t)> cw2a;
constexpr ClientFunction<0x4165e0, cstring&(cstring&, const char16_t*, int32_t)> cstringFrom;
constexpr ClientFunction<0x67d182, void(void*)> free;
}  // namespace client

cstring wideString(std::string_view text) {
    return wideString(text, (*codePageFunction)());
}

std::string narrowString(const cstring& text) {
    CW2A converted{};
    converted.text = converted.buffer;
    client::cw2a(converted, text.c_str(), (*codePageFunction)());
    // Copies the text, which has to happen before a block it may lie in is freed.
    std::string narrow(converted.text.get());
    if (converted.text.get() != converted.buffer)
        client::free(converted.text.get());
    return narrow;
}

cstring wideString(std::string_view text, uint32_t codePage) {
    // A view need not end in a zero, while the conversion measures its text up to one. A zero byte
    // inside the view therefore ends the converted text early.
    const std::string terminated(text);
    CA2W converted;
    converted.text = converted.buffer;
    client::ca2w(converted, terminated.c_str(), codePage);
    // The client string starts as 0, which is an empty one.
    alignas(cstring) uint8_t slot[sizeof(cstring)] = {};
    // Length 0 asks for the whole text. The string is built in raw bytes, for which no destructor
    // runs, and is moved out to the caller below.
    cstring& wide = client::cstringFrom(*reinterpret_cast<cstring*>(slot), converted.text.get(), 0);
    if (converted.text.get() != converted.buffer)
        client::free(converted.text.get());
    return std::move(wide);
}

// Fills a converter that the caller provides and answers the same one. The caller must free the
// text when it no longer points at the buffer, as freeTextIfLong does.
CA2W& textFrom(CA2W& converted, const char* text) {
    converted.text = converted.buffer;
    client::ca2w(converted, text, (*codePageFunction)());
    return converted;
}

// Holds the converted text for as long as the object lives. The text may lie in the object's own
// buffer, so a pointer to it must not be used once the object is gone.
a2w::a2w(const char* text) {
    textFrom(converted_, text);
}

a2w::~a2w() {
    if (converted_.text.get() != converted_.buffer)
        client::free(converted_.text.get());
}

w2a::w2a(const char16_t* text) {
    converted_.text = converted_.buffer;
    client::cw2a(converted_, text, (*codePageFunction)());
}

w2a::~w2a() {
    if (converted_.text.get() != converted_.buffer)
        client::free(converted_.text.get());
}

void printWide(char* buffer, const cstring& text) {
    const w2a narrow(text.c_str());
    // The text is passed as a value and not as the pattern, so a % in it is copied as it stands.
    // The caller provides room for the converted text and its terminator, which can take more
    // bytes than the text has characters.
    crt::sprintf(buffer, "%s", narrow.text());
}

void cstringFromAnsi(cstring& target, std::string_view text) {
    const std::string terminated(text);
    // Converted with the code page that codePageFunction answers. The converter has to outlive the
    // call below, which copies from its text.
    const a2w wide(terminated.c_str());
    // The client string starts as 0, which is an empty one.
    alignas(cstring) uint8_t slot[sizeof(cstring)] = {};
    cstring& made = client::cstringFrom(*reinterpret_cast<cstring*>(slot), wide.text(), 0);
    target = std::move(made);
}

void addStringGrowthRows(Rows& rows) {
    addRows(rows, {
                      row(0x417070, "55 8b ec 83 ec 38 89 4d cc", cstringResize, "cstring_resize_417070"),
                      row(0x472c20, "55 8b ec 6a ff 68 50 5f 69 00", stringCopy, "string_copy_472c20"),
                  });
}

void addWideAppendRow(Rows& rows) {
    rows.push_back(row(0x587580, wideAppend, "wide_append"));
}

void addTextFromRow(Rows& rows) {
    rows.push_back(row(0x4f43b0, textFrom, "text_from"));
}

void addStringResourceRow(Rows& rows) {
    rows.push_back(row(0x472010, "55 8b ec 83 ec 14", stringResourceFromImage, "string_resource_image"));
}

void describeStrings(ImageBuilder& image) {
    // Places the empty text in the image and then stores its address in the slot that
    // setSharedEmpty copies from. holdsBlock compares with the same slot, so the two must be set
    // together.
    image.text(ImageWideText{cstring::sharedEmpty, u""});
    image.set(sharedEmptyText, cstring::sharedEmpty);
    describeCodePage(image);
}

namespace supportRows {

// Many of the functions named here are in unnamed namespaces, so outside this source they are
// reached through these rows. Each address has to go with a function of matching parameters.
const Row stringFromRow = row(0x5335b0, "55 8b ec 51 89 4d fc", stringFrom, "string_from");
const Row ownWideUnshareRow = row(0x416c90, "55 8b ec 83 ec 50", ownWideUnshare, "own_wide_unshare");
const Row destroyTwoStringsRow = row(0x5116b0, "55 8b ec 6a ff", destroyTwoStrings, "destroy_two_strings");
const Row freeTextRow = row(0x4166c0, "55 8b ec 83 ec 08", freeText, "free_text");
// One function serves this address, the next one and 0x416570, since the test and the free are the
// same for both text widths.
const Row freeTextIfLongAt416590Row =
    row(0x416590, "55 8b ec 51 89 4d fc", freeTextIfLong, "free_text_if_long");
const Row freeTextIfLongAt416690Row =
    row(0x416690, "55 8b ec 51 89 4d fc", freeTextIfLong, "free_text_if_long");
const Row releaseTextIfLongRow =
    row(0x416570, "55 8b ec 51 89 4d fc", releaseTextIfLong, "release_text_if_long");
const Row stringPrepareRow = row(0x472350, "55 8b ec 83 ec 0c", stringPrepare, "string_prepare");
const Row stringForkRow = row(0x473050, "55 8b ec 83 ec 1c", stringFork, "string_fork");
const Row stringReallocateRow = row(0x473120, "55 8b ec 83 ec 10", stringReallocate, "string_reallocate");
const Row stringEmptyRow = row(0x472fa0, "55 8b ec 83 ec 10", stringEmpty, "string_empty");
const Row loadStringRow = row(0x471ef0, "55 8b ec 83 ec 60", loadString, "load_string");
const Row findStringModuleRow =
    row(0x471f60, "55 8b ec 83 ec 28", findStringResourceModule, "find_string_module");
const Row cstringLoadStringRow = row(0x4720c0, "55 8b ec 83 ec 40", cstringLoadString, "cstring_load_string");
// This is the address that cstringaText calls through clientToBstr.
const Row toBstrRow = row(0x472250, "55 8b ec 83 ec 08", toBstr, "to_bstr");
const Row stringAppendTextRow = row(0x5b1e80, "55 8b ec 83 ec 4c", stringAppendText, "string_append_text");
const Row stringAppendPartRow = row(0x5b5130, "55 8b ec 83 ec 3c", stringAppendPart, "string_append_part");
const Row stdStringEraseRow = row(0x472980, "55 8b ec 83 ec 1c", stdStringErase, "std_string_erase");
const Row stdStringTextRow =
    row(client::logicErrorText, "55 8b ec 83 ec 0c", stdStringText, "std_string_text");
const Row copyErrorRow = row(0x472ba0, "55 8b ec 6a ff", copyError, "copy_error");

}  // namespace supportRows

}  // namespace vantorel
