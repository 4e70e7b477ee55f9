#include "os/fonts.h"

// The assembler copies the files in; the build finds them in their packages, and names the read-only
// section of the object format and the one to return to. The labels are named as written, with no prefix.
#define EMBED(name, path)                                                                                    \
    asm(READ_ONLY_SECTION "\n" #name "Begin: .incbin \"" path "\"\n" #name "End:\n" CODE_SECTION);           \
    extern "C" [[gnu::visibility("hidden")]] const uint8_t name##Begin[] asm(#name "Begin");                 \
    extern "C" [[gnu::visibility("hidden")]] const uint8_t name##End[] asm(#name "End")

EMBED(liberationSans, LIBERATION_SANS);
EMBED(dejaVuSansBold, DEJAVU_SANS_BOLD);

namespace vantorel::os {

ByteSpan liberationSans() {
    return {liberationSansBegin, liberationSansEnd};
}

ByteSpan dejaVuSansBold() {
    return {dejaVuSansBoldBegin, dejaVuSansBoldEnd};
}

}  // namespace vantorel::os
