/*
 * Declares the messages exchanged with the game server, requests in one namespace and answers in
 * the other, so that both ends work from the same id, name and argument types. Each constant holds
 * just its name at run time; the id and the signature are part of its type. For a request, `send`
 * turns the id into a slot of the proxy's virtual table, and for an answer the interface says
 * which object receives it and where its stub lies. There is no state and no order of calls here,
 * but an id or a type can't be changed on its own, because the table slot and the argument list
 * follow from it.
 */
#pragma once

#include "client/net/rmi.h"

namespace vantorel {
struct CGameClient;
}

/// Requests to the game server.
namespace vantorel::CLGS {

// Both bounds are exclusive: the ids run from 1001 to 1061, which makes a count of 61. Raising the
// upper bound leaves the slots alone, but moving the lower one shifts the index of each request
// and with it the method that is called.
struct Interface : RmiRange<1000, 1062> {
    using Proxy = CLGS::Proxy;
};
// Fixes the interface, so an id of the other direction, such as 1401, fails the assertion in `Rmi`
// when it is declared here. Two constants with the same id do compile, so a new id has to be
// compared with the list by eye.
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

// Index 0, so sending to one host uses slot 5 + 2 * 0 + 1 = 6; slot 5 is the form for many hosts.
// Account and password have the same type, and swapping them compiles.
inline constexpr Call<1001, void(cstring account, cstring password, uint32_t version)> Logon_CLGS{
    "Logon_CLGS"};
inline constexpr Call<1002,
                      void(uint16_t character, uint8_t characterColour, uint16_t car, uint8_t carColour)>
    Create_Avatar{"Create_Avatar"};
// The record travels by const reference from `send` to the virtual call, without a copy; the place
// goes by value.
inline constexpr Call<1003, void(uint8_t place, avatarInfo avatar)> Select_Avatar{"Select_Avatar"};
inline constexpr Call<1004, void()> Logout_Notify{"Logout_Notify"};
// The filter is signed and the page is not: -1 stays -1 as a filter but becomes 65535 as a page.
inline constexpr Call<1005, void(int16_t filter, uint16_t page)> Room_List{"Room_List"};
inline constexpr Call<1006, void(uint16_t row, uint16_t room)> Room_Request_Room_Member{
    "Room_Request_Room_Member"};
inline constexpr Call<1007, void(roomInfo room)> Create_Room{"Create_Room"};
// Index 7, so slot 5 + 14 + 1 = 20.
inline constexpr Call<1008, void(uint16_t room, cstring password)> Enter_Room{"Enter_Room"};
inline constexpr Call<1009, void(cstring text)> Room_Chat{"Room_Chat"};
inline constexpr Call<1010, void(cstring text)> Team_Chat{"Team_Chat"};
inline constexpr Call<1011, void(cstring receiver, cstring text)> Wisper_Chat{"Wisper_Chat"};
inline constexpr Call<1012, void()> Leave_Room{"Leave_Room"};
// An argument wider than the declared type is cut silently: 256 passed as a map arrives as 0.
inline constexpr Call<1013, void(uint8_t map)> Change_Map{"Change_Map"};
inline constexpr Call<1014, void(uint8_t roomType)> Change_Type{"Change_Type"};
// Takes a slot, while the message of the same name in `GSCL` carries a result. The namespaces keep
// such pairs apart.
inline constexpr Call<1015, void(uint32_t slot)> Kicked_Room{"Kicked_Room"};
inline constexpr Call<1016, void(uint32_t slot)> CloseSlot_Room{"CloseSlot_Room"};
inline constexpr Call<1017, void(uint32_t slot)> OpenSlot_Room{"OpenSlot_Room"};
inline constexpr Call<1018, void(uint8_t team)> Change_Team{"Change_Team"};
inline constexpr Call<1019, void(uint8_t laps)> Change_Lap{"Change_Lap"};
inline constexpr Call<1020, void(uint8_t attribute)> Change_Attribute{"Change_Attribute"};
inline constexpr Call<1021, void(uint8_t randomMap)> Change_RandomMap{"Change_RandomMap"};
inline constexpr Call<1022, void(int8_t mission)> Mission_Request{"Mission_Request"};
inline constexpr Call<1023, void(uint16_t event)> Start_Game{"Start_Game"};
inline constexpr Call<1024, void(uint8_t ready)> Ready_Game{"Ready_Game"};
// Eight numbers of one type, so the compiler can't catch a wrong order. The time is split in
// three: 83.5 seconds is 1 minute, 23 seconds and 30 sixtieths.
inline constexpr Call<1025, void(int32_t map, int32_t laps, int32_t minutes, int32_t seconds,
                                 int32_t sixtieths, int32_t experience, int32_t money, int32_t place)>
    Room_Save_Score{"Room_Save_Score"};
inline constexpr Call<1026, void(uint8_t reason)> GotoWaitRoom_Notify{"GotoWaitRoom_Notify"};
inline constexpr Call<1027, void(uint16_t mode)> Room_QuickJoin{"Room_QuickJoin"};
inline constexpr Call<1028, void(uint8_t connected)> Room_ConnectOk{"Room_ConnectOk"};
inline constexpr Call<1029, void()> GameReady_Notify{"GameReady_Notify"};
inline constexpr Call<1030, void(uint32_t character)> Select_Character_Request{"Select_Character_Request"};
// Has the same signature as `BuyItem_Request`, and the id alone tells them apart: 1031 gives slot
// 66 and 1038 gives slot 80.
inline constexpr Call<1031, void(uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice)>
    Insert_Item_Request{"Insert_Item_Request"};
inline constexpr Call<1032, void(uint32_t serial)> Delete_Item_Request{"Delete_Item_Request"};
// The last four arguments repeat the order of `Insert_Item_Request`, after the two strings.
inline constexpr Call<1033, void(cstring receiver, cstring message, uint32_t item, uint32_t days,
                                 uint32_t price, uint32_t qivPrice)>
    Gift_Item_Request{"Gift_Item_Request"};
inline constexpr Call<1034, void(uint8_t answered, uint32_t giftKey, uint16_t answer)> Answer_Gift{
    "Answer_Gift"};
inline constexpr Call<1035, void(uint32_t serial)> DuraCheck_Item_Request{"DuraCheck_Item_Request"};
inline constexpr Call<1036, void(avatarInfo avatar)> Update_Avatar{"Update_Avatar"};
inline constexpr Call<1037, void(int32_t firstKey, int32_t secondKey, int32_t thirdKey, int32_t fourthKey)>
    Update_ASDKEY{"Update_ASDKEY"};
inline constexpr Call<1038, void(uint32_t item, uint32_t days, uint32_t price, uint32_t qivPrice)>
    BuyItem_Request{"BuyItem_Request"};
inline constexpr Call<1039, void()> Channel_List{"Channel_List"};
inline constexpr Call<1040, void()> Channel_UserList_Request{"Channel_UserList_Request"};
inline constexpr Call<1041, void(uint8_t channel)> Enter_Channel{"Enter_Channel"};
inline constexpr Call<1042, void()> Leave_Channel{"Leave_Channel"};
inline constexpr Call<1043, void(uint8_t channel)> Change_Channel{"Change_Channel"};
inline constexpr Call<1044, void()> Channel_Total_RoomNumber{"Channel_Total_RoomNumber"};
// The ids 1045 to 1047 are not declared, and the gap must stay. The index comes from the id, not
// from the position in this list: 1048 gives index 47 and slot 100.
inline constexpr Call<1048, void()> Enter_Lobby{"Enter_Lobby"};
inline constexpr Call<1049, void(cstring text)> Lobby_Chat{"Lobby_Chat"};
inline constexpr Call<1050, void(cstring comment)> Change_Comment{"Change_Comment"};
inline constexpr Call<1051, void(cstring text)> Cry{"Cry"};
inline constexpr Call<1052, void(uint32_t kind)> Ranking_Request{"Ranking_Request"};
inline constexpr Call<1053, void(uint8_t nation)> Enter_Nation{"Enter_Nation"};
inline constexpr Call<1054, void(uint8_t nation)> Change_Nation{"Change_Nation"};
inline constexpr Call<1055, void()> RankInfo_Request{"RankInfo_Request"};
inline constexpr Call<1056, void()> Update_Gs_UserClanInfo{"Update_Gs_UserClanInfo"};
inline constexpr Call<1057, void(uint16_t room)> Room_Index_Answer{"Room_Index_Answer"};
inline constexpr Call<1058, void()> GetUserNewCash{"GetUserNewCash"};
inline constexpr Call<1059, void()> BlastingRoom_GM{"BlastingRoom_GM"};
inline constexpr Call<1060, void(cstring name)> UserKickRoom_GM{"UserKickRoom_GM"};
// The last id the range holds, with slot 126. A request 1062 would need a higher upper bound
// first.
inline constexpr Call<1061, void()> CL2GS_Test{"CL2GS_Test"};

}  // namespace vantorel::CLGS

/// Answers and notices of the game server.
namespace vantorel::GSCL {

// Names no `Proxy`, so calling `send` on one of these messages doesn't compile.
struct Interface : RmiRange<1400, 1462> {
    using Receiver = CGameClient;
    // Has to agree with where `CGameClient` keeps its stub; a member added in front of the stub
    // would make this number wrong.
    static constexpr size_t stubOffset = 8;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

// Eight arguments, well inside the 24 that a stub can read. The result stands fifth here, not last
// as in most of the answers below.
inline constexpr Call<1401, void(RmiHost host, logonInfo logon, uint16_t dateCheckMode, int32_t timeOffset,
                                 RmiResult result, uint32_t qiv, uint32_t serverTime, cstring country)>
    Logon_GSCL{"Logon_GSCL"};
inline constexpr Call<1402, void()> LogOut_OK{"LogOut_OK"};
inline constexpr Call<1403, void(ClientVector<itemInfo> items)> Add_Items{"Add_Items"};
inline constexpr Call<1404, void(ClientVector<giftInfo> gifts)> Add_Gifts{"Add_Gifts"};
inline constexpr Call<1405, void(ClientVector<channelUser> users)> Channel_UserList_Notify{
    "Channel_UserList_Notify"};
inline constexpr Call<1406, void(uint16_t character, RmiResult result)> Create_Avatar{"Create_Avatar"};
inline constexpr Call<1407, void(RmiHost host, uint32_t userIndex, uint32_t slot)> Room_Del_User{
    "Room_Del_User"};
inline constexpr Call<1408, void(ClientVector<channelInfo> channels)> Channel_List{"Channel_List"};
inline constexpr Call<1409,
                      void(RmiHost host, ClientVector<channelUser> users, RmiResult result, uint8_t channel)>
    Channel_UserList_Answer{"Channel_UserList_Answer"};
inline constexpr Call<1410, void(RmiResult result)> Enter_Lobby{"Enter_Lobby"};
inline constexpr Call<1411, void(uint8_t channel, RmiResult result)> Enter_Channel{"Enter_Channel"};
inline constexpr Call<1412, void(RmiResult result)> Leave_Channel{"Leave_Channel"};
inline constexpr Call<1413, void(uint8_t channel, RmiResult result)> Change_Channel{"Change_Channel"};
inline constexpr Call<1414, void(roomInfo room, uint16_t slot, RmiResult result)> Create_Room{"Create_Room"};
inline constexpr Call<1415, void(ClientVector<roomMember> members, ClientVector<avatarInfo> avatars,
                                 uint32_t slot, roomInfo room, RmiResult result)>
    Enter_Room{"Enter_Room"};
// The avatar comes before the member, the reverse of the lists in `Enter_Room`.
inline constexpr Call<1416, void(avatarInfo avatar, roomMember member)> Room_Add_User_Avatar{
    "Room_Add_User_Avatar"};
inline constexpr Call<1417, void(RmiResult result)> Leave_Room{"Leave_Room"};
inline constexpr Call<1418, void(uint8_t map)> Change_Map{"Change_Map"};
inline constexpr Call<1419, void(uint8_t roomType, ClientVector<roomMember> members)> Change_Type{
    "Change_Type"};
// The handler of this message also runs without one: when the game connection is lost in a room,
// reconnect.cpp calls it with `noHost` and result 0. A change of the arguments has to be made
// there too.
inline constexpr Call<1420, void(RmiResult result)> Kicked_Room{"Kicked_Room"};
inline constexpr Call<1421, void(uint32_t slot, uint8_t team)> Change_Team{"Change_Team"};
inline constexpr Call<1422, void(uint32_t slot)> CloseSlot_Room{"CloseSlot_Room"};
inline constexpr Call<1423, void(uint32_t slot)> OpenSlot_Room{"OpenSlot_Room"};
inline constexpr Call<1424, void(uint8_t laps)> Change_Lap{"Change_Lap"};
inline constexpr Call<1425, void(uint8_t attribute)> Change_Attribute{"Change_Attribute"};
inline constexpr Call<1426, void(uint8_t randomMap)> Change_RandomMap{"Change_RandomMap"};
inline constexpr Call<1427, void(int8_t mission)> Mission_Answer{"Mission_Answer"};
inline constexpr Call<1428, void(RmiResult result)> Start_Game_Answer{"Start_Game_Answer"};
// `RmiResult` is another name for `uint16_t`, so event, seed and result are the same type to the
// compiler, and their order is kept by care alone.
inline constexpr Call<1429, void(startGameInfo record, uint16_t event, uint16_t seed, RmiResult result)>
    Start_Game{"Start_Game"};
inline constexpr Call<1430, void(uint8_t state)> Start_Game_Notify{"Start_Game_Notify"};
inline constexpr Call<1431, void(RmiHost host, uint32_t slot, uint8_t ready)> Ready_Game{"Ready_Game"};
inline constexpr Call<1432, void(uint32_t slot, uint8_t ready)> Ready_Game_Notify{"Ready_Game_Notify"};
inline constexpr Call<1433, void(uint32_t slot)> New_RoomMaster{"New_RoomMaster"};
inline constexpr Call<1434, void(uint32_t character, cstring name, cstring comment, RmiResult result)>
    Select_Character{"Select_Character"};
inline constexpr Call<1435, void(itemInfo item, RmiResult result)> Insert_Item{"Insert_Item"};
inline constexpr Call<1436, void(uint32_t serial, RmiResult result)> Delete_Item_Answer{"Delete_Item_Answer"};
inline constexpr Call<1437, void(giftInfo gift, cstring receiver, int32_t money, RmiResult result)> Gift_Item{
    "Gift_Item"};
inline constexpr Call<1438, void(itemInfo item, uint32_t giftKey, uint16_t answer, RmiResult result)>
    Answer_Gift{"Answer_Gift"};
inline constexpr Call<1439, void(avatarInfo avatar, uint32_t slot)> Room_UpDataAvatar{"Room_UpDataAvatar"};
inline constexpr Call<1440, void(cstring comment, uint32_t slot)> Room_Change_Comment{"Room_Change_Comment"};
inline constexpr Call<1441, void(uint8_t enabled)> EnableRoom{"EnableRoom"};
// Row and room have the types and the order of the two arguments of `Room_Request_Room_Member`.
inline constexpr Call<1442, void(uint16_t row, uint16_t room, RmiHost host, ClientVector<roomMember> members,
                                 ClientVector<roomSlotUser> users)>
    Room_Member_Answer{"Room_Member_Answer"};
inline constexpr Call<1443, void(uint32_t roomCount, RmiResult result)> Channel_RoomNumber_Answer{
    "Channel_RoomNumber_Answer"};
// The count is a number of its own beside the list, so neither should be used in place of the
// other.
inline constexpr Call<1444, void(ClientVector<roomInfo> rooms, uint32_t roomCount)> Lobby_Add_Rooms{
    "Lobby_Add_Rooms"};
// The speaker is a host id, not a name, whereas `Cry` brings nothing but text.
inline constexpr Call<1445, void(RmiHost speaker, cstring text)> Lobby_Chat{"Lobby_Chat"};
inline constexpr Call<1446, void(RmiHost speaker, cstring text)> Room_Chat{"Room_Chat"};
inline constexpr Call<1447, void(cstring text)> Cry{"Cry"};
inline constexpr Call<1448, void(ClientVector<rankEntry> records)> RankingAnswer{"RankingAnswer"};
// Both lists have the same type, so swapping them compiles. The messenger server's message of this
// name lacks the player count.
inline constexpr Call<1449, void(ClientVector<rankInfo> topRanks, ClientVector<rankInfo> extraRanks,
                                 int32_t ownRank, int32_t ownPoints, uint32_t playerCount)>
    RankInfo_Answer{"RankInfo_Answer"};
// The ids 1450 and 1451 are left out, and this one keeps index 51.
inline constexpr Call<1452, void(uint16_t reason)> Forced_Close{"Forced_Close"};
inline constexpr Call<1453, void(ClientVector<avatarInfo> avatars)> Add_Avatars{"Add_Avatars"};
inline constexpr Call<1454, void(uint8_t nation, RmiResult result)> Enter_Nation{"Enter_Nation"};
inline constexpr Call<1455, void(uint8_t nation, RmiResult result)> Change_Nation{"Change_Nation"};
inline constexpr Call<1456, void(ClientVector<rankEntry> records)> Updata_Ranking{"Updata_Ranking"};
inline constexpr Call<1458, void(uint16_t room)> Room_Index_Request{"Room_Index_Request"};
// Shares its signature with `RankingAnswer` and `Updata_Ranking`; only the id separates the three.
inline constexpr Call<1459, void(ClientVector<rankEntry> records)> RankingAnswer_Notice{
    "RankingAnswer_Notice"};
inline constexpr Call<1460, void(uint32_t qiv)> User_New_Infor_Answer{"User_New_Infor_Answer"};
inline constexpr Call<1461, void(ClientVector<uint8_t> bytes)> GS2CL_Test{"GS2CL_Test"};

}  // namespace vantorel::GSCL
