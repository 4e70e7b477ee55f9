#pragma once

#include <string>

#include "client/runtime/c_runtime.h"
#include "client/runtime/cstring.h"
#include "client/runtime/string_functions.h"
#include "os/fixed_text.h"

namespace vantorel {

/// The text, up to its first zero, in the client's code page, in at most `room` bytes: a text that does not
/// fit loses whole characters at its end.
inline std::string narrowToFit(const cstring& text, size_t room) {
    std::u16string wide(text.view().substr(0, text.view().find(u'\0')));
    std::string narrow = w2a(wide.c_str()).text();
    while (narrow.size() > room) {
        const bool pair = wide.size() >= 2 && wide.back() >= 0xdc00 && wide.back() < 0xe000;
        wide.resize(wide.size() - (pair ? 2 : 1));
        narrow = w2a(wide.c_str()).text();
    }
    return narrow;
}

/// Writes a messenger text into a narrow field of the lobby, in the client's code page, through "%s" and the
/// client's `sprintf`. An unset string writes an empty field. A text longer than the field is cut first,
/// where the client's formatter would write past the field.
template <size_t Size>
void printWide(FixedText<Size>& target, const cstring& text) {
    crt::sprintf(target.units, "%s", narrowToFit(text, Size - 1).c_str());
}

}  // namespace vantorel
