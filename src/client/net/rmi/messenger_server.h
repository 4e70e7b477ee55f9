/*
 * Declares the messages exchanged with the messenger server: friends, whispers, invitations, mail
 * and clans. Requests go out through the proxy named by the first interface, and answers come in
 * to the stub inside `CMessengerClient`, named by the second. The id picks the virtual method and
 * the signature fixes the argument types, so both have to match what the client's tables expect.
 * Several messages share a signature or differ just in argument order, which the compiler doesn't
 * notice in a call when the types convert. Both ranges are filled without a gap, so a new message
 * needs a wider range.
 */
#pragma once

#include "client/net/rmi.h"

namespace vantorel {
struct CMessengerClient;
}

/// Requests to the messenger server.
namespace vantorel::CLMS {

// Ids 2601 to 2650, a count of 50. The indexes 0 to 49 give the even slots 6 to 104 for sending to
// one host; the odd slot before each is the form for many hosts.
struct Interface : RmiRange<2600, 2651> {
    using Proxy = CLMS::Proxy;
};
// Separate from the alias of the same name for answers: an id from 2701 up is refused here at
// compile time.
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

// Unlike the game server's logon, this one carries no version.
inline constexpr Call<2601, void(cstring account, cstring password)> Logon_CLMS{"Logon_CLMS"};
inline constexpr Call<2602, void(uint32_t userIndex, cstring name)> Load_Agree_User{"Load_Agree_User"};
// The same signature as `Add_Friend_UserID`, so using the wrong one compiles and sends the text as
// the other kind of key. The ids lead to slots 10 and 12.
inline constexpr Call<2603, void(uint32_t userIndex, cstring friendName)> Add_Friend_Nick{"Add_Friend_Nick"};
inline constexpr Call<2604, void(uint32_t userIndex, cstring friendName)> Add_Friend_UserID{
    "Add_Friend_UserID"};
// Identifies the friend by number. Both arguments are `uint32_t`, the user first and the friend
// second.
inline constexpr Call<2605, void(uint32_t userIndex, uint32_t friendIndex)> Add_Friend_FriendID{
    "Add_Friend_FriendID"};
// A `bool` turns each value but 0 into true, while the `uint8_t` answer of `Invitation_Answer`
// keeps a 2 as 2.
inline constexpr Call<2606, void(cstring name, bool accepted)> Agree_Friend_Answer{"Agree_Friend_Answer"};
inline constexpr Call<2607, void(uint32_t userIndex, uint32_t friendIndex)> Del_Friend{"Del_Friend"};
inline constexpr Call<2608, void(cstring friendName)> Del_Friend_UserID{"Del_Friend_UserID"};
// The room is 16 bits wide, and nation and channel are 8 bits each, so swapping the last two goes
// unnoticed.
inline constexpr Call<2609, void(uint16_t room, uint8_t nation, uint8_t channel)> Change_Position{
    "Change_Position"};
inline constexpr Call<2610, void(uint32_t receiverIndex, cstring text, uint8_t kind)> Whisper_UserIndex{
    "Whisper_UserIndex"};
// The form by name; `Whisper_UserIndex` takes a number for the receiver, and the rest is the same.
inline constexpr Call<2611, void(cstring receiver, cstring text, uint8_t kind)> Whisper_UserID{
    "Whisper_UserID"};
// The room is 32 bits wide here but 16 in `CLGS::Enter_Room`. A number above 65535 would lose its
// upper bits on the way there: 65536 becomes 0.
inline constexpr Call<2612, void(cstring receiver, uint32_t room, cstring password)> Invitation{"Invitation"};
inline constexpr Call<2613, void(cstring inviter, uint8_t answer)> Invitation_Answer{"Invitation_Answer"};
inline constexpr Call<2614, void(int32_t points, int32_t clanPoints, uint8_t reason)> Update_TotalPoint{
    "Update_TotalPoint"};
// Grouped by kind and not by side: both names, then both points, winners first each time.
inline constexpr Call<2615, void(cstring winners, cstring losers, int32_t winnersPoints, int32_t losersPoints,
                                 uint8_t kind)>
    Clan_Race_Result{"Clan_Race_Result"};
inline constexpr Call<2616, void(uint32_t receiverIndex, cstring text)> Send_Message{"Send_Message"};
inline constexpr Call<2617, void(cstring receiver, cstring text)> Send_Message_Id{"Send_Message_Id"};
inline constexpr Call<2618, void(uint16_t page)> Get_Message{"Get_Message"};
inline constexpr Call<2619, void(uint32_t mailId)> Delete_Message{"Delete_Message"};
// The emblem halves are `int16_t`, so they hold at most 32767. `Check_Clan_Emblem` takes the same
// pair as `int32_t`, and a larger value that fits there doesn't fit here.
inline constexpr Call<2620, void(int16_t emblemFront, int16_t emblemBack, cstring name, cstring introduction,
                                 uint32_t value, cstring firstNotice)>
    Create_Clan{"Create_Clan"};
inline constexpr Call<2621, void(uint32_t clanIndex, cstring message)> Join_Clan{"Join_Clan"};
inline constexpr Call<2622, void(cstring clanName, cstring message)> Join_Clan_Name{"Join_Clan_Name"};
inline constexpr Call<2623, void()> Secede_Clan{"Secede_Clan"};
inline constexpr Call<2624, void(cstring text)> Dissolve_Clan{"Dissolve_Clan"};
inline constexpr Call<2625, void(uint32_t clanIndex)> Info_Clan{"Info_Clan"};
inline constexpr Call<2626, void()> ClanInfo_Request{"ClanInfo_Request"};
inline constexpr Call<2627, void()> Clan_List{"Clan_List"};
inline constexpr Call<2628, void(uint16_t page)> Clan_Member_List{"Clan_Member_List"};
inline constexpr Call<2629, void(uint32_t userIndex)> Clan_Mandate{"Clan_Mandate"};
// The clan comes first and the master second; both are plain `uint32_t` indexes.
inline constexpr Call<2630, void(uint32_t clanIndex, uint32_t masterIndex, bool accepted)>
    Clan_Mandate_Selected{"Clan_Mandate_Selected"};
inline constexpr Call<2631, void(cstring clanName)> Find_Clan{"Find_Clan"};
inline constexpr Call<2632, void(uint32_t clanIndex)> Find_Clan_Index{"Find_Clan_Index"};
inline constexpr Call<2633, void(cstring applicant, uint8_t answer)> Clan_Answer{"Clan_Answer"};
inline constexpr Call<2634, void(uint16_t page)> Clan_JoinUser_List_Request{"Clan_JoinUser_List_Request"};
inline constexpr Call<2635, void(cstring text)> Clan_Chat{"Clan_Chat"};
inline constexpr Call<2636, void(cstring clanName)> Check_Clan_Name{"Check_Clan_Name"};
inline constexpr Call<2637, void(cstring text)> Notice_Board{"Notice_Board"};
inline constexpr Call<2638, void(cstring text)> Clan_Board{"Clan_Board"};
// Sends the whole record, not just what changed, so the caller has to fill in the fields it wants
// to keep as well.
inline constexpr Call<2639, void(clanInfo clan)> Update_Clan_Info{"Update_Clan_Info"};
inline constexpr Call<2640, void(cstring text)> Clan_To_Member_Message{"Clan_To_Member_Message"};
inline constexpr Call<2641, void(cstring text)> Clan_To_ClanMaster_Message{"Clan_To_ClanMaster_Message"};
inline constexpr Call<2642, void(cstring name)> Clan_To_User_Invitation{"Clan_To_User_Invitation"};
inline constexpr Call<2643, void(cstring clanName, uint8_t answer)> Clan_To_User_Invitation_Answer{
    "Clan_To_User_Invitation_Answer"};
inline constexpr Call<2644, void()> RankInfo_Request{"RankInfo_Request"};
inline constexpr Call<2645, void(int32_t emblemFront, int32_t emblemBack)> Check_Clan_Emblem{
    "Check_Clan_Emblem"};
inline constexpr Call<2646, void(uint32_t postId)> Delete_Clan_Board{"Delete_Clan_Board"};
inline constexpr Call<2647, void(uint32_t item, int16_t emblemFront, int16_t emblemBack)> Buy_Clan_Item{
    "Buy_Clan_Item"};
inline constexpr Call<2648, void(cstring name)> Clan_Kick_Out{"Clan_Kick_Out"};
// The names travel as one vector argument, so their number doesn't change the signature.
inline constexpr Call<2649, void(ClientVector<cstring> names)> Find_User_Clan{"Find_User_Clan"};
// The last id the range holds: index 49, slot 104.
inline constexpr Call<2650, void(uint8_t value)> CL2MS_Test{"CL2MS_Test"};

}  // namespace vantorel::CLMS

/// Answers and notices of the messenger server.
namespace vantorel::MSCL {

// Ids 2701 to 2763, a count of 63, each of them declared below. As there is no `Proxy`, these can
// be received but not sent.
struct Interface : RmiRange<2700, 2764> {
    using Receiver = CMessengerClient;
    // The same number as for the game client, but it describes another object and has to follow
    // the layout of `CMessengerClient`.
    static constexpr size_t stubOffset = 8;
};
template <uint16_t Id, class Signature>
using Call = Rmi<Interface, Id, Signature>;

// The result comes last here, while in `Logon_GSCL` it stands in the middle, so one handler is no
// pattern for the other.
inline constexpr Call<2701, void(uint8_t clanState, uint32_t userIndex, uint8_t nation, uint16_t mailCount,
                                 uint32_t clanIndex, RmiResult result)>
    Logon_MSCL{"Logon_MSCL"};
inline constexpr Call<2702, void(uint16_t reason)> Forced_Close{"Forced_Close"};
inline constexpr Call<2703, void(ClientVector<friendInfo> askers)> Load_Agree_User{"Load_Agree_User"};
inline constexpr Call<2704, void(RmiHost host, cstring name, uint32_t userIndex, uint32_t relation)>
    Change_Relation{"Change_Relation"};
// The last three arguments are those of the request `Change_Position` in the same order, with the
// host and the user index put in front.
inline constexpr Call<2705,
                      void(RmiHost host, uint32_t userIndex, uint16_t room, uint8_t nation, uint8_t channel)>
    Change_Position{"Change_Position"};
inline constexpr Call<2706, void(RmiHost host, uint32_t userIndex, uint16_t state)> Change_State{
    "Change_State"};
// Two hosts in a row of the same type: the order alone tells the friend's host from the first one.
inline constexpr Call<2707, void(RmiHost host, RmiHost friendHost, friendInfo newFriend, RmiResult result)>
    Insert_Friend{"Insert_Friend"};
inline constexpr Call<2708, void(RmiHost host, cstring asker)> Agree_Friend{"Agree_Friend"};
inline constexpr Call<2709,
                      void(RmiHost host, cstring name, friendInfo newFriend, bool accepted, RmiResult result)>
    Agree_Friend_Result{"Agree_Friend_Result"};
// Ends with the same three arguments as `Agree_Friend_Result` but has no host and no name in
// front.
inline constexpr Call<2710, void(friendInfo newFriend, bool accepted, RmiResult result)>
    Agree_Friend_AnswerResult{"Agree_Friend_AnswerResult"};
inline constexpr Call<2711, void(RmiHost host, uint32_t userIndex, int32_t points)> Updata_Friend_Point{
    "Updata_Friend_Point"};
inline constexpr Call<2712, void(friendInfo changed, uint8_t online)> Update_Friend_Info{
    "Update_Friend_Info"};
inline constexpr Call<2713, void(cstring name, RmiResult result)> Delete_Friend_UserID{
    "Delete_Friend_UserID"};
inline constexpr Call<2714, void(ClientVector<friendInfo> friends, RmiResult result)> Add_Friend_Info{
    "Add_Friend_Info"};
// The speaker comes as a name, where the chat messages of the game server give a host id.
inline constexpr Call<2715, void(cstring speaker, cstring text, uint8_t kind)> Whisper_UserIndex{
    "Whisper_UserIndex"};
inline constexpr Call<2716, void(cstring receiver, RmiResult result)> Whisper_Answer{"Whisper_Answer"};
inline constexpr Call<2717, void(cstring inviter, uint32_t room, cstring password)> Invitation{"Invitation"};
inline constexpr Call<2718, void(cstring name, uint8_t answer)> Invitation_Answer{"Invitation_Answer"};
inline constexpr Call<2719, void(cstring name, cstring clanName)> User_Logon{"User_Logon"};
inline constexpr Call<2720, void(messageInfo mail, RmiResult result)> Send_Message{"Send_Message"};
inline constexpr Call<2721, void(uint32_t mailId, RmiResult result)> Delete_Message{"Delete_Message"};
// The notice is a full board record here, while the request `Create_Clan` sends its first notice
// as plain text.
inline constexpr Call<2722, void(clanInfo clan, clanMemberInfo master, int32_t money, clanBoardInfo notice,
                                 RmiResult result)>
    Create_Clan{"Create_Clan"};
inline constexpr Call<2723, void(cstring clanName, uint8_t clanState, bool accepted, messageInfo mail,
                                 uint32_t clanIndex, RmiResult result)>
    Join_Clan{"Join_Clan"};
inline constexpr Call<2724, void(clanJoinUser applicant)> Join_Clan_Request{"Join_Clan_Request"};
// Carries much the same data as `Join_Clan` in another order: the clan's name comes first there
// but after the clan index here.
inline constexpr Call<2725, void(uint32_t userIndex, bool accepted, messageInfo mail, uint32_t clanIndex,
                                 cstring clanName, RmiResult result)>
    Join_Clan_Answer{"Join_Clan_Answer"};
inline constexpr Call<2726, void(uint32_t userIndex)> Delete_JoinUser{"Delete_JoinUser"};
inline constexpr Call<2727, void(RmiResult result)> Secede_Clan{"Secede_Clan"};
inline constexpr Call<2728, void(cstring name, clanInfo clan)> Secede_Clan_Member{"Secede_Clan_Member"};
inline constexpr Call<2729, void(RmiResult result)> Dissolve_Clan{"Dissolve_Clan"};
inline constexpr Call<2730, void(RmiResult result)> Clan_Mandate{"Clan_Mandate"};
inline constexpr Call<2731, void(uint32_t masterIndex)> Clan_Mandate_Select{"Clan_Mandate_Select"};
// The old master comes before the new one, and the name belongs to the new one.
inline constexpr Call<2732, void(uint32_t oldMasterIndex, uint32_t newMasterIndex, cstring newMasterName,
                                 bool accepted, RmiResult result)>
    Clan_Mandate_Answer{"Clan_Mandate_Answer"};
inline constexpr Call<2733, void(ClientVector<clanJoinUser> applicants, RmiResult result)> JoinUser_Clan{
    "JoinUser_Clan"};
// The same signature as `JoinUser_Clan`; the ids 2733 and 2734 give the indexes 32 and 33.
inline constexpr Call<2734, void(ClientVector<clanJoinUser> applicants, RmiResult result)>
    Clan_JoinUser_List_Answer{"Clan_JoinUser_List_Answer"};
inline constexpr Call<2735, void(ClientVector<messageInfo> mails, RmiResult result)> Message_Info{
    "Message_Info"};
inline constexpr Call<2736, void(uint32_t userIndex)> Add_ClanMember{"Add_ClanMember"};
// Brings the clan and a list of members, while `Add_ClanMember`, one letter shorter, brings a
// single user index.
inline constexpr Call<2737, void(clanInfo clan, ClientVector<clanMemberInfo> members)> Add_ClanMembers{
    "Add_ClanMembers"};
inline constexpr Call<2738, void(ClientVector<clanMemberInfo> members, uint32_t group, RmiResult result)>
    ClanMembers_Info{"ClanMembers_Info"};
inline constexpr Call<2739, void(clanMemberInfo member)> Add_New_ClanMember{"Add_New_ClanMember"};
inline constexpr Call<2740, void(uint32_t userIndex)> Logout_ClanMember{"Logout_ClanMember"};
inline constexpr Call<2741, void(ClientVector<clanListEntry> clans, RmiResult result)> Clan_List_Request{
    "Clan_List_Request"};
inline constexpr Call<2742, void(clanInfo clan)> Find_Clan_Request{"Find_Clan_Request"};
inline constexpr Call<2743, void(cstring text)> Clan_Chatting{"Clan_Chatting"};
inline constexpr Call<2744, void(cstring clanName, RmiResult result)> Check_Clan_Name{"Check_Clan_Name"};
inline constexpr Call<2745, void(clanBoardInfo notice, ClientVector<clanBoardInfo> posts)> Board_Clan{
    "Board_Clan"};
inline constexpr Call<2746, void(clanBoardInfo notice, clanInfo clan)> Clan_NoticeBoard_Info{
    "Clan_NoticeBoard_Info"};
// Posts first, then the notice: the reverse of `Board_Clan`, which has the same two types.
inline constexpr Call<2747, void(ClientVector<clanBoardInfo> posts, clanBoardInfo notice)> Clan_Board_Info{
    "Clan_Board_Info"};
// Has a result in place of the notice that `Clan_Board_Info` carries.
inline constexpr Call<2748, void(ClientVector<clanBoardInfo> posts, RmiResult result)> Clan_Board_Info_40{
    "Clan_Board_Info_40"};
inline constexpr Call<2749, void(cstring text)> Notice_Clan_Board{"Notice_Clan_Board"};
inline constexpr Call<2750, void(clanBoardInfo post)> Clan_Board{"Clan_Board"};
inline constexpr Call<2751, void(clanInfo clan)> UpDate_Clan_Info{"UpDate_Clan_Info"};
inline constexpr Call<2752, void(clanInfo clan, clanMemberInfo member)> UpData_Clan_MemberScore{
    "UpData_Clan_MemberScore"};
inline constexpr Call<2753, void(uint16_t wins, uint16_t losses, uint8_t kind)> UpDate_Clan_ReSetPoint{
    "UpDate_Clan_ReSetPoint"};
inline constexpr Call<2754, void(messageInfo mail, RmiResult result)> Clan2Member_Message{
    "Clan2Member_Message"};
inline constexpr Call<2755, void(RmiResult result)> Clan2User_Invitation{"Clan2User_Invitation"};
inline constexpr Call<2756, void(clanInvitation invitation)> Clan2User_Invitation_Request{
    "Clan2User_Invitation_Request"};
// The list form of `Clan2User_Invitation_Request`, which carries a single invitation.
// `Clan2User_Invitation_Answer_Answer` has this same signature under the next id.
inline constexpr Call<2757, void(ClientVector<clanInvitation> invitations)>
    Clan2User_Invitation_Request_vector{"Clan2User_Invitation_Request_vector"};
inline constexpr Call<2758, void(ClientVector<clanInvitation> invitations)>
    Clan2User_Invitation_Answer_Answer{"Clan2User_Invitation_Answer_Answer"};
// Four arguments against the game server's five: the player count is missing, so the two answers
// can't share a handler signature.
inline constexpr Call<2759, void(ClientVector<rankInfo> topRanks, ClientVector<rankInfo> extraRanks,
                                 int32_t ownRank, int32_t ownPoints)>
    RankInfo_Answer{"RankInfo_Answer"};
inline constexpr Call<2760, void(int32_t emblemFront, int32_t emblemBack, RmiResult result)>
    Check_Clan_Emblem{"Check_Clan_Emblem"};
inline constexpr Call<2761, void(uint32_t postId, RmiResult result)> Delete_Clan_Board{"Delete_Clan_Board"};
// The emblem halves are 16 bits wide as in the request `Buy_Clan_Item`, not 32 as in the answer
// just above.
inline constexpr Call<2762, void(uint32_t item, int16_t emblemFront, int16_t emblemBack, RmiResult result)>
    Buy_Clan_Item_Answer{"Buy_Clan_Item_Answer"};
// The last id the range holds, index 62. Its users are the same record type as in
// `GSCL::Room_Member_Answer`, so a change to that record affects the messages of both servers.
inline constexpr Call<2763, void(ClientVector<roomSlotUser> users)> Find_User_Clan_Answer{
    "Find_User_Clan_Answer"};

}  // namespace vantorel::MSCL
