/*
 * Builds the table that ties client addresses to the functions of this directory. The rows are
 * first gathered in a pool in any order, the browser site's among them, and then copied out in the
 * order of `uiRowOrder`. That list therefore decides both which rows are handed on and where they
 * stand.
 */
#include "client/engine/ui/rows.h"

#include "client/containers/text_width.h"
#include "client/engine/render/screenshots.h"
#include "client/engine/ui/buttons.h"
#include "client/engine/ui/popup_entries.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/engine/ui/text_helpers.h"

#include <algorithm>
#include <iterator>

namespace vantorel {

namespace {

/// The file's 27 rows in their order; the browser site's among them come from its own file.
constexpr Address uiRowOrder[] = {
    0x4db260, 0x5c7c50, 0x5c7c70, 0x5c7ca0, 0x5c7cc0, 0x5c7cf0, 0x5c79d0, 0x5c7fb0, 0x5c7aa0,
    0x4a2790, 0x494fb0, 0x49aab0, 0x4f9f60, 0x4f9fe0, 0x4fa060, 0x4f8e40, 0x4f9c10, 0x4fa090,
    0x4fa250, 0x4fa320, 0x4fae00, 0x502bd0, 0x4fa120, 0x4f8ce0, 0x4f4170, 0x4f3e50, 0x4f3fe0,
};
// 19 rows are written out below and 8 come from `addBrowserSite`; a row added to either needs its
// address in the list and a new count here.
static_assert(std::size(uiRowOrder) == 27);

void addUiFileRows(Rows& rows) {
    using Narrow = std::string_view;
    // `openPopupEntry` is overloaded, so the pointer's type picks the narrow version.
    void (*openNarrow)(Popups&, PopupKind, Narrow, Narrow, int32_t, Narrow) = openPopupEntry;
    void (*formatList)(cstringa&, const char*, va_list) = formatV;

    // One function may serve several addresses: `decodeText` and `bracketText` each stand in two
    // rows.
    addRows(rows,
            {
                row(0x4db260, "55 8b ec 51 89 4d fc", initPopups, "init_4db260"),
                row(0x4a2790, "55 8b ec 83 ec 14", bracketText, "bracket_text"),
                row(0x494fb0, "55 8b ec 81 ec 8c 00 00 00", addPicture, "add_picture_494fb0"),
                row(0x49aab0, "55 8b ec 83 ec 50", drawButton, "draw_button_49aab0"),
                row(0x4f9f60, "55 8b ec 81 ec 04 01 00 00", decodeText, "decode_text"),
                row(0x4f9fe0, "55 8b ec 81 ec 04 01 00 00", decodeText, "decode_text"),
                Row{0x4fa060, "55 8b ec 83 ec 1c", reinterpret_cast<void*>(formatIntoBuffer), "format_into"},
                row(0x4f8e40, "55 8b ec 81 ec 94 00 00 00", screenshot, "screenshot"),
                row(0x4f9c10, "55 8b ec 6a ff", trimPathBuffer, "trim_path"),
                row(0x4fa090, "55 8b ec 83 ec 28", trimRight, "trim_right"),
                row(0x4fa250, "55 8b ec 83 ec 1c", formatList, "format_v"),
                row(0x4fa320, "55 8b ec 83 ec 14", stringTruncate, "string_truncate"),
                row(0x4fae00, "55 8b ec 83 ec 14", bracketText, "bracket_text"),
                row(0x502bd0, "55 8b ec 83 ec 14", openBracketText, "bracket_text_open"),
                row(0x4fa120, "55 8b ec 83 ec 38", trimLeft, "trim_left"),
                row(client::measureTextWidth, "55 8b ec 81 ec dc 00 00 00", measureTextWidth, "text_width"),
                row(0x4f4170, "55 8b ec 81 ec 8c 00 00 00", drawNumberDigits, "draw_number"),
                row(0x4f3e50, "55 8b ec 83 ec 08", openNarrow, "add_notice_line"),
                row(client::openWidePopup, "55 8b ec 83 ec 08", openPopupEntry, "add_notice_line"),
            });
    addBrowserSite(rows);
}

}  // namespace

// A linear search is enough for 27 entries.
bool inUiRows(Address address) {
    return std::ranges::find(uiRowOrder, address) != std::end(uiRowOrder);
}

// Rows already in `rows` stay in front, since the new ones are appended.
Rows& addEngineUi(Rows& rows) {
    Rows pool;
    addUiFileRows(pool);
    // An address without a row in the pool is passed over silently, and a pool row whose address
    // is not listed is dropped. Of two rows with the same address the first is taken.
    for (const Address address : uiRowOrder)
        if (const auto found = std::ranges::find(pool, address, &Row::address); found != pool.end())
            rows.push_back(*found);
    return rows;
}

}  // namespace vantorel
