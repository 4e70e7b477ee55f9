// The first half of the input is a curse list, the second a chat line and an expiry date.
#include "client/game/chat/chat_lines.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/online/item_expiry.h"
#include "support/client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    const std::string_view input = asText({data, size}), line = input.substr(size / 2);
    readCurseWords(chatState(), input.substr(0, size / 2));
    addChatLine(line);
    addMessengerLine(chatState(), line);
    expiresAfter(toUtf16(line), 0);
    return 0;
}
