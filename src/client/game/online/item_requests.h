#pragma once

#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

// What the player owns and wears.

struct PerformanceTimer;

/// Runs from the start of the game; the game-ready notice restarts it.
inline constexpr Global<PerformanceTimer> raceTimer{0x9ea100};

/// Books a finished race with both servers, and says in the chat what it earned.
void raceReward(GameClient& client, int32_t map, int32_t laps, int32_t minutes, int32_t seconds,
                int32_t sixtieths, int32_t experience, int32_t money, int32_t place);

void sendSelectCharacterRequest(GameClient& client, uint32_t character);
/// Always true.
bool sendBuyItemRequest(GameClient& client, uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice);
/// Opens a notice instead when the money does not cover `price`.
void sendGiftItemRequest(GameClient& client, std::string_view receiver, std::string_view message,
                         uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice);

enum class GiftAnswer : uint16_t { Use = 1, Delete = 5 };
/// The popups answer with 1 and their choice.
void sendAnswerGift(GameClient& client, uint8_t answer, uint32_t key, uint16_t value);
/// Opens a notice instead when the item is not owned. Always false.
bool sendDeleteItemRequest(GameClient& client, int32_t serial);
/// Sends the App's weapon key slots.
void sendUpdateAsdKey(GameClient& client);
/// Asks for the QIV balance.
void sendGetUserNewCash(GameClient& client);
/// The comment is the player's nickname.
void sendChangeComment(GameClient& client, std::string_view comment);

/// Reports the items that have run out, and fills the garage's owned list with the others.
void checkDurationsGameClient(GameClient& client);
/// Only reports them.
void sendDuraCheckItemRequest(GameClient& client);
void expiredNotice(GameClient& client);
/// Fills the lobby's gift rows.
void fillGiftList(GameClient& client);

/// Takes off what the player does not own, and tells the server when that changed anything.
void checkAvatar(GameClient& client);
/// Tells the server what the avatar record wears.
void sendAvatar(CGameClient& game);

/// 0 for an item that is not owned.
uint32_t ownedItemCode(const CGameClient& game, int32_t serial);
bool ownsItem(const GameClient& client, uint32_t code);
/// The codes of the character and the kart that came with the account.
uint32_t myEntryValue(const GameClient& client);
uint32_t myKartValue(const GameClient& client);

}  // namespace vantorel
