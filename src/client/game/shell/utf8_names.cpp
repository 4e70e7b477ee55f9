#include "client/game/shell/utf8_names.h"

#include <string_view>

namespace vantorel {

void utf8ToWide(const App&, const char* text, std::span<char16_t> out) {
    if (out.empty())
        return;
    const std::string_view input = text ? text : "";
    size_t written = 0;
    for (size_t at = 0; at < input.size() && written + 1 < out.size();) {
        const auto lead = static_cast<uint8_t>(input[at]);
        const size_t length = lead < 0x80 ? 1 : (lead & 0xe0) == 0xc0 ? 2 : 3;
        if (at + length > input.size())
            break;  // A sequence cut off at the end of the text: the bytes after the end are not read.
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(input[at + i]) & 0x3f; };
        const uint32_t unit = length == 1   ? lead
                              : length == 2 ? (lead & 0x1fu) << 6 | byte(1)
                                            : (lead & 0x0fu) << 12 | byte(1) << 6 | byte(2);
        out[written++] = static_cast<char16_t>(unit);
        at += length;
    }
    out[written] = u'\0';
}

namespace {

/// The client's form: its callers pass at least 256 bytes.
void utf8ToWideAt(const App& game, const char* text, char16_t* out) {
    constexpr size_t leastUnits = 128;
    utf8ToWide(game, text, {out, leastUnits});
}

}  // namespace

void addUtf8Names(Rows& rows) {
    addRows(rows, {row(client::utf8ToWide, utf8ToWideAt, "utf8_to_wide_4fc680")});
}

}  // namespace vantorel
