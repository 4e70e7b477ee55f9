/*
 * Registers the community lists' functions in the shared row table: those that copy data to the
 * lobby, fill the pages, sort the rankings, parse times and draw the friend window. A row ties
 * together an address, a string of hex bytes, a function and a label, and the whole set is added
 * in one call.
 */
#include "client/game/community/list_rows.h"

#include "client/game/community/friend_window.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/community/pages.h"
#include "client/game/community/rankings.h"
#include "client/game/community/server_dates.h"

namespace vantorel {

void addCommunityLists(Rows& rows) {
    // Shared by the rows that have the same byte string; the others spell out their own. Changing
    // it changes all rows that name it.
    constexpr const char* guarded = "55 8b ec 6a ff";
    // The parts of a row belong together, so an address must not be moved to another row without
    // its byte string. parseTime is listed twice on purpose of address: one function and one label
    // serve both 0x532720 and 0x59eab0.
    addRows(rows, {
                      row(0x529cb0, guarded, friendsToLobby, "friends_to_lobby_529cb0"),
                      row(0x52b850, guarded, clanPageToLobby, "clan_page_to_lobby_52b850"),
                      row(0x52c7a0, guarded, clanMembersToLobby, "clan_members_to_lobby_52c7a0"),
                      row(0x52d510, guarded, clanToLobby, "clan_to_lobby_52d510"),
                      row(0x52db70, guarded, clanListsToLobby, "clan_lists_to_lobby_52db70"),
                      row(0x52a720, guarded, friendsPage, "friends_page_52a720"),
                      row(0x52efb0, guarded, fillListPage, "fill_list_page_52efb0"),
                      row(0x530020, guarded, fillMailPage, "fill_mail_page_530020"),
                      row(0x530b50, guarded, fillRequestPage, "fill_request_page_530b50"),
                      row(0x531990, guarded, fillClanPage, "fill_clan_page_531990"),
                      row(0x52fd70, guarded, boardPage, "board_page_52fd70"),
                      row(0x52f5f0, "55 8b ec 51 89 4d fc", mailRecipient, "entry_52f5f0"),
                      row(0x52e700, "55 8b ec 83 ec 70", rankClans, "rank_clans_52e700"),
                      row(0x532030, "55 8b ec 81 ec 90 00 00 00", sortByPoints, "sort_by_points_532030"),
                      row(0x530fa0, guarded, copyClanRankings, "copy_clan_rankings_530fa0"),
                      row(0x507c90, guarded, copyRankings, "copy_rankings_507c90"),
                      row(0x532720, guarded, parseTime, "parse_time"),
                      row(0x59eab0, guarded, parseTime, "parse_time"),
                      row(0x532390, guarded, parseTimeAmpm, "parse_time_ampm_532390"),
                      row(0x46a090, "55 8b ec 81 ec bc 02 00 00", drawFriendList, "draw_friend_list_46a090"),
                  });
}

}  // namespace vantorel
