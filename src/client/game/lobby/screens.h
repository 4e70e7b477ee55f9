#pragma once

// The screens and panels that drawLobby puts together.

#include "client/game/lobby/channel_names.h"
#include "client/host/image.h"
#include "client/state/lobby.h"

#include <string_view>

namespace vantorel {

/// The nation and channel choice.
void drawServerSelect(Lobby& lobby);
/// The room list's screen, with the channel panel.
void serverSelect(Lobby& lobby);
/// The animated sign over a screen that waits for the server: three dots grow one by one.
template <LobbyPicture sign, int32_t firstDotX>
void drawWaiting(Lobby& lobby);
inline constexpr auto drawSwitching = drawWaiting<LobbyPicture::Switching, 692>;
inline constexpr auto drawLoadingChannel = drawWaiting<LobbyPicture::LoadingChannel, 724>;
void describeChannelChoice(ImageBuilder& image);

void drawLobbySprite(Lobby& lobby, int32_t index);
/// The character choice.
void drawBackdrop(Lobby& lobby);

void drawPlayerPanel(Lobby& lobby);
/// The head of the panel alone, for the channel choice.
void drawPlayerBox(Lobby& lobby);

/// The waiting room.
void drawRoom(Lobby& lobby);
void lapsSelector(Lobby& lobby);
/// The other players' cards. Answers whether all of them are connected.
bool roomSlots(Lobby& lobby);
void describeRoomSlots(ImageBuilder& image);

void helpScreen(Lobby& lobby);
void drawTips(Lobby& lobby);
void drawSoundOptions(Lobby& lobby);

/// The shop, my room, the rankings and the clan pages, with their tabs; nothing on any other screen.
void drawMenuPages(Lobby& lobby);
/// The cards of the shop or of my room.
void forwardGlobal();

}  // namespace vantorel
