/*
 * Keeps the player's own name colours and a map from names to worn colours, both filled by the
 * game server's messages. A request leaves through send and marks the wardrobe busy; takeAnswer
 * later overwrites the wardrobe and the balance with the server's values and clears the mark.
 * Answers and lists both write the map, and nameColour reads it, so both sides must build their
 * keys through inSystemCodePage.
 */
#include "client/game/shop/name_colours.h"

#include "client/game/shop/qiv_shop.h"
#include "client/net/net_client.h"
#include "client/state/app.h"
#include "client/state/game_client.h"
#include "os/text.h"

#include <map>

namespace vantorel {
namespace qivShop {
namespace {

enum class Result : uint16_t { Success = 0, NotEnoughQiv = 4 };

Wardrobe own;
std::map<std::string, uint8_t, std::less<>> wornBy;

/// A name in the system's code page, as the list's names are kept: the server sends them as UTF-16, and a
/// drawer's name is turned into the same form before it is looked up.
std::string inSystemCodePage(std::u16string_view name) {
    constexpr Import<0x6b6190, int32_t(uint32_t codePage, uint32_t flags, const char16_t* text, int32_t count,
                                       char* out, int32_t room, const char* fallback, int32_t* usedFallback)>
        wideCharToMultiByte;
    constexpr uint32_t CP_ACP = 0;
    const auto count = static_cast<int32_t>(name.size());
    // The first call measures and the second fills. The count is passed explicitly, so no
    // terminator is measured or written. An empty name measures 0 and comes back as an empty
    // string.
    const int32_t length = wideCharToMultiByte(CP_ACP, 0, name.data(), count, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    wideCharToMultiByte(CP_ACP, 0, name.data(), count, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::string inSystemCodePage(std::string_view name) {
    return inSystemCodePage(toUtf16(name));
}

// Colours are used as unchecked indices into the table later, so one from the network must pass
// here first. The table has eleven entries: 10 stays 10, while 11 becomes 0, the entry for no
// bought colour.
uint8_t knownColour(uint32_t colour) {
    return colour < std::size(nameColourTable) ? uint8_t(colour) : 0;
}

void takeAnswer(ByteReader body) {
    constexpr size_t answerSize = 24;
    if (body.remaining() < answerSize)
        return;
    const auto kind = body.read<RequestKind>();
    const uint8_t colour = knownColour(body.read<uint32_t>());
    const auto result = body.read<Result>();
    const auto balance = body.read<int32_t>();
    const auto ownedMask = body.read<uint32_t>();
    const auto worn = body.read<uint8_t>();
    // Taken over before the result is looked at, so a refused request also brings the wardrobe and
    // the balance up to date.
    own.ownedMask = ownedMask;
    own.worn = knownColour(worn);
    app().qiv = balance;
    if (theGameClient.slot())
        gameClient().game.logon.qiv = balance;
    wornBy[inSystemCodePage(app().playerName.view())] = own.worn;
    own.busy = false;

    // An answer of this kind updates the state without opening a dialog.
    if (kind == RequestKind::None)
        return;
    if (result == Result::Success) {
        if (kind == RequestKind::Buy)
            tell(std::string("Your name is ") + nameColourTable[colour].name + " now.");
    } else if (result == Result::NotEnoughQiv) {
        tell(notEnoughQiv, notEnoughQivDetail);
    } else {
        tell("That did not work.");
    }
}

/// A tagged UTF-16 text, whose length field states its own width.
std::optional<std::string> readName(ByteReader& body) {
    constexpr uint8_t wideTextTag = 2;
    const bool tagged = body.read<uint8_t>() == wideTextTag;
    const auto width = body.read<uint8_t>();
    const int64_t length = width == 1   ? body.read<int8_t>()
                           : width == 2 ? body.read<int16_t>()
                           : width == 4 ? body.read<int32_t>()
                                        : -1;
    if (!tagged || !body.holds(length, sizeof(char16_t)))
        return std::nullopt;
    std::u16string name(size_t(length), u'\0');
    body.readArray(std::span(name));
    return inSystemCodePage(name);
}

// Entries are merged into the map: a repeated name takes the later colour, and a name that is not
// listed keeps its old one. An unreadable name ends the list, because the start of the next entry
// is then unknown; the entries before it stay.
void takeList(ByteReader body) {
    for (auto left = body.read<uint16_t>(); left > 0; --left) {
        body.skip(sizeof(uint32_t));  // The user index.
        const uint8_t colour = knownColour(body.read<uint8_t>());
        const auto name = readName(body);
        if (!name)
            return;
        wornBy[*name] = colour;
    }
}

}  // namespace

const Wardrobe& wardrobe() {
    return own;
}

void send(const Request& request) {
    // While this is true the shop's buttons and cards ignore clicks, until takeAnswer clears it.
    own.busy = sendGameExtension(
        NameColourRequest,
        ByteWriter().write(request.kind).write(request.colour).write(request.price).bytes());
}

void message(uint16_t id, ByteSpan body) {
    if (id == NameColourAnswer)
        takeAnswer(ByteReader(body));
    else if (id == NameColourList)
        takeList(ByteReader(body));
}

}  // namespace qivShop

uint32_t nameColour(std::string_view name, uint32_t fallback) {
    using namespace qivShop;
    uint8_t colour = 0;
    if (app().playerName == name)
        colour = own.worn;
    else if (const auto found = wornBy.find(inSystemCodePage(name)); found != wornBy.end())
        colour = found->second;
    // Index 0 gives the caller's fallback, not the table's white. A name stored with 1 gives
    // 0xffffc020.
    return colour == 0 ? fallback : nameColourTable[colour].argb;
}

}  // namespace vantorel
