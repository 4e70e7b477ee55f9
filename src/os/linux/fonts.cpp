#include "os/fonts.h"

// The assembler copies the files in; the build finds them in their packages.
#define EMBED(name, path)                                                                                    \
    asm(".pushsection .rodata\n" #name "Begin: .incbin \"" path "\"\n" #name "End:\n.popsection");           \
    extern "C" [[gnu::visibility("hidden")]] const uint8_t name##Begin[], name##End[]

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
