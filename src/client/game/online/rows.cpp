/*
 * Ties fixed addresses of the client to this program's functions, as rows that hold an address, a
 * function, a name and often a prologue text. Two of the public functions append their rows to a
 * list that the caller owns; installReGame fills a list of its own, lets two helpers extend it and
 * installs it in the same call. The small functions at the top adapt others to the shape that a
 * row needs. describeOnlineClient works apart from the rows and sets starting state in an image.
 */
#include "client/game/online/rows.h"

#include "client/engine/effects/decals.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/rows.h"
#include "client/engine/models/mesh.h"
#include "client/game/chat/slash_commands.h"
#include "client/game/community/friend_window.h"
#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/community/rankings.h"
#include "client/game/community/server_dates.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/connection.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/item_requests.h"
#include "client/game/online/logon.h"
#include "client/game/online/messenger_requests.h"
#include "client/game/online/network_log.h"
#include "client/game/online/peer_signals.h"
#include "client/game/online/room_requests.h"
#include "client/host/patches.h"
#include "client/net/connections.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi_handler.h"
#include "client/runtime/trace.h"

namespace vantorel {
namespace {

// The row for crash reports names this adapter because it takes the kind as a signed number, while
// sendCrashReport takes an unsigned one. Kinds such as 42 or 101 pass unchanged; a negative one
// would wrap, -1 becoming 4294967295.
void reportCrash(GameClient& client, int32_t kind, int32_t attacker, int32_t victim) {
    sendCrashReport(client, static_cast<uint32_t>(kind), attacker, victim);
}

/// A take from one of the owner's pools: null when the pool is empty.
template <auto pool, class Owner>
auto* takeFromPool(Owner& owner) {
    // `pool` is a pointer to the owner's member function that returns the pool, fixed as a
    // template argument. Each pool therefore gives a separate plain function with nothing to
    // capture, which a row can name like any other. The result is what the pool hands out, not a
    // fresh allocation, so it must go back to the pool and not be deleted.
    return (owner.*pool)().take();
}

/// The trace function of the client's network code, which its build left empty: it writes nothing.
VANTOREL_PRINTF(1, 2) void emptyLog(const char*, ...) {}

/// Without a member 0 the search ends at the map's head, a whole node whose value is read as it stands.
void printFirstMapValue(const GameClient& client) {
    // The lookup is an argument and so runs on each call, even though the log itself writes
    // nothing.
    emptyLog("Client nIndex : %d \n", client.game.roomMembers.find(0)->second.slot);
}

// Works on its own copy of the row. It serves rows built by leadingRow, whose call below names a
// message type and a function but has no place for a prologue text.
Row withPrologue(Row entry, const char* prologue) {
    entry.prologue = prologue;
    return entry;
}

// The counterpart of the new_channel_user row in installReGame. The user has to come from this
// same game's pool, and must not be used after the call, since the pool may hand it out again.
void releaseChannelUser(CGameClient& game, channelUser& user) {
    game.channelUserPool().giveBack(user);
}

// Covers the life of the game and messenger clients, the steps of connecting and logging in, the
// pings and the signals to peers. Where a row uses a `client::` constant and not a number, other
// code can call through the same constant, so address and row stay in step. The prologue text goes
// with the address, not with the function: whoever moves a row to another address has to look at
// its text too. Two addresses may share one function, as racerPings shows.
void addConnectionRows(Rows& rows) {
    addRows(rows, {
                      row(client::constructGameClient, "55 8b ec 6a ff", constructGameClient,
                          "construct_game_client_505e60"),
                      row(0x506ce0, "55 8b ec 6a ff", destroyGameClient, "destroy_game_client_506ce0"),
                      row(0x54a930, "55 8b ec 6a ff", destroyMessengerClient, "destroy_54a930"),
                      row(0x54a9f0, "55 8b ec 83 ec 14", initMessenger, "init_messenger_54a9f0"),
                      row(0x54ff30, "55 8b ec 83 ec 10", freeBuffersGameClient, "free_buffers_54ff30"),
                      row(0x508600, "55 8b ec 81 ec ac 00 00 00", releaseRoomLists, "release_508600"),
                      row(0x532a20, "55 8b ec 81 ec bc 01 00 00", freeLists, "free_lists_532a20"),
                      row(0x54ac50, "55 8b ec 6a ff", setLogin, "set_login_54ac50"),
                      row(0x54b510, "55 8b ec 81 ec 10 02 00 00", readServerConfig, "read_server_config"),
                      row(0x54b310, "55 8b ec 81 ec 38 02 00 00", sendLogin, "send_login_54b310"),
                      row(client::sessionJoinComplete, "55 8b ec 6a ff 68 2e de 69 00", sessionJoinComplete,
                          "session_join_complete_59ca80"),
                      row(client::sessionOnLeave, "55 8b ec 51 89 4d fc", sessionOnLeave,
                          "session_on_leave_59c8e0"),
                      row(0x50c210, "55 8b ec 6a ff 68 c6 68 69 00", guidStatic, "guid_static_50c210"),
                      row(0x508bf0, "55 8b ec 6a ff 68 d0 67 69 00", connectGame, "connect_game_508bf0"),
                      row(client::gameJoinComplete, "55 8b ec 6a ff 68 1e 68 69 00", gameJoinComplete,
                          "game_join_complete_508db0"),
                      row(client::gameOnLeave, "55 8b ec 51 89 4d fc", gameOnLeave, "game_on_leave_508ba0"),
                      row(0x54b640, "55 8b ec 83 ec 08", sendLogon, "send_logon_54b640"),
                      row(0x54ae30, "55 8b ec 83 ec 14", gameConnectionFrame, "frame_54ae30"),
                      row(0x54ba00, "55 8b ec 51 89 4d fc", leaveGame, "leave_game"),
                      row(0x54ba40, "55 8b ec 51 89 4d fc", clanClosed, "clan_closed"),
                      row(0x508d70, "55 8b ec 83 ec 10", member6dcFlag, "member_6dc_flag"),
                      row(0x50aef0, "55 8b ec 83 ec 14", serverPingMs, "server_ping_ms"),
                      row(0x50af50, "55 8b ec 83 ec 1c", racerPings, "racer_pings"),
                      row(0x50b010, "55 8b ec 83 ec 1c", racerPings, "racer_pings"),
                      row(0x54fff0, "55 8b ec 83 ec 4c", sendPosition, "send_position_54fff0"),
                      row(0x5250e0, "55 8b ec 6a ff", sendRoomSignal, "send_room_signal_5250e0"),
                      row(0x525520, "55 8b ec 6a ff", sendRacingSignal, "send_racing_signal_525520"),
                      row(0x525d70, "55 8b ec 51 89 4d fc", sendItemAttack, "send_9_525d70"),
                      row(client::sendCrashReport, "55 8b ec 51 89 4d fc", reportCrash, "send_7d0"),
                      row(0x509390, "55 8b ec 6a ff", copyRealTimeRoomPacket, "copy_509390"),
                      row(0x509e60, "55 8b ec 83 ec 38", copyRealTimeRacingPacket, "copy_509e60"),
                  });
}

// The blank lines part the rows into rooms and races, items, clans, and friends with their
// messages. A listed function is called with the arguments that callers of its address pass, so
// its parameter list is not free to change: createRoom and sendEnterRoom have parameters that they
// don't read, and these must stay. Not each request has a row in this list; sendChangeMap and
// sendKickedRoom, for example, have none.
void addRequestRows(Rows& rows) {
    // The names in quotes don't identify a row: "send" and "messenger_text" occur several times,
    // and "change_channel" belongs to sendChangeNation. The address is what tells rows apart. The
    // messengerText and messengerTextValue entries are one template each, made into a separate
    // function for each message type.
    addRows(
        rows,
        {
            row(0x523a20, "55 8b ec 83 ec 0c", sendChangeNation, "change_channel"),
            row(0x523b10, "55 8b ec 83 ec 48", enterChannel, "enter_channel_523b10"),
            row(0x523e80, "55 8b ec 83 ec 50", changeChannel, "change_channel_523e80"),
            row(0x523df0, "55 8b ec 83 ec 08", leaveToLobby, "leave_to_lobby_523df0"),
            row(0x54f420, "55 8b ec 51 89 4d fc", sendCry, "send"),
            row(0x524fe0, "55 8b ec 51 89 4d fc", sendChannelTotalRoomNumber, "send_if_flag_d6"),
            row(0x5248e0, "55 8b ec 51 89 4d fc", sendRoomListPage, "send_page_5248e0"),
            row(0x524b30, "55 8b ec 51 89 4d fc", requestRoomPage, "request_room_page"),
            row(0x524200, "55 8b ec 51 89 4d fc", resetPage, "reset_page"),
            row(0x524230, "55 8b ec 51 89 4d fc", nextRoomPage, "next_page"),
            row(0x524260, "55 8b ec 51 89 4d fc", previousRoomPage, "previous_page"),
            row(0x5241a0, "55 8b ec 83 ec 0c", sendRoomRequestRoomMember, "send_room_list"),
            row(0x5242d0, "55 8b ec 6a ff", createRoom, "create_room_5242d0"),
            row(0x524730, "55 8b ec 6a ff", sendEnterRoom, "send_with_empty_text"),
            row(0x5247c0, "55 8b ec 6a ff", sendEnterRoomPassword, "send_value_text_5247c0"),
            row(0x524be0, "55 8b ec 6a ff", selectByEmblem, "select_by_emblem_524be0"),
            row(0x5265c0, "55 8b ec 83 ec 08", sendRoomQuickJoin, "send_quick_join"),
            row(0x5266c0, "55 8b ec 51 89 4d fc", sendChangeTeam, "send"),
            row(0x5266f0, "55 8b ec 83 ec 08", sendChangeLap, "send"),
            row(0x526730, "55 8b ec 51 89 4d fc", sendChangeRandomMap, "send"),
            row(0x525ec0, "55 8b ec 83 ec 08", sendItem, "send_item_525ec0"),
            row(0x525f30, "55 8b ec 83 ec 10", sendRoundItem, "send_round_item"),
            row(0x5267a0, "55 8b ec 51 89 4d fc", sendRoomConnectOk, "send"),
            row(0x525020, "55 8b ec 51 89 4d fc", sendReadyGame, "send_if_room_525020"),
            row(0x525080, "55 8b ec 83 ec 08", sendStartGame, "send_map_525080"),
            row(0x526760, "55 8b ec 83 ec 08", sendMissionRequest, "send"),
            row(0x525e10, "55 8b ec 51 89 4d fc", sendGameReadyNotify, "start_and_time"),
            row(0x526030, "55 8b ec 83 ec 08", sendGotoWaitRoomNotify, "send_ready_off"),
            row(0x526240, "55 8b ec 81 ec bc 01 00 00", voteKick, "vote_kick_526240"),
            row(0x54c0f0, "55 8b ec 6a ff", chatInputGameClient, "chat_input_54c0f0"),

            row(0x526090, "55 8b ec 83 ec 64", raceReward, "race_reward_526090"),
            row(0x5267d0, "55 8b ec 51 89 4d fc", sendSelectCharacterRequest, "send_in_range"),
            row(0x526820, "55 8b ec 83 ec 08", sendBuyItemRequest, "send_4"),
            row(0x526870, "55 8b ec 6a ff", sendGiftItemRequest, "send_or_notice_526870"),
            row(0x526a30, "55 8b ec 83 ec 30", sendAnswerGift, "send_if_known_526a30"),
            row(0x526ac0, "55 8b ec 83 ec 34", sendDeleteItemRequest, "send_or_popup_526ac0"),
            row(0x54f2d0, "55 8b ec 83 ec 18", sendUpdateAsdKey, "send_slots_54f2d0"),
            row(0x526b70, "55 8b ec 6a ff", checkDurationsGameClient, "check_durations_526b70"),
            row(0x5278b0, "55 8b ec 6a ff", sendDuraCheckItemRequest, "check_durations_5278b0"),
            row(0x54f450, "55 8b ec 6a ff", expiredNotice, "expired_notice_54f450"),
            row(0x5274e0, "55 8b ec 6a ff", fillGiftList, "fill_gift_list_5274e0"),
            row(0x527be0, "55 8b ec 81 ec a0 01 00 00", checkAvatar, "check_avatar_527be0"),
            row(0x5089d0, "55 8b ec 6a ff", sendAvatar, "send_avatar_5089d0"),

            row(0x522280, "55 8b ec 6a ff", messengerText<CLMS::Find_Clan>, "messenger_text"),
            row(0x522370, "55 8b ec 51 89 4d fc", sendFindClanIndex, "send"),
            row(0x522610, "55 8b ec 6a ff", sendCheckClanName, "send_text_if_any"),
            row(0x5231a0, "55 8b ec 51 89 4d fc", sendCheckClanEmblem, "send"),
            row(0x521cf0, "55 8b ec 6a ff", sendCreateClan, "send_texts_521cf0"),
            row(0x522030, "55 8b ec 6a ff", sendJoinClanName, "messenger_two_texts"),
            row(0x522150, "55 8b ec 51 89 4d fc", sendSecedeClan, "send_if_in_room"),
            row(0x522190, "55 8b ec 6a ff", sendDissolveClan, "messenger_my_name"),
            row(0x523090, "55 8b ec 6a ff", messengerTextValue<CLMS::Clan_To_User_Invitation_Answer>,
                "messenger_text_value"),
            row(0x522490, "55 8b ec 6a ff", roomText, "room_text_522490"),
            row(0x522970, "55 8b ec 6a ff", sendClanBoard, "room_text_if_any_522970"),
            row(0x5231e0, "55 8b ec 51 89 4d fc", sendDeleteClanBoard, "send"),
            row(0x523680, "55 8b ec 6a ff", sendClanRaceResult, "send_two_texts_523680"),
            row(0x5227c0, "55 8b ec 6a ff", roomTextIfAllowed, "room_text_if_allowed_5227c0"),
            row(0x52d0b0, "55 8b ec 6a ff", readClanInfo, "clan_info_52d0b0"),
            row(0x522b30, "55 8b ec 6a ff", saveClanAdmin, "save_clan_admin_522b30"),
            row(0x522e00, "55 8b ec 6a ff", sendClanToMemberMessage, "send_text_if_long_522e00"),
            row(0x522fa0, "55 8b ec 6a ff", messengerText<CLMS::Clan_To_User_Invitation>, "messenger_text"),
            row(0x5223a0, "55 8b ec 6a ff", messengerTextValue<CLMS::Clan_Answer>, "messenger_text_value"),
            row(0x5234d0, "55 8b ec 6a ff", messengerText<CLMS::Clan_Kick_Out>, "messenger_text"),
            row(0x523230, "55 8b ec 6a ff", clanTransfer, "clan_transfer_523230"),
            row(0x532180, "55 8b ec 6a ff", clanMarkOf, "clan_mark_of_532180"),

            row(0x529710, "55 8b ec 6a ff", findFriendByName, "find_by_name_529710"),
            row(0x54bcb0, "55 8b ec 6a ff", addFriendByUserId, "add_friend_54bcb0"),
            row(0x54bf80, "55 8b ec 6a ff", sendDelFriendUserId, "send_friend_text_54bf80"),
            row(0x54eba0, "55 8b ec 6a ff", sendWhisperUserId, "send_two_texts_flag_54eba0"),
            row(0x54ea30, "55 8b ec 6a ff", sendWhisperUserIndex, "send_value_text_flag_54ea30"),
            row(0x54ede0, "55 8b ec 6a ff", sendInvitation, "send_to_name_54ede0"),
            row(0x54fac0, "55 8b ec 83 ec 08", sendGetMessage, "send_if_connected_a0"),
            row(0x54f870, "55 8b ec 6a ff", sendClanText, "send_clan_text_54f870"),
            row(0x54f760, "55 8b ec 6a ff", sendMessageToUser, "messenger_value_text_54f760"),
            row(0x54fb60, "55 8b ec 6a ff", sendMessageToId, "send_member_text_54fb60"),
            row(0x54fb10, "55 8b ec 51 89 4d fc", sendDeleteMessage, "send_if_connected_a8"),
            row(0x54fca0, "55 8b ec 51 89 4d fc", sendBoth, "send_both_54fca0"),
        });
}

}  // namespace

// Appends to what the caller's list already holds, with the connection rows first, then the
// requests, and the small members last.
void addGameGameclient(Rows& rows) {
    addConnectionRows(rows);
    addRequestRows(rows);
    addSmallMembers(rows);
}

// Like addGameGameclient, this leaves the installing to the caller. The block is static, so it is
// built on the first call and copied on later ones; a second call with the same list would enter
// each row twice. connectToServer is overloaded, and the cast picks the version that takes a
// CMessengerClient, since the bare name would not tell the row which one is meant. parseTime is
// listed for two addresses. Some rows at the end concern drawing and rankings, not the messenger.
void addGameMessenger(Rows& rows) {
    // This text and the next recur through the block, so they are named once. A change to either
    // reaches each row that uses it; a row with a different prologue spells its own.
    constexpr const char* guarded = "55 8b ec 6a ff";
    constexpr const char* member = "55 8b ec 51 89 4d fc";
    // Built once; every call appends the same block.
    static const Rows block{
        row(0x522220, member, sendClanInfoRequest, "notify_16bc"),
        row(0x54b9b0, member, sendLogonClms, "send_logon"),
        row(client::client_52d080, "55 8b ec 83 ec 08", isClanMaster, "is_8c"),
        row(0x52a330, "55 8b ec 83 ec 34", mapHas, "map_has_52a330"),
        row(0x52f5f0, member, mailRecipient, "entry_52f5f0"),
        row(0x54bf00, "55 8b ec 83 ec 0c", sendDelFriend, "send_if_friend_54bf00"),
        row(0x54e670, "55 8b ec 83 ec 2c", printFirstMapValue, "print_54e670"),
        row(0x52eae0, guarded, addClan, "add_clan_52eae0"),
        row(0x532720, guarded, parseTime, "parse_time"),
        row(0x52b4f0, guarded, deleteFriend, "delete_friend_52b4f0"),
        row(0x521f30, guarded, sendJoinClan, "messenger_value_text"),
        row(0x5235c0, guarded, sendFindUserClan, "messenger_list"),
        row(0x529670, "55 8b ec 83 ec 2c", value529670, "value_529670"),
        row(0x52b390, guarded, clanMemberByName, "clan_member_by_name"),
        row(0x52e670, "55 8b ec 83 ec 14", resetMessenger, "reset_52e670"),
        row(0x52fbc0, guarded, removeByName52fbc0, "remove_by_name_52fbc0"),
        row(0x5317d0, "55 8b ec 83 ec 38", remove5317d0, "remove_5317d0"),
        withPrologue(leadingRow<CLPE2::UDP_ClanChat>(showText, "show_text_5334d0"), guarded),
        row(0x52e460, "55 8b ec 83 ec 70", clearClanState, "messenger_reset_52e460"),
        row(0x54a7f0, guarded, constructMessengerClient, "construct_54a7f0"),
        row(0x532030, "55 8b ec 81 ec 90 00 00 00", sortByPoints, "sort_by_points_532030"),
        row(0x54e8e0, guarded, friendNameText, "friend_name_text"),
        row(0x52e1f0, "55 8b ec 81 ec 94 00 00 00", clearClanMembers, "messenger_reset_52e1f0"),
        row(0x52ee10, "55 8b ec 83 ec 60", removeById, "remove_by_id_52ee10"),
        row(0x52a3a0, guarded, hasName, "has_name_52a3a0"),
        row(0x52a550, guarded, valueByName, "value_by_name_52a550"),
        row(0x52f670, "55 8b ec 81 ec a8 00 00 00", clearMailbox, "messenger_reset_52f670"),
        row(0x529990, guarded, removeByName529990, "remove_by_name_529990"),
        row(0x52e700, "55 8b ec 83 ec 70", rankClans, "rank_clans_52e700"),
        row(0x54ba70, guarded, sendAddFriendNick, "add_friend_54ba70"),
        row(0x52fd70, guarded, boardPage, "board_page_52fd70"),
        row(0x532390, guarded, parseTimeAmpm, "parse_time_ampm_532390"),
        row(client::destroyMessenger, guarded, destroyMessenger, "destroy_messenger_528f40"),
        row(0x530b50, guarded, fillRequestPage, "fill_request_page_530b50"),
        row(0x530020, guarded, fillMailPage, "fill_mail_page_530020"),
        row(0x530fa0, guarded, copyClanRankings, "copy_clan_rankings_530fa0"),
        row(0x52efb0, guarded, fillListPage, "fill_list_page_52efb0"),
        row(0x52d510, guarded, clanToLobby, "clan_to_lobby_52d510"),
        row(0x529cb0, guarded, friendsToLobby, "friends_to_lobby_529cb0"),
        row(0x52db70, guarded, clanListsToLobby, "clan_lists_to_lobby_52db70"),
        row(0x531990, guarded, fillClanPage, "fill_clan_page_531990"),
        row(client::constructMessenger, guarded, constructMessenger, "construct_messenger_528460"),
        row(0x52c7a0, guarded, clanMembersToLobby, "clan_members_to_lobby_52c7a0"),
        row(0x52a720, guarded, friendsPage, "friends_page_52a720"),
        row(0x52b850, guarded, clanPageToLobby, "clan_page_to_lobby_52b850"),
        row(client::messengerOnLeave, member, messengerOnLeave, "messenger_on_leave_533190"),
        row(0x5331d0, "55 8b ec 6a ff 68 56 84 69 00",
            static_cast<bool (*)(CMessengerClient&)>(connectToServer), "messenger_connect_5331d0"),
        row(client::messengerJoinComplete, "55 8b ec 6a ff 68 7e 84 69 00", messengerJoinComplete,
            "messenger_join_complete_533350"),
        row(0x46a090, "55 8b ec 81 ec bc 02 00 00", drawFriendList, "draw_friend_list_46a090"),
        row(0x5a3650, "55 8b ec 83 ec 0c", findPartByName, "find_by_name_5a3650"),
        row(0x59eab0, guarded, parseTime, "parse_time"),
        row(0x5baf20, "55 8b ec 81 ec 38 01 00 00", drawBillboards, "draw_billboards_5baf20"),
        row(0x507c90, guarded, copyRankings, "copy_rankings_507c90"),
    };
    // Copies the rows, so the static block stays whole for the next call and the caller may alter
    // its own list freely.
    rows.insert(rows.end(), block.begin(), block.end());
}

// Gathers and installs its rows in one go, unlike the two functions above. Rows built directly
// here carry no prologue text. Some of these addresses are also called from this program: the room
// requests set the list page, the filter and the room option through `client::` constants. The
// functions behind those rows must therefore do the work themselves, since a call through their
// own address would lead back to them.
void installReGame() {
    // The takeFromPool entries spell out the owner's class as well as the pool, because a function
    // that is only named, not called, has no argument to deduce it from. Three pools belong to the
    // game client and three to the messenger client.
    Rows rows{
        row(0x54b710, connectGameServer, "connect_game"),
        row(0x5238e0, messengerLoggedIn, "messenger_logged_in"),
        row(0x5264c0, enterChannelScreen, "enter_channel_screen"),
        row(client::setRoomListFilter, setRoomListFilter, "set_room_list_filter"),
        row(client::setRoomListPage, setRoomListPage, "set_room_list_page"),
        row(client::setRoomOption, setCurrentRoomOption, "set_room_option"),
        row(0x54e730, sendChangePosition, "send_change_position"),
        row(0x511790, ringPush, "ring_push"),
        row(0x5073e0, takeFromPool<&CGameClient::channelUserPool, CGameClient>, "new_channel_user"),
        row(0x5077d0, takeFromPool<&CGameClient::itemPool, CGameClient>, "new_item"),
        row(0x507af0, takeFromPool<&CGameClient::giftPool, CGameClient>, "new_gift"),
        row(0x52ea70, takeFromPool<&CMessengerClient::mailPool, CMessengerClient>, "new_mail"),
        row(0x52f9d0, takeFromPool<&CMessengerClient::boardPool, CMessengerClient>, "new_board_post"),
        row(0x5306a0, takeFromPool<&CMessengerClient::joinRequestPool, CMessengerClient>, "new_join_request"),
        row(0x5073b0, releaseChannelUser, "release_channel_user"),
        row(0x52fa40, addBoardPost, "add_board_post"),
        row(0x530710, addJoinRequest, "add_join_request"),
    };
    // Both helpers add to the same local list, so they have to run before installRows; a row added
    // afterwards would not be among those handed over.
    addHandlerHelpers(rows);
    addEffectProperties(rows);
    // The whole list goes in under the one name "re_game", together with the rows that the helpers
    // added.
    installRows("re_game", rows, "game functions", SkipList::readAndLog);
}

// Sets state and touches no rows, so it does not depend on the functions above having run. Login
// progress starts as Waiting in the image, and the network log then adds its own part to the same
// image.
void describeOnlineClient(ImageBuilder& image) {
    image.set(loginProgress, LoginProgress::Waiting);
    describeNetworkLog(image);
}

}  // namespace vantorel
