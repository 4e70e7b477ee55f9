/*
 * Ties the lobby's functions to client addresses, and builds and tears down the lobby members that
 * hold client strings and lists. The add functions put rows in the list they are given, and three
 * more rows stand as constants at the end. constructRoomInterface and destroy4161a0 mirror each
 * other: both hand client addresses to the array helpers as per-element functions. Rows here pair
 * those same addresses with the small element functions near the top, so an element function, its
 * address constant and its row must change together.
 */
#include "client/game/lobby/banner_windows.h"
#include "client/game/lobby/create_room.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/lobby/previews.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/screen_changes.h"
#include "client/game/lobby/screens.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/lobby/widgets.h"
#include "client/game/shop/rankings.h"
#include "client/net/tolva_support.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <new>

namespace vantorel {
namespace {

// The narrow or the wide overload.
template <class Text>
constexpr void (*outlinedTextOf)(const RECT&, Text, D3DCOLOR, D3DCOLOR, uint32_t) = outlinedText;
// Spelling out the parameter types picks one overload of lineText. The overloaded name alone would
// not tell a row which function to take.
template <class Text>
constexpr void (*lineTextOf)(Text, const RECT&, uint32_t, D3DCOLOR) = lineText;

using PreviewList = listValue<RoomPreviewLine>;
// Supplies the node that listInit1c8 stores as a list's head. The list owns that node until
// destroyList456 deletes it.
constexpr ClientFunction<0x417cd0, listNode<RoomPreviewLine>*()> listHead284;
// Runs before the head is deleted: destroyList456 still reads members.head after this call and
// frees that node itself.
constexpr ClientFunction<0x417380, void(PreviewList&)> previewListClear;

/// The elements' construct and destroy functions of the lobby's arrays.
constexpr Address initStringAt4 = 0x417c60, releaseStringAt4 = 0x4162a0;
// roomRowInit is the address that listInit1c8Row pairs with listInit1c8, and roomRowDestroy the
// one that addRoomRowSetUps pairs with destroyList456.
constexpr Address roomRowInit = 0x417c90, roomRowDestroy = 0x4162c0;

// Makes an empty member list in a room row whose memory holds no list yet. Even an empty list owns
// one node, its head, so a row set up here needs destroyList456 later. Running it on a row that
// already has a list would lose the old head. The other fields of the row are left as they are.
RoomRow& listInit1c8(RoomRow& room) {
    PreviewList& members = room.members.layout();
    members.head = listHead284();
    members.size = 0;
    return room;
}

// Takes down what listInit1c8 built. The elements go first, because the list is reached through
// its head, and then the head itself. The head pointer is not reset, so the row must go through
// listInit1c8 again before its list is used.
void destroyList456(RoomRow& room) {
    PreviewList& members = room.members.layout();
    previewListClear(members);
    clientDelete(members.head.get());
}

// Gives the line a valid empty name and leaves its value alone; resetLobbyLists later writes -1
// into the values of the player lines. Returns the line it was given, as listInit1c8 does with its
// row.
RankingLine& initStringAt4Of(RankingLine& line) {
    setSharedEmpty(line.name);
    return line;
}

// Counterpart of initStringAt4Of. The name is the only part of a line that is released here.
void releaseStringAt4Of(RankingLine& line) {
    cstringRelease(line.name);
}

// Deduces the element type and count from the array itself, so resizing an array in its
// declaration also changes the number of elements built. The function at the given address must
// take one element of type T; nothing here checks that the address fits the type.
template <class T, size_t Count>
void constructEach(T (&items)[Count], Address constructor) {
    constructVector(items, sizeof(T), Count, constructor);
}

// Takes the same arrays as constructEach. Pass the release address that matches the one used for
// building: releaseStringAt4 for ranking lines, roomRowDestroy for room rows.
template <class T, size_t Count>
void destroyEach(T (&items)[Count], Address destructor) {
    destroyVector(items, sizeof(T), Count, destructor);
}

// Under the names that their client addresses give them.
constexpr auto client_4f09c0 = drawCreateClanRaceWindow;
constexpr auto client_4f1870 = drawCreateRaceWindow;

/// Undoes `constructRoomInterface`, members in the reverse order.
void destroy4161a0(Lobby& lobby) {
    // Each array and string built by constructRoomInterface has one line here. A member added
    // there needs its release here, at the mirrored place.
    Rankings& rankings = lobby.rankings;
    destroyEach(lobby.roomRows, roomRowDestroy);
    destroyEach(rankings.moreClans, releaseStringAt4);
    destroyEach(rankings.morePlayers, releaseStringAt4);
    // The two own lines are single members and not arrays, so their names are released directly,
    // with the same call that releaseStringAt4Of makes for each array element.
    cstringRelease(rankings.ownClan.name);
    cstringRelease(rankings.ownPlayer.name);
    destroyEach(rankings.topClans, releaseStringAt4);
    destroyEach(rankings.topPlayers, releaseStringAt4);
}

}  // namespace

/// Builds only the members that hold client strings and lists; the rest stays as the caller cleared it.
Lobby& constructRoomInterface(Lobby& lobby) {
    // Expects memory without live strings or lists, since the old contents are overwritten and not
    // released.
    Rankings& rankings = lobby.rankings;
    constructEach(rankings.topPlayers, initStringAt4);
    constructEach(rankings.topClans, initStringAt4);
    stringManagerHandle();
    // The same step that initStringAt4Of does for an array element, written out for the two single
    // lines.
    setSharedEmpty(rankings.ownPlayer.name);
    setSharedEmpty(rankings.ownClan.name);
    constructEach(rankings.morePlayers, initStringAt4);
    constructEach(rankings.moreClans, initStringAt4);
    // Built last and therefore destroyed first. Each room row gets its own head node for its
    // member list.
    constructEach(lobby.roomRows, roomRowInit);
    return lobby;
}

// The address tells rows apart, not the name: "browser_dialog" stands in three rows, one for each
// banner. Where several client functions differ only in the members or constants they use, one
// template serves them all. For instance, resetAndClearFlags is bound at 0x467c60 for the clan
// mates and at 0x468080 for the friends, and drawWaiting at two addresses with a different picture
// and number. Check the template arguments against the address when changing such a row.
void addGameLobby(Rows& rows) {
    addRows(
        rows,
        {
            row(0x45a940, "55 8b ec 51 89 4d fc", forwardGlobal, "forward_global"),
            row(0x462c70, "55 8b ec 51 89 4d fc", maybeReload, "maybe_reload"),
            row(0x467cb0, "55 8b ec 83 ec 08", clearClanMemberLines, "clear_flags_n"),
            row(0x467c60, "55 8b ec 83 ec 08",
                resetAndClearFlags<&Lobby::clanMateList, &Lobby::clanMateLines, listRowCount>,
                "reset_and_clear_flags"),
            row(0x468080, "55 8b ec 83 ec 08",
                resetAndClearFlags<&Lobby::friendList, &Lobby::friendLines, friendLineCount>,
                "reset_and_clear_flags"),
            row(0x468230, "55 8b ec 83 ec 08", hasNamedEntry, "has_named_entry"),
            row(0x462960, "55 8b ec 83 ec 78", drawPlayerBox, "draw_player_box_462960"),
            row(0x443780, "55 8b ec 83 ec 48", browserDialog<channelBanner>, "browser_dialog"),
            row(0x443980, "55 8b ec 83 ec 48", browserDialog<lobbyBanner>, "browser_dialog"),
            row(0x443a60, "55 8b ec 83 ec 48", browserDialog<shopBanner>, "browser_dialog"),
            row(0x45a960, "55 8b ec 83 ec 1c", outlinedTextOf<std::string_view>, "outlined_text"),
            row(0x45aa40, "55 8b ec 83 ec 1c", outlinedTextOf<std::u16string_view>, "outlined_text"),
            row(0x469060, "55 8b ec 83 ec 1c", lineTextOf<std::string_view>, "line_text"),
            row(0x469130, "55 8b ec 83 ec 1c", lineTextOf<std::u16string_view>, "line_text"),
            row(0x469200, "55 8b ec 83 ec 18", boxText<std::string_view>, "box_text"),
            row(0x4692c0, "55 8b ec 83 ec 18", boxText<std::u16string_view>, "box_text"),
            row(0x4511f0, "55 8b ec 83 ec 08", setEntryLobby, "set_entry_4511f0"),
            row(0x467cf0, "55 8b ec 83 ec 08", addOtherClanMemberRow, "add_line_467cf0"),
            row(0x467df0, "55 8b ec 83 ec 08", addClanMemberRow, "add_line_467df0"),
            row(0x4680d0, "55 8b ec 83 ec 08", addFriendListRow, "add_line_4680d0"),
            row(0x468ad0, "55 8b ec 83 ec 10", countMyRecords, "count_my_records_468ad0"),
            row(0x469700, "55 8b ec 83 ec 4c", checkBox, "check_box_469700"),
            row(0x469380, "55 8b ec 83 ec 50", toggleBox, "toggle_box_469380"),
            row(0x469530, "55 8b ec 83 ec 4c", soundButton, "sound_button_469530"),
            row(0x4431b0, "55 8b ec 83 ec 50", drawThreeDigits4431b0, "draw_three_digits_4431b0"),
            row(0x45dd70, "55 8b ec 81 ec 84 01 00 00", renderPreviews, "render_previews_45dd70"),
            row(0x468c40, "55 8b ec 81 ec 9c 00 00 00", drawMedalCount, "draw_lobby_digits_468c40"),
            row(0x44bd80, "55 8b ec 81 ec 34 0b 00 00", roomSlots, "room_slots_44bd80"),
            row(0x45d8d0, "55 8b ec 81 ec 9c 00 00 00", drawRoomNumber, "draw_lobby_digits_45d8d0"),
            row(0x443c20, "55 8b ec 81 ec 8c 02 00 00", drawLobbySprite, "draw_lobby_sprite_443c20"),
            row(0x46cc00, "55 8b ec 81 ec c8 00 00 00", drawPlayerList, "draw_player_list_46cc00"),
            row(0x4663d0, "55 8b ec 81 ec 0c 01 00 00", screenChanges, "screen_changes_4663d0"),
            row(0x4512b0, "55 8b ec 6a ff", drawRoomList, "draw_room_list_4512b0"),
            row(0x462ca0, "55 8b ec 81 ec a4 05 00 00", drawServerSelect, "draw_server_select_462ca0"),
            row(0x45e130, "55 8b ec 81 ec c8 0c 00 00", drawPlayerPanel, "draw_player_panel_45e130"),
            row(0x4509d0, "55 8b ec 81 ec 6c 02 00 00", drawCharacterPreview,
                "draw_character_preview_4509d0"),
            row(0x469870, "55 8b ec 83 ec 24", resetLobbyLists, "reset_lobby_lists_469870"),
            row(0x444170, "55 8b ec 83 ec 1c", initLobby, "init_lobby_444170"),
            row(0x4682a0, "55 8b ec 81 ec 10 01 00 00", lapsSelector, "laps_selector_4682a0"),
            row(0x4673f0, "55 8b ec 81 ec 30 01 00 00", drawTips, "draw_tips_4673f0"),
            row(0x466b00, "55 8b ec 81 ec 44 01 00 00", drawSoundOptions, "draw_sound_options_466b00"),
            row(0x450080, "55 8b ec 81 ec b0 02 00 00", drawRacerPreviews, "draw_racer_previews_450080"),
            row(0x46f9e0, "55 8b ec 81 ec c4 01 00 00", drawNumber, "draw_number_46f9e0"),
            row(0x46edf0, "55 8b ec 81 ec c4 01 00 00", drawNumberStrips, "draw_number_46edf0"),
            row(0x4558e0, "55 8b ec 81 ec e8 08 00 00", drawRoom, "draw_room_4558e0"),
            row(0x4469d0, "55 8b ec 81 ec f0 06 00 00", drawLobby, "draw_lobby_4469d0"),
            row(0x46d200, "55 8b ec 6a ff", rankingsPage, "rankings_page_46d200"),
            row(0x44af80, "55 8b ec 81 ec 68 01 00 00", clanPage, "clan_page_44af80"),
            row(0x46de50, "55 8b ec 6a ff", speedRecordsPage, "speed_records_page_46de50"),
            row(0x4595f0, "55 8b ec 81 ec 8c 03 00 00", serverSelect, "server_select_4595f0"),
            row(0x45ab20, "55 8b ec 81 ec a4 02 00 00", drawChannelPlayers, "draw_channel_players_45ab20"),
            row(0x46b4b0, "55 8b ec 81 ec dc 02 00 00", drawClanMembers, "draw_clan_members_46b4b0"),
            row(0x45c0c0, "55 8b ec 81 ec e0 02 00 00", drawLobbyFriends, "draw_lobby_friends_45c0c0"),
            row(0x443860, "55 8b ec 81 ec 48 04 00 00", bannerProc, "banner_proc_443860"),
            row(0x465780, "55 8b ec 81 ec 14 02 00 00", helpScreen, "help_screen_465780"),
            row(client::clearGiftRows, "55 8b ec 83 ec 08", clearGiftRows, "clear_flags_n"),
            row(0x470ba0, "55 8b ec 83 ec 70", drawPopup, "draw_popup_470ba0"),
            row(0x470950, "55 8b ec 83 ec 74", drawLevelIcon, "draw_level_icon_470950"),
            row(0x470550, "55 8b ec 83 ec 6c", drawBackdrop, "draw_backdrop_470550"),
            row(0x470ed0, "55 8b ec 81 ec e4 00 00 00", drawWaiting<LobbyPicture::Switching, 692>,
                "draw_waiting_470ed0"),
            row(0x4714f0, "55 8b ec 81 ec e4 00 00 00", drawWaiting<LobbyPicture::LoadingChannel, 724>,
                "draw_waiting_4714f0"),
            row(0x4f09c0, "55 8b ec 81 ec 24 03 00 00", client_4f09c0, "create_clan_race_window_4f09c0"),
            row(0x4f1870, "55 8b ec 81 ec 20 03 00 00", client_4f1870, "create_race_window_4f1870"),
        });
}

// Unlike the rows of addGameLobby, this one is given no byte string. Its address is the one
// initLobby calls as resetChannelUserLines.
void addLobbyMembers(Rows& rows) {
    rows.push_back(row(0x467eb0, clearChannelUserLines, "clear_channel_user_lines"));
}

// Uses the same address constants that constructRoomInterface and destroy4161a0 pass to the array
// helpers, so the two uses cannot drift apart. The set-up of a room row is not in this list; it
// has its own constant, listInit1c8Row.
void addRoomRowSetUps(Rows& rows) {
    addRows(rows, {
                      row(initStringAt4, initStringAt4Of, "init_string_at_4"),
                      row(releaseStringAt4, releaseStringAt4Of, "release_string_at_4"),
                      row(roomRowDestroy, destroyList456, "destroy_list_456"),
                  });
}

// Hands the one image to the parts of the lobby that describe something in it, one after the
// other.
void describeLobby(ImageBuilder& image) {
    describeWidgets(image);
    describeChannelChoice(image);
    describeRoomSlots(image);
    describePreviews(image);
}

namespace supportRows {

// Pairs with destroy4161a0Row below: whatever the function in this row builds, the function in
// that one releases.
const Row construct417b00Row = row(0x417b00, "55 8b ec 6a ff", constructRoomInterface, "construct_417b00");
// The address repeats the value of roomRowInit, which is out of reach in the unnamed namespace's
// constants only by name, not by value; change both or neither.
const Row listInit1c8Row = row(0x417c90, "55 8b ec 83 ec 18", listInit1c8, "list_init_1c8");
// Also covers the room rows, whose lists destroy4161a0 frees through roomRowDestroy.
const Row destroy4161a0Row = row(0x4161a0, "55 8b ec 6a ff", destroy4161a0, "destroy_4161a0");

}  // namespace supportRows

}  // namespace vantorel
