#pragma once

#include "client/game/items/weapon_table.h"
#include "sample_game/ui/theme.h"

namespace vantorel::sample {

std::span<const ShopRecord> shopRecords();

/// What turns on the cards.
void writeCardMeshes(const Folder& folder);
/// The cards, their signs, and the QIV shop.
void writeShopPictures(const Folder& folder);
/// What each item does, for its card and for the payment popup.
void writeItemDescriptions(const Folder& folder);
/// The weapons page with its weapons and trophies.
void writeWeaponPage(const Folder& folder);
void writeTrophies(const Folder& folder);
/// The rankings, the speed records and the clan page.
void writeRankingPages(const Folder& folder);

/// A title over a few centred lines.
void infoCard(Canvas& canvas, Box box, std::string_view title, std::string_view text, Color tint);

}  // namespace vantorel::sample
