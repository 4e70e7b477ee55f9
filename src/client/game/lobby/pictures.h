#pragma once

#include "client/state/lobby_picture.h"

#include <span>

namespace vantorel {

struct LobbyPictureRow {
    LobbyPicture slot;
    int32_t width, height;
    const char* path;  ///< "%c" stands for the language's letter.
};

/// The pictures of Lobby::pictures but for those of the added race modes.
std::span<const LobbyPictureRow> lobbyTextureTable();
/// The create-room buttons of the item-death and time-attack rooms.
std::span<const LobbyPictureRow> addedModePictures();
const LobbyPictureRow& lobbyPictureRow(LobbyPicture picture);

}  // namespace vantorel
