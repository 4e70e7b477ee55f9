/*
 * Small helpers that the handlers share: testing an outcome, telling the player something by popup
 * or chat line, converting and copying strings, and checking numbers from the server before they
 * are used as an index or a state.
 */
#include "client/game/online/handlers/notices.h"

#include "client/containers/rows/families.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/calls.h"
#include "client/host/log.h"
#include "client/runtime/code_page.h"
#include "client/state/app.h"

#include <algorithm>

namespace vantorel {

bool refused(RmiResult outcome) {
    return outcome != result::ok;
}

void popup(std::u16string_view text) {
    showNotice(text);
}

namespace {

constexpr Import<0x6b6190,
                 int32_t(uint32_t codePage, uint32_t flags, const char16_t* text, int32_t count, char* out,
                         int32_t room, const char* defaultCharacter, int32_t* usedDefault)>
    wideCharToMultiByte;

}  // namespace

std::string narrowText(const cstring& text) {
    const auto page = static_cast<uint32_t>(resolveCodePage((*codePageFunction)()));
    // The first call only measures. The count -1 includes the closing zero, so "abc" gives 4; a
    // failure gives 0, which max raises to 1 to keep the buffer from being empty.
    const int32_t length = wideCharToMultiByte(page, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(length, 1)), '\0');
    if (wideCharToMultiByte(page, 0, text.c_str(), -1, narrow.data(), static_cast<int32_t>(narrow.size()),
                            nullptr, nullptr) == 0)
        return {};
    // Cuts off the closing zero that the conversion wrote: 4 characters become 3.
    narrow.resize(std::char_traits<char>::length(narrow.c_str()));
    return narrow;
}

cstring cstringCopy(const cstring* text) {
    // Comes before the first cstring is made here.
    stringManagerReady();
    cstring copy;
    copy = *text;
    return copy;
}

void chat(std::string_view text, uint32_t colour, size_t limit) {
    FixedText<256> line{};
    // The clamp keeps first() inside the buffer: a limit of 0 becomes 1, and one that is too large
    // becomes the buffer's size.
    setText(std::span(line.units).first(std::clamp<size_t>(limit, 1, sizeof line.units)), text);
    addChatLine(line, colour);
}

// Both ends belong to the range. A rejected value is logged under the name in what, and the caller
// has to drop the message.
bool inRange(const char* what, int64_t value, int64_t first, int64_t last) {
    if (value >= first && value <= last)
        return true;
    log("connection: %s %s from the server ignored", what, std::to_string(value).c_str());
    return false;
}

}  // namespace vantorel
