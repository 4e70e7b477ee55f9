#pragma once

#include "client/state/lobby_picture.h"

#include <span>

namespace vantorel {

struct LobbyPictureRow {
    LobbyPicture slot;
    int32_t width, height;
    const char* path;  ///< "%c" stands for the language's letter.
};

/// Every picture that initLobby loads into Lobby::pictures.
std::span<const LobbyPictureRow> lobbyTextureTable();
const LobbyPictureRow& lobbyPictureRow(LobbyPicture picture);

}  // namespace vantorel
