#pragma once

// Each filler counts its pages, brings the lobby's current page into range and copies the rows.

#include <algorithm>

#include "client/host/image.h"
#include "client/state/game_client.h"

namespace vantorel {

/// What a page count adds before it is cut to a whole number.
inline constexpr Global<float> pageRounding{0x6bc6b8};
/// The pages of n entries: the whole part of n / rows + `pageRounding`, at least 1.
inline int32_t pageCountOf(size_t entries, long double rowsPerPage) {
    return std::max(1, static_cast<int32_t>(static_cast<long double>(entries) / rowsPerPage + *pageRounding));
}

inline constexpr int32_t friendsPerPage = 15;
inline constexpr int32_t membersPerTabPage = 8;
inline constexpr int32_t membersPerInfoPage = 12;

/// An empty list still has one page.
constexpr int32_t pagesFor(size_t entries, int32_t rowsPerPage) {
    return std::max(1, (int32_t(entries) + rowsPerPage - 1) / rowsPerPage);
}

/// Writes the rows of all pages.
void friendsPage(const CMessengerClient& messenger);
/// The mailbox.
void fillListPage(CMessengerClient& messenger);
/// The clan board.
void fillMailPage(const CMessengerClient& messenger);
void fillRequestPage(const CMessengerClient& messenger);
/// The clan list, as sortByPoints has ordered it.
void fillClanPage(const CMessengerClient& messenger);

/// Appends one page of posts, the newest first.
void boardPage(const CMessengerClient& messenger, ClientVector<clanBoardInfo>& posts, int32_t page,
               int32_t perPage);
/// False when the mailbox page has no such row.
void describePages(ImageBuilder& image);

bool mailRecipient(const CMessengerClient& messenger, int32_t row, uint32_t& mailId, cstring& sender);

}  // namespace vantorel
