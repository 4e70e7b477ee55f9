// The QIV shop.
#include "local_servers/game/game_service.h"

namespace vantorel::servers {
namespace {

enum RequestKind : uint8_t { buyColour = 1, wearColour = 2 };

/// By colour; 0 is "none", which everybody has.
constexpr uint32_t colourPrices[] = {0, 500, 200, 200, 200, 200, 200, 200, 200, 400, 300};
constexpr size_t answerPadding = 8;
constexpr uint8_t wideTextTag = 2;

// Builds a list of one player. The name's length counts UTF-16 units and not bytes, so a name of
// five letters is written as 5.
Bytes colourList(const Account& player) {
    const std::u16string_view name = player.name().view();
    ByteWriter list;
    list.write(uint16_t{1}).write(player.index()).write(player.nameColour);
    list.write(wideTextTag).write(uint8_t{sizeof(uint8_t)}).write(uint8_t(name.size()));
    for (const char16_t unit : name)
        list.write(unit);
    return list.take();
}

}  // namespace

void GameService::changeNameColour(Account& player, ByteReader& request) {
    const auto kind = request.read<uint8_t>();
    const auto colour = request.read<uint32_t>();
    const auto answer = [&](RmiResult outcome) { sendNameColour(player, kind, colour, outcome); };
    // The colour is checked before it serves as an index and a shift count; 0 to 10 pass and 11 is
    // refused. A message that is too short also ends here.
    if (!request.ok() || colour >= std::size(colourPrices) || (kind != buyColour && kind != wearColour))
        return answer(result::refused);

    // Bit n of the mask stands for colour n, so owning 1 and 3 gives binary 1010. Colour 0 and
    // owned colours skip the payment: buying one again only puts it on.
    if (colour != 0 && !(player.ownedColours >> colour & 1)) {
        if (kind != buyColour)
            return answer(result::notOwned);
        // A balance equal to the price is enough: 500 buys colour 1 and leaves 0.
        if (colourPrices[colour] > uint32_t(player.profile.qiv))
            return answer(result::notEnoughQiv);
        player.profile.qiv -= int32_t(colourPrices[colour]);
        player.ownedColours |= 1u << colour;
    }
    player.nameColour = uint8_t(colour);
    // The answer reads balance, ownership and colour from the account, so it has to follow the
    // changes.
    answer(result::ok);
    shareNameColours(player);
}

void GameService::sendNameColour(const Account& player, uint8_t kind, uint32_t colour, RmiResult outcome) {
    ByteWriter answer;
    answer.write(kind).write(colour).write(outcome).write(player.profile.qiv);
    answer.write(player.ownedColours).write(player.nameColour).zeros(answerPadding);
    sendExtension(player.gameHost, extension::nameColourAnswer, answer.bytes());
}

// Serves both directions in one pass, leaving out those who own no colour. When the loop reaches
// the player himself, the first test covers his entry and the second skips it, so it does not go
// out twice.
void GameService::shareNameColours(const Account& player) {
    for (const Account* other : players()) {
        if (other->ownedColours)
            sendExtension(player.gameHost, extension::nameColourList, colourList(*other));
        if (player.ownedColours && other != &player)
            sendExtension(other->gameHost, extension::nameColourList, colourList(player));
    }
}

}  // namespace vantorel::servers
