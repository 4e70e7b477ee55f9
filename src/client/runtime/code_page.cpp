#include "client/runtime/code_page.h"

#include "client/host/patches.h"
#include "os/process.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace vantorel {
namespace {

constexpr ClientFunction<0x401000, uint32_t()> chooser;
/// Answers "the thread's code page", which every system that we run on understands.
constexpr ClientFunction<0x4010f0, uint32_t()> threadCodePage;

std::u16string_view counted(const char16_t* text, int32_t count) {
    return count < 0 ? std::u16string_view(text) : std::u16string_view(text, static_cast<size_t>(count));
}

int32_t compareNarrowed(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
    const auto narrowed = [&](std::u16string_view text) {
        return ignoreCase ? lowerCase(toUtf8(text)) : toUtf8(text);
    };
    return std::clamp(narrowed(a).compare(narrowed(b)), -1, 1);
}

/// Everything beyond ASCII counts as a letter.
uint16_t characterClasses(char16_t character) {
    using Test = int (*)(int);
    constexpr Test testOfBit[] = {isupper, islower, isdigit,  isspace, ispunct,
                                  iscntrl, isblank, isxdigit, isalpha};
    constexpr uint16_t letter = 0x100;
    if (character > 0x7f)
        return letter;
    uint16_t classes = 0;
    for (size_t bit = 0; bit < std::size(testOfBit); ++bit)
        classes |= testOfBit[bit](character) ? 1 << bit : 0;
    return classes;
}

}  // namespace

/// From Windows 2000 on, every conversion can follow the thread's own code page.
uint32_t codePageChoice() {
    const os::SystemVersion system = os::systemVersion();
    const bool threadPages = system.platform == system.nt && system.major >= 5;
    void* chosen =
        threadPages ? codeAddress(threadCodePage.address) : reinterpret_cast<void*>(conversionCodePage);
    std::atomic_ref(codePageFunction->value).exchange(arenaAddress(chosen));
    return (*codePageFunction)();
}

uint32_t conversionCodePage() {
    return static_cast<uint32_t>(CodePage::utf8);
}

CodePage resolveCodePage(uint32_t number) {
    const CodePage page{number};
    return page == CodePage::korean || page == CodePage::western ? page : CodePage::utf8;
}

uint32_t environmentW9x(const char16_t* name, char16_t* buffer, uint32_t size) {
    const std::optional<std::string> value = os::environment(toUtf8(name).c_str());
    if (!value)
        return 0;
    const std::u16string wide = toUtf16(*value);
    if (size > 0)
        setText({buffer, size}, wide);
    return static_cast<uint32_t>(wide.size() + 1);
}

int32_t compareString(uint32_t, uint32_t flags, const char16_t* a, int32_t countA, const char16_t* b,
                      int32_t countB) {
    constexpr int32_t equal = 2;
    return a && b ? equal + compareNarrowed(counted(a, countA), counted(b, countB), flags & NORM_IGNORECASE)
                  : 0;
}

int32_t compareW9x(const char16_t* a, const char16_t* b) {
    return a && b ? compareNarrowed(a, b, true) : (a != nullptr) - (b != nullptr);
}

bool stringType9x(uint32_t, uint32_t type, const char16_t* text, int32_t count, uint16_t* classes) {
    if (type != CT_CTYPE1 || !text)
        return false;
    const size_t length = counted(text, count).size() + (count < 0);
    std::transform(text, text + length, classes, characterClasses);
    return true;
}

void installCodePageChoice() {
    if (rowSwitchedOff("re_misc", "code_page_choice"))
        return;
    registerFunction(chooser.address, reinterpret_cast<void*>(codePageChoice));
    if (codePageFunction->value == chooser.address)
        codePageFunction->value = arenaAddress(reinterpret_cast<void*>(codePageChoice));
}

void addCodePageRows(Rows& rows) {
    addRows(rows, {
                      row(0x401070, "55 8b ec 83 ec 14", conversionCodePage, "conversion_code_page"),
                      row(0x401180, "55 8b ec 6a ff", environmentW9x, "environment_w_9x"),
                      row(0x401450, "55 8b ec 6a ff", compareString, "compare_string_401450"),
                      row(0x401880, "55 8b ec 6a ff", stringType9x, "string_type_9x"),
                      row(0x401a30, "55 8b ec 83 ec 30", compareW9x, "compare_w_9x"),
                  });
}

void describeCodePage(ImageBuilder& image) {
    image.set(codePageFunction, chooser);
}

}  // namespace vantorel
