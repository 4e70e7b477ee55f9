/*
 * Chooses the code page for the client's text conversions and serves wide Windows calls on
 * platforms that lack them. Each selector tests the platform on every call and goes either to the
 * wide import or to a fallback, which converts its text to the client's code page and calls the
 * narrow import. The page comes from codePageFunction, a pointer that first leads to the chooser;
 * the chooser replaces it with the function that fits the platform. The rows at the end put these
 * functions behind their client addresses.
 */
#include "client/runtime/code_page.h"

#include "client/host/calls.h"
#include "client/host/patches.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vantorel {
namespace {

// The first target of codePageFunction, served by codePageChoice once installCodePageChoice has
// run.
constexpr ClientFunction<0x401000, uint32_t()> chooser;
/// Answers "the thread's code page".
constexpr ClientFunction<0x4010f0, uint32_t()> threadCodePage;
// The same address that conversionCodePageRow serves, so choosing this function leads to
// conversionCodePage.
constexpr ClientFunction<0x401070, uint32_t()> localeCodePage;
/// The wide-to-narrow conversion object and its release.
constexpr ClientFunction<0x4166f0, void(CW2A&, const char16_t*, uint32_t)> convertToNarrow;
// Has to follow each convertToNarrow, once the narrow text is no longer needed.
constexpr ClientFunction<0x416590, void(CW2A&)> releaseW2a;

// The platform number that GetVersionEx reports for the NT family.
constexpr uint32_t ntPlatform = 2;
// Asks GetLocaleInfo for a locale's ANSI code page, which it writes as decimal text.
constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004;

constexpr Import<0x6b6164, int32_t(int32_t* target, int32_t value)> interlockedExchange;
constexpr Import<0x6b6168, int32_t(OsVersionInfoA* info)> getVersionEx;
constexpr Import<0x6b616c, uint32_t()> getAcp;
constexpr Import<0x6b6170, int32_t(uint32_t locale, uint32_t type, char* text, int32_t room)> getLocaleInfo;
constexpr Import<0x6b6174, uint32_t()> getThreadLocale;
constexpr Import<0x6b6178, uint32_t()> getVersion;
constexpr Import<0x6b617c, uint32_t(const char16_t* name, char16_t* value, uint32_t room)>
    getEnvironmentVariableW;
constexpr Import<0x6b6188, int32_t(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA,
                                   const char16_t* b, int32_t countB)>
    compareStringW;
constexpr Import<0x6b6198, int32_t(uint32_t locale, uint32_t type, const char16_t* text, int32_t count,
                                   uint16_t* classes)>
    getStringTypeExW;
constexpr Import<0x6b61a0, int32_t(const char16_t* a, const char16_t* b)> lstrcmpiW;
constexpr Import<0x6b6180, int32_t(uint32_t page, uint32_t flags, const char* text, int32_t count,
                                   char16_t* wide, int32_t room)>
    multiByteToWideChar;
constexpr Import<0x6b6184, uint32_t(const char* name, char* value, uint32_t room)> getEnvironmentVariable;
constexpr Import<0x6b618c, int32_t(uint32_t locale, uint32_t flags, const char* a, int32_t countA,
                                   const char* b, int32_t countB)>
    compareStringA;
constexpr Import<0x6b6190, int32_t(uint32_t page, uint32_t flags, const char16_t* wide, int32_t count,
                                   char* text, int32_t room, const char* fallback, int32_t* fellBack)>
    wideCharToMultiByte;
constexpr Import<0x6b6194, int32_t(const char16_t* text)> lstrlenW;
constexpr Import<0x6b619c,
                 int32_t(uint32_t locale, uint32_t type, const char* text, int32_t count, uint16_t* classes)>
    getStringTypeEx;
constexpr Import<0x6b61a4, int32_t(const char* a, const char* b)> lstrcmpiA;

uint32_t codePage() {
    // The first call through the pointer may run the chooser, which stores its choice; later calls
    // then go straight to the chosen function.
    return (*codePageFunction)();
}

// The fallbacks, reached through their client addresses.
constexpr ClientFunction<0x401180, decltype(environmentW9x)> environmentFallback;
constexpr ClientFunction<0x401450, decltype(compareString)> compareStringFallback;
constexpr ClientFunction<0x401880, decltype(stringType9x)> stringTypeFallback;
constexpr ClientFunction<0x401a30, decltype(compareW9x)> compareFallback;

// The wide-call selectors.
constexpr ClientFunction<0x401100, decltype(environmentW9x)> environmentSelector;
constexpr ClientFunction<0x4013c0, decltype(compareString)> compareStringSelector;
// Written out instead of taken from stringType9x, because the fallback answers bool while the
// selector returns the import's int32_t.
constexpr ClientFunction<0x4017f0, int32_t(uint32_t, uint32_t, const char16_t*, int32_t, uint16_t*)>
    stringTypeSelector;
constexpr ClientFunction<0x4019b0, decltype(compareW9x)> compareSelector;

/// The platforms before NT set the top bit of the version.
bool windows9x() {
    constexpr uint32_t notNt = 0x80000000;
    // A version of 0xc0000a04 has the bit and selects the fallbacks; 0x0a280105, which is NT 5.1,
    // does not.
    return (getVersion() & notNt) != 0;
}

uint32_t environmentW(const char16_t* name, char16_t* buffer, uint32_t size) {
    return windows9x() ? environmentFallback(name, buffer, size)
                       : getEnvironmentVariableW(name, buffer, size);
}

int32_t compareStringWide(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA,
                          const char16_t* b, int32_t countB) {
    return windows9x() ? compareStringFallback(locale, flags, a, countA, b, countB)
                       : compareStringW(locale, flags, a, countA, b, countB);
}

int32_t stringTypeW(uint32_t locale, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes) {
    return windows9x() ? stringTypeFallback(locale, type, text, count, classes)
                       : getStringTypeExW(locale, type, text, count, classes);
}

int32_t compareIgnoringCaseW(const char16_t* a, const char16_t* b) {
    return windows9x() ? compareFallback(a, b) : lstrcmpiW(a, b);
}

}  // namespace

uint32_t codePageChoice() {
    // GetVersionEx reads the size field to learn which structure it was given, so it must be set
    // before the call.
    OsVersionInfoA version{.size = sizeof(OsVersionInfoA)};
    getVersionEx(&version);
    // Both conditions are needed: platform 2 with major version 5 uses the thread's code page,
    // while platform 2 with major version 4 falls back to the locale's.
    const bool threadPages = version.platform == ntPlatform && version.major >= 5;
    void* chosen = codeAddress(threadPages ? threadCodePage.address : localeCodePage.address);
    // The exchange is atomic, so another thread sees either the old pointer or the new one. Two
    // threads that choose at the same time store the same value.
    interlockedExchange(reinterpret_cast<int32_t*>(&codePageFunction->value),
                        static_cast<int32_t>(arenaAddress(chosen)));
    // The pointer has been replaced by now, so this call reaches the chosen function and the
    // caller gets a real code page from the first call on. Calling before the exchange would come
    // back here without end.
    return (*codePageFunction)();
}

uint32_t conversionCodePage() {
    // Room for six digits and the terminator.
    char text[7] = {};
    // The call returns 0 on failure; an empty text is refused as well, and both cases end at
    // getAcp.
    if (getLocaleInfo(getThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, text, sizeof text) && text[0]) {
        uint32_t number = 0;
        // Builds the number digit by digit: "1252" gives 1, 12, 125 and 1252. The loop expects
        // decimal digits and does not check for them.
        for (const char* character = text; *character; ++character)
            number = number * 10 + static_cast<uint32_t>(*character - '0');
        // A locale that has no ANSI code page reports 0, which is no usable page here, so the
        // system's own is taken.
        if (number != 0)
            return number;
    }
    return getAcp();
}

CodePage resolveCodePage(uint32_t number) {
    const CodePage page{number};
    // An unlisted number is replaced, not refused, so the result is one of these three pages.
    return page == CodePage::korean || page == CodePage::western ? page : CodePage::utf8;
}

uint32_t environmentW9x(const char16_t* name, char16_t* buffer, uint32_t size) {
    CW2A narrowName{};
    // The conversion object is set up by hand, so its text pointer has to refer to its own buffer
    // before convertToNarrow works on it.
    narrowName.text = narrowName.buffer;
    convertToNarrow(narrowName, name, codePage());
    const char* const text = narrowName.text.get();
    int32_t needed = 0;
    // With no buffer the call answers the size needed, terminator included, or 0 when the variable
    // does not exist. In that case needed stays 0 and the caller's buffer is not touched.
    if (const uint32_t length = getEnvironmentVariable(text, nullptr, 0); length != 0) {
        // Twice the reported size, but at least 128 bytes: a size of 10 gives 128, a size of 100
        // gives 200.
        std::vector<char> value(std::max<size_t>(2 * size_t{length}, 128));
        getEnvironmentVariable(text, value.data(), static_cast<uint32_t>(value.size()));
        // A count of -1 converts up to and including the terminator, so the value "abc" gives 4.
        // This is asked separately from the copy, so the answer is the full size even when the
        // caller's buffer is too small.
        needed = multiByteToWideChar(codePage(), 0, value.data(), -1, nullptr, 0);
        // A size of 0 only asks for the length, and buffer may then be null.
        if (size != 0)
            multiByteToWideChar(codePage(), 0, value.data(), -1, buffer, static_cast<int32_t>(size));
    }
    // Reached whether or not the variable was found; an early return above would skip the release.
    releaseW2a(narrowName);
    return static_cast<uint32_t>(needed);
}

/// Each text goes into a zero-filled buffer of twice its length and two bytes more.
int32_t compareString(uint32_t locale, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                      int32_t countB) {
    const auto convert = [](const char16_t* text) -> std::optional<std::vector<char>> {
        // A null text stays apart from an empty one, so that the narrow call receives null where
        // the wide caller passed null.
        if (!text)
            return std::nullopt;
        // A text of three characters gets 8 bytes, an empty one 2.
        std::vector<char> narrow(static_cast<size_t>(lstrlenW(text)) * 2 + 2);
        wideCharToMultiByte(codePage(), 0, text, -1, narrow.data(), static_cast<int32_t>(narrow.size()),
                            nullptr, nullptr);
        return narrow;
    };
    const auto narrowA = convert(a), narrowB = convert(b);
    return compareStringA(locale, flags, narrowA ? narrowA->data() : nullptr, countA,
                          narrowB ? narrowB->data() : nullptr, countB);
}

namespace {

/// The wide text in the client's code page, in a zero-filled buffer of twice its length and two bytes more;
/// `present` is false for a null text.
void toAnsi(std::vector<char>& out, const char16_t* text, bool& present) {
    present = text != nullptr;
    if (!present)
        return;
    // An empty text still gets two zero bytes, so data() then points at a valid empty string.
    out.assign(static_cast<size_t>(lstrlenW(text)) * 2 + 2, '\0');
    wideCharToMultiByte(codePage(), 0, text, -1, out.data(), static_cast<int32_t>(out.size()), nullptr,
                        nullptr);
}

}  // namespace

int32_t compareW9x(const char16_t* a, const char16_t* b) {
    std::vector<char> narrowA, narrowB;
    // The flags decide whether the buffer or null is passed on, since a vector cannot itself say
    // that its text was null.
    bool presentA = false, presentB = false;
    toAnsi(narrowA, a, presentA);
    toAnsi(narrowB, b, presentB);
    return lstrcmpiA(presentA ? narrowA.data() : nullptr, presentB ? narrowB.data() : nullptr);
}

bool stringType9x(uint32_t locale, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes) {
    // With no room given, this only measures how many bytes the narrow text takes. The result is
    // kept, because the final call needs it as the byte count.
    const int32_t length = wideCharToMultiByte(codePage(), 0, text, count, nullptr, 0, nullptr, nullptr);
    // A failed measurement gives 0, and the buffer still has its minimum of 128 bytes.
    std::vector<char> narrow(std::max<size_t>(static_cast<size_t>(std::max(length, 0)), 128));
    wideCharToMultiByte(codePage(), 0, text, count, narrow.data(), static_cast<int32_t>(narrow.size()),
                        nullptr, nullptr);
    // A count of -1 is passed on, so the narrow call finds the terminator itself. Otherwise it
    // gets the byte count: three characters of two bytes each are passed as 6.
    return getStringTypeEx(locale, type, narrow.data(), count == -1 ? -1 : length, classes) != 0;
}

void installCodePageChoice() {
    // With the row switched off, neither the registration nor the pointer changes.
    if (rowSwitchedOff("re_misc", "code_page_choice"))
        return;
    registerFunction(chooser.address, reinterpret_cast<void*>(codePageChoice));
    // The registration covers calls of the client address, and this covers calls through the
    // pointer. A pointer that already holds another function is left alone, so a choice made
    // earlier survives.
    if (codePageFunction->value == chooser.address)
        codePageFunction->value = arenaAddress(reinterpret_cast<void*>(codePageChoice));
}

void addCodePageRows(Rows& rows) {
    // Only the selectors are listed here; the fallbacks that they call have their rows in
    // supportRows below.
    addRows(rows, {
                      row(environmentSelector, environmentW, "client_401100"),
                      row(compareStringSelector, compareStringWide, "client_4013c0"),
                      row(stringTypeSelector, stringTypeW, "client_4017f0"),
                      row(compareSelector, compareIgnoringCaseW, "client_4019b0"),
                  });
}

void describeCodePage(ImageBuilder& image) {
    // Starts the pointer at the chooser, which makes the first use of a code page run the choice
    // and lets installCodePageChoice recognise the untouched pointer.
    image.set(codePageFunction, chooser);
}

namespace supportRows {

// Also serves codePageChoice, whose locale branch stores this address.
const Row conversionCodePageRow =
    row(0x401070, "55 8b ec 83 ec 14", conversionCodePage, "conversion_code_page");
// This row and the three after it put the implementations behind the fallback addresses that the
// selectors call.
const Row environmentW9xRow = row(environmentFallback, "55 8b ec 6a ff", environmentW9x, "environment_w_9x");
const Row compareString401450Row =
    row(compareStringFallback, "55 8b ec 6a ff", compareString, "compare_string_401450");
const Row stringType9xRow = row(stringTypeFallback, "55 8b ec 6a ff", stringType9x, "string_type_9x");
const Row compareW9xRow = row(compareFallback, "55 8b ec 83 ec 30", compareW9x, "compare_w_9x");

}  // namespace supportRows

}  // namespace vantorel
