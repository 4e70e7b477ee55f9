#include "os/fonts.h"

// The assembler copies the files in; the build finds them in their packages. The labels are named for the
// assembler in full, as the compiler would decorate them differently on each processor.
#define EMBED(name, path)                                                                                    \
    asm(".section .rdata,\"dr\"\n" #name "Begin: .incbin \"" path "\"\n" #name "End:\n.text");               \
    extern "C" const uint8_t name##Begin[] asm(#name "Begin");                                               \
    extern "C" const uint8_t name##End[] asm(#name "End")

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
