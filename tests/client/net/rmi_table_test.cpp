// Every RMI against its stated id and wire form.
#include "client/host/patches.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi/session_server.h"
#include "client/net/rmi_codec.h"
#include "client/net/rmi_handler.h"
#include "client/net/stubs.h"
#include "client/net/wire_forms.h"
#include "support/connection_rig.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

Bytes sampleOf(uint16_t id, std::string_view forms) {
    test::SampleWriter sample;
    sample.out.write(id);
    sample.add(forms);
    return sample.out.take();
}

struct EveryProxy : testing::Test, test::ConnectionRig {
    std::tuple<CLGS::Proxy&, CLSS::Proxy&, CLMS::Proxy&, CLPE::Proxy&, CLPE2::Proxy&> proxies{
        all.game.proxy, all.session.proxy, all.messenger.proxy, all.game.peerProxy,
        all.messenger.clanChatProxy};

    EveryProxy() {
        join(all.game.netClient);
        std::apply([&](auto&... each) { (all.game.netClient->attach(each), ...); }, proxies);
    }

    void expectTwice(const char* name, const Bytes& rmi) {
        const Bytes message = ByteWriter().write(wire::MessageType::rmi).append(rmi).take();
        EXPECT_EQ(server.nextMessage(), message) << name << " to one host";
        EXPECT_EQ(server.nextMessage(), message) << name << " to a list of hosts";
    }

    template <class Interface, uint16_t Id, class... Args>
    void check(const Rmi<Interface, Id, void(Args...)>& rmi, uint16_t id, std::string_view forms) {
        using ToMany =
            bool(Tolva::IRmiProxy&, const HostId*, int32_t, const Tolva::RmiContext&, const Args&...);
        constexpr VirtualMethod<5 + 2 * (Id - Interface::firstId), ToMany> sendToMany;
        const Bytes sample = sampleOf(id, forms);
        Tolva::CMessage arguments(ByteSpan(sample).subspan(sizeof id));
        auto& proxy = std::get<typename Interface::Proxy&>(proxies);
        const auto sendBothWays = [&](const Args&... values) {
            rmi.send(proxy, values...);
            sendToMany(proxy, &serverHost, 1, *reliableContext, values...);
        };
        std::apply(sendBothWays, readArguments(arguments, rmi).value());
        expectTwice(rmi.name, sample);
    }
};

TEST_F(EveryProxy, SendsItsIdAndArguments) {
    check(CLGS::Logon_CLGS, 1001, "t t 4");
    check(CLGS::Create_Avatar, 1002, "2 1 2 1");
    check(CLGS::Select_Avatar, 1003, "1 avatarInfo");
    check(CLGS::Logout_Notify, 1004, "");
    check(CLGS::Room_List, 1005, "2 2");
    check(CLGS::Room_Request_Room_Member, 1006, "2 2");
    check(CLGS::Create_Room, 1007, "roomInfo");
    check(CLGS::Enter_Room, 1008, "2 t");
    check(CLGS::Room_Chat, 1009, "t");
    check(CLGS::Team_Chat, 1010, "t");
    check(CLGS::Wisper_Chat, 1011, "t t");
    check(CLGS::Leave_Room, 1012, "");
    check(CLGS::Change_Map, 1013, "1");
    check(CLGS::Change_Type, 1014, "1");
    check(CLGS::Kicked_Room, 1015, "4");
    check(CLGS::CloseSlot_Room, 1016, "4");
    check(CLGS::OpenSlot_Room, 1017, "4");
    check(CLGS::Change_Team, 1018, "1");
    check(CLGS::Change_Lap, 1019, "1");
    check(CLGS::Change_Attribute, 1020, "1");
    check(CLGS::Change_RandomMap, 1021, "1");
    check(CLGS::Mission_Request, 1022, "1");
    check(CLGS::Start_Game, 1023, "2");
    check(CLGS::Ready_Game, 1024, "1");
    check(CLGS::Room_Save_Score, 1025, "4 4 4 4 4 4 4 4");
    check(CLGS::GotoWaitRoom_Notify, 1026, "1");
    check(CLGS::Room_QuickJoin, 1027, "2");
    check(CLGS::Room_ConnectOk, 1028, "1");
    check(CLGS::GameReady_Notify, 1029, "");
    check(CLGS::Select_Character_Request, 1030, "4");
    check(CLGS::Insert_Item_Request, 1031, "4 4 4 4");
    check(CLGS::Delete_Item_Request, 1032, "4");
    check(CLGS::Gift_Item_Request, 1033, "t t 4 4 4 4");
    check(CLGS::Answer_Gift, 1034, "1 4 2");
    check(CLGS::DuraCheck_Item_Request, 1035, "4");
    check(CLGS::Update_Avatar, 1036, "avatarInfo");
    check(CLGS::Update_ASDKEY, 1037, "4 4 4 4");
    check(CLGS::BuyItem_Request, 1038, "4 4 4 4");
    check(CLGS::Channel_List, 1039, "");
    check(CLGS::Channel_UserList_Request, 1040, "");
    check(CLGS::Enter_Channel, 1041, "1");
    check(CLGS::Leave_Channel, 1042, "");
    check(CLGS::Change_Channel, 1043, "1");
    check(CLGS::Channel_Total_RoomNumber, 1044, "");
    check(CLGS::Enter_Lobby, 1048, "");
    check(CLGS::Lobby_Chat, 1049, "t");
    check(CLGS::Change_Comment, 1050, "t");
    check(CLGS::Cry, 1051, "t");
    check(CLGS::Ranking_Request, 1052, "4");
    check(CLGS::Enter_Nation, 1053, "1");
    check(CLGS::Change_Nation, 1054, "1");
    check(CLGS::RankInfo_Request, 1055, "");
    check(CLGS::Update_Gs_UserClanInfo, 1056, "");
    check(CLGS::Room_Index_Answer, 1057, "2");
    check(CLGS::GetUserNewCash, 1058, "");
    check(CLGS::BlastingRoom_GM, 1059, "");
    check(CLGS::UserKickRoom_GM, 1060, "t");
    check(CLGS::CL2GS_Test, 1061, "");
    check(CLSS::Logon_CLSS, 1201, "t t");
    check(CLSS::Change_Nation, 1202, "1");
    check(CLSS::Logout_CLSS, 1203, "");
    check(CLMS::Logon_CLMS, 2601, "t t");
    check(CLMS::Load_Agree_User, 2602, "4 t");
    check(CLMS::Add_Friend_Nick, 2603, "4 t");
    check(CLMS::Add_Friend_UserID, 2604, "4 t");
    check(CLMS::Add_Friend_FriendID, 2605, "4 4");
    check(CLMS::Agree_Friend_Answer, 2606, "t flag");
    check(CLMS::Del_Friend, 2607, "4 4");
    check(CLMS::Del_Friend_UserID, 2608, "t");
    check(CLMS::Change_Position, 2609, "2 1 1");
    check(CLMS::Whisper_UserIndex, 2610, "4 t 1");
    check(CLMS::Whisper_UserID, 2611, "t t 1");
    check(CLMS::Invitation, 2612, "t 4 t");
    check(CLMS::Invitation_Answer, 2613, "t 1");
    check(CLMS::Update_TotalPoint, 2614, "4 4 1");
    check(CLMS::Clan_Race_Result, 2615, "t t 4 4 1");
    check(CLMS::Send_Message, 2616, "4 t");
    check(CLMS::Send_Message_Id, 2617, "t t");
    check(CLMS::Get_Message, 2618, "2");
    check(CLMS::Delete_Message, 2619, "4");
    check(CLMS::Create_Clan, 2620, "2 2 t t 4 t");
    check(CLMS::Join_Clan, 2621, "4 t");
    check(CLMS::Join_Clan_Name, 2622, "t t");
    check(CLMS::Secede_Clan, 2623, "");
    check(CLMS::Dissolve_Clan, 2624, "t");
    check(CLMS::Info_Clan, 2625, "4");
    check(CLMS::ClanInfo_Request, 2626, "");
    check(CLMS::Clan_List, 2627, "");
    check(CLMS::Clan_Member_List, 2628, "2");
    check(CLMS::Clan_Mandate, 2629, "4");
    check(CLMS::Clan_Mandate_Selected, 2630, "4 4 flag");
    check(CLMS::Find_Clan, 2631, "t");
    check(CLMS::Find_Clan_Index, 2632, "4");
    check(CLMS::Clan_Answer, 2633, "t 1");
    check(CLMS::Clan_JoinUser_List_Request, 2634, "2");
    check(CLMS::Clan_Chat, 2635, "t");
    check(CLMS::Check_Clan_Name, 2636, "t");
    check(CLMS::Notice_Board, 2637, "t");
    check(CLMS::Clan_Board, 2638, "t");
    check(CLMS::Update_Clan_Info, 2639, "clanInfo");
    check(CLMS::Clan_To_Member_Message, 2640, "t");
    check(CLMS::Clan_To_ClanMaster_Message, 2641, "t");
    check(CLMS::Clan_To_User_Invitation, 2642, "t");
    check(CLMS::Clan_To_User_Invitation_Answer, 2643, "t 1");
    check(CLMS::RankInfo_Request, 2644, "");
    check(CLMS::Check_Clan_Emblem, 2645, "4 4");
    check(CLMS::Delete_Clan_Board, 2646, "4");
    check(CLMS::Buy_Clan_Item, 2647, "4 2 2");
    check(CLMS::Clan_Kick_Out, 2648, "t");
    check(CLMS::Find_User_Clan, 2649, "[t]");
    check(CLMS::CL2MS_Test, 2650, "1");
    check(CLPE::UDP_Chat, 2901, "t 4");
    check(CLPE::UDP_RoomSignal, 2902, "roomSignal");
    check(CLPE::UDP_RacingSignal, 2903, "racingSignal");
    check(CLPE::UDP_ItemAttack, 2904, "4 4 4 4 4 4 4 4 4");
    check(CLPE::UDP_CrashReport, 2905, "4 4 4");
    check(CLPE2::UDP_ClanChat, 3401, "t 4 1");
}

struct EveryStub : testing::Test, test::ConnectionRig {
    static inline Tolva::CMessage* echo;

    Tolva::IRmiStub& stubFor(uint16_t id) {
        if (GSCL::Interface::holds(id))
            return all.game.stub;
        if (SSCL::Interface::holds(id))
            return all.session.stub;
        if (MSCL::Interface::holds(id))
            return all.messenger.stub;
        if (CLPE::Interface::holds(id))
            return all.game.peerStub;
        return all.messenger.clanChatStub;
    }

    void expectEcho(const char* name, uint16_t id, std::string_view forms) {
        const Bytes sample = sampleOf(id, forms);
        Tolva::CReceivedMessage received{.message = Tolva::CMessage(sample), .sender = serverHost};
        Tolva::CMessage written{ByteSpan()};
        echo = &written;
        EXPECT_TRUE(processReceivedMessage(stubFor(id), received, 0)) << name;
        EXPECT_EQ(Bytes(written.bytes().begin(), written.bytes().end()), sample) << name;
    }

    template <class Interface, uint16_t Id, class... Args>
    void check(const Rmi<Interface, Id, void(Args...)>& rmi, uint16_t id, std::string_view forms) {
        using Declaration = Rmi<Interface, Id, void(Args...)>;
        test::divert(stubFor(id).table, typename RmiHandler<const Declaration>::Slot(),
                     [](Tolva::IRmiStub&, HostId, const Tolva::RmiContext&, const Args&... values) {
                         writeRmi(*echo, Declaration(), values...);
                         return true;
                     });
        expectEcho(rmi.name, id, forms);
    }
};

TEST_F(EveryStub, HandsItsHandlerTheArguments) {
    check(GSCL::Logon_GSCL, 1401, "4 logonInfo 2 4 2 4 4 t");
    check(GSCL::LogOut_OK, 1402, "");
    check(GSCL::Add_Items, 1403, "[itemInfo]");
    check(GSCL::Add_Gifts, 1404, "[giftInfo]");
    check(GSCL::Channel_UserList_Notify, 1405, "[channelUser]");
    check(GSCL::Create_Avatar, 1406, "2 2");
    check(GSCL::Room_Del_User, 1407, "4 4 4");
    check(GSCL::Channel_List, 1408, "[channelInfo]");
    check(GSCL::Channel_UserList_Answer, 1409, "4 [channelUser] 2 1");
    check(GSCL::Enter_Lobby, 1410, "2");
    check(GSCL::Enter_Channel, 1411, "1 2");
    check(GSCL::Leave_Channel, 1412, "2");
    check(GSCL::Change_Channel, 1413, "1 2");
    check(GSCL::Create_Room, 1414, "roomInfo 2 2");
    check(GSCL::Enter_Room, 1415, "[roomMember] [avatarInfo] 4 roomInfo 2");
    check(GSCL::Room_Add_User_Avatar, 1416, "avatarInfo roomMember");
    check(GSCL::Leave_Room, 1417, "2");
    check(GSCL::Change_Map, 1418, "1");
    check(GSCL::Change_Type, 1419, "1 [roomMember]");
    check(GSCL::Kicked_Room, 1420, "2");
    check(GSCL::Change_Team, 1421, "4 1");
    check(GSCL::CloseSlot_Room, 1422, "4");
    check(GSCL::OpenSlot_Room, 1423, "4");
    check(GSCL::Change_Lap, 1424, "1");
    check(GSCL::Change_Attribute, 1425, "1");
    check(GSCL::Change_RandomMap, 1426, "1");
    check(GSCL::Mission_Answer, 1427, "1");
    check(GSCL::Start_Game_Answer, 1428, "2");
    check(GSCL::Start_Game, 1429, "startGameInfo 2 2 2");
    check(GSCL::Start_Game_Notify, 1430, "1");
    check(GSCL::Ready_Game, 1431, "4 4 1");
    check(GSCL::Ready_Game_Notify, 1432, "4 1");
    check(GSCL::New_RoomMaster, 1433, "4");
    check(GSCL::Select_Character, 1434, "4 t t 2");
    check(GSCL::Insert_Item, 1435, "itemInfo 2");
    check(GSCL::Delete_Item_Answer, 1436, "4 2");
    check(GSCL::Gift_Item, 1437, "giftInfo t 4 2");
    check(GSCL::Answer_Gift, 1438, "itemInfo 4 2 2");
    check(GSCL::Room_UpDataAvatar, 1439, "avatarInfo 4");
    check(GSCL::Room_Change_Comment, 1440, "t 4");
    check(GSCL::EnableRoom, 1441, "1");
    check(GSCL::Room_Member_Answer, 1442, "2 2 4 [roomMember] [roomSlotUser]");
    check(GSCL::Channel_RoomNumber_Answer, 1443, "4 2");
    check(GSCL::Lobby_Add_Rooms, 1444, "[roomInfo] 4");
    check(GSCL::Lobby_Chat, 1445, "4 t");
    check(GSCL::Room_Chat, 1446, "4 t");
    check(GSCL::Cry, 1447, "t");
    check(GSCL::RankingAnswer, 1448, "[rankEntry]");
    check(GSCL::RankInfo_Answer, 1449, "[rankInfo] [rankInfo] 4 4 4");
    check(GSCL::Forced_Close, 1452, "2");
    check(GSCL::Add_Avatars, 1453, "[avatarInfo]");
    check(GSCL::Enter_Nation, 1454, "1 2");
    check(GSCL::Change_Nation, 1455, "1 2");
    check(GSCL::Updata_Ranking, 1456, "[rankEntry]");
    check(GSCL::Room_Index_Request, 1458, "2");
    check(GSCL::RankingAnswer_Notice, 1459, "[rankEntry]");
    check(GSCL::User_New_Infor_Answer, 1460, "4");
    check(GSCL::GS2CL_Test, 1461, "[1]");
    check(SSCL::User_Logon_SSCL, 2301, "1 t 2 2");
    check(SSCL::Change_Nation, 2302, "1 t 2 2");
    check(SSCL::Forced_Close, 2303, "2");
    check(MSCL::Logon_MSCL, 2701, "1 4 1 2 4 2");
    check(MSCL::Forced_Close, 2702, "2");
    check(MSCL::Load_Agree_User, 2703, "[friendInfo]");
    check(MSCL::Change_Relation, 2704, "4 t 4 4");
    check(MSCL::Change_Position, 2705, "4 4 2 1 1");
    check(MSCL::Change_State, 2706, "4 4 2");
    check(MSCL::Insert_Friend, 2707, "4 4 friendInfo 2");
    check(MSCL::Agree_Friend, 2708, "4 t");
    check(MSCL::Agree_Friend_Result, 2709, "4 t friendInfo flag 2");
    check(MSCL::Agree_Friend_AnswerResult, 2710, "friendInfo flag 2");
    check(MSCL::Updata_Friend_Point, 2711, "4 4 4");
    check(MSCL::Update_Friend_Info, 2712, "friendInfo 1");
    check(MSCL::Delete_Friend_UserID, 2713, "t 2");
    check(MSCL::Add_Friend_Info, 2714, "[friendInfo] 2");
    check(MSCL::Whisper_UserIndex, 2715, "t t 1");
    check(MSCL::Whisper_Answer, 2716, "t 2");
    check(MSCL::Invitation, 2717, "t 4 t");
    check(MSCL::Invitation_Answer, 2718, "t 1");
    check(MSCL::User_Logon, 2719, "t t");
    check(MSCL::Send_Message, 2720, "messageInfo 2");
    check(MSCL::Delete_Message, 2721, "4 2");
    check(MSCL::Create_Clan, 2722, "clanInfo clanMemberInfo 4 clanBoardInfo 2");
    check(MSCL::Join_Clan, 2723, "t 1 flag messageInfo 4 2");
    check(MSCL::Join_Clan_Request, 2724, "clanJoinUser");
    check(MSCL::Join_Clan_Answer, 2725, "4 flag messageInfo 4 t 2");
    check(MSCL::Delete_JoinUser, 2726, "4");
    check(MSCL::Secede_Clan, 2727, "2");
    check(MSCL::Secede_Clan_Member, 2728, "t clanInfo");
    check(MSCL::Dissolve_Clan, 2729, "2");
    check(MSCL::Clan_Mandate, 2730, "2");
    check(MSCL::Clan_Mandate_Select, 2731, "4");
    check(MSCL::Clan_Mandate_Answer, 2732, "4 4 t flag 2");
    check(MSCL::JoinUser_Clan, 2733, "[clanJoinUser] 2");
    check(MSCL::Clan_JoinUser_List_Answer, 2734, "[clanJoinUser] 2");
    check(MSCL::Message_Info, 2735, "[messageInfo] 2");
    check(MSCL::Add_ClanMember, 2736, "4");
    check(MSCL::Add_ClanMembers, 2737, "clanInfo [clanMemberInfo]");
    check(MSCL::ClanMembers_Info, 2738, "[clanMemberInfo] 4 2");
    check(MSCL::Add_New_ClanMember, 2739, "clanMemberInfo");
    check(MSCL::Logout_ClanMember, 2740, "4");
    check(MSCL::Clan_List_Request, 2741, "[clanListEntry] 2");
    check(MSCL::Find_Clan_Request, 2742, "clanInfo");
    check(MSCL::Clan_Chatting, 2743, "t");
    check(MSCL::Check_Clan_Name, 2744, "t 2");
    check(MSCL::Board_Clan, 2745, "clanBoardInfo [clanBoardInfo]");
    check(MSCL::Clan_NoticeBoard_Info, 2746, "clanBoardInfo clanInfo");
    check(MSCL::Clan_Board_Info, 2747, "[clanBoardInfo] clanBoardInfo");
    check(MSCL::Clan_Board_Info_40, 2748, "[clanBoardInfo] 2");
    check(MSCL::Notice_Clan_Board, 2749, "t");
    check(MSCL::Clan_Board, 2750, "clanBoardInfo");
    check(MSCL::UpDate_Clan_Info, 2751, "clanInfo");
    check(MSCL::UpData_Clan_MemberScore, 2752, "clanInfo clanMemberInfo");
    check(MSCL::UpDate_Clan_ReSetPoint, 2753, "2 2 1");
    check(MSCL::Clan2Member_Message, 2754, "messageInfo 2");
    check(MSCL::Clan2User_Invitation, 2755, "2");
    check(MSCL::Clan2User_Invitation_Request, 2756, "clanInvitation");
    check(MSCL::Clan2User_Invitation_Request_vector, 2757, "[clanInvitation]");
    check(MSCL::Clan2User_Invitation_Answer_Answer, 2758, "[clanInvitation]");
    check(MSCL::RankInfo_Answer, 2759, "[rankInfo] [rankInfo] 4 4");
    check(MSCL::Check_Clan_Emblem, 2760, "4 4 2");
    check(MSCL::Delete_Clan_Board, 2761, "4 2");
    check(MSCL::Buy_Clan_Item_Answer, 2762, "4 2 2 2");
    check(MSCL::Find_User_Clan_Answer, 2763, "[roomSlotUser]");
    check(CLPE::UDP_Chat, 2901, "t 4");
    check(CLPE::UDP_RoomSignal, 2902, "roomSignal");
    check(CLPE::UDP_RacingSignal, 2903, "racingSignal");
    check(CLPE::UDP_ItemAttack, 2904, "4 4 4 4 4 4 4 4 4");
    check(CLPE::UDP_CrashReport, 2905, "4 4 4");
    check(CLPE2::UDP_ClanChat, 3401, "t 4 1");
}

struct StubSenders : EveryStub {
    static inline HostId heardFrom = noHost;

    template <class Interface, uint16_t Id, class... Args>
    static Bytes withEmptyArguments(const Rmi<Interface, Id, void(Args...)>& rmi) {
        Tolva::CMessage message{ByteSpan()};
        writeRmi(message, rmi, Args{}...);
        return Bytes(message.bytes().begin(), message.bytes().end());
    }

    /// Offers the RMI, with zero and empty arguments, as sent by `sender`; the handler notes who it heard.
    template <const auto& rmi>
    bool offer(HostId sender) {
        using Handler = HandlerOf<rmi>;
        test::divert(stubFor(rmi.id).table, typename Handler::Slot(),
                     [](Tolva::IRmiStub&, HostId from, const Tolva::RmiContext&, const auto&...) {
                         heardFrom = from;
                         return true;
                     });
        heardFrom = noHost;
        const Bytes whole = withEmptyArguments(rmi);
        Tolva::CReceivedMessage received{.message = Tolva::CMessage(whole), .sender = sender};
        const bool taken = processReceivedMessage(stubFor(rmi.id), received, 0);
        EXPECT_EQ(received.message.readBit, taken ? int32_t(whole.size() * 8) : 0) << rmi.name;
        EXPECT_EQ(heardFrom, taken ? sender : noHost) << rmi.name;
        return taken;
    }
};

TEST_F(StubSenders, ServerStubsHearOnlyTheServerAndPeerStubsHearAnyone) {
    constexpr HostId peer = 5;
    EXPECT_TRUE(offer<GSCL::Forced_Close>(serverHost));
    EXPECT_FALSE(offer<GSCL::Forced_Close>(peer));
    EXPECT_TRUE(offer<SSCL::Forced_Close>(serverHost));
    EXPECT_FALSE(offer<SSCL::Forced_Close>(peer));
    EXPECT_TRUE(offer<MSCL::Forced_Close>(serverHost));
    EXPECT_FALSE(offer<MSCL::Forced_Close>(peer));
    EXPECT_TRUE(offer<CLPE::UDP_Chat>(peer));
    EXPECT_TRUE(offer<CLPE::UDP_Chat>(serverHost));
    EXPECT_TRUE(offer<CLPE2::UDP_ClanChat>(peer));
    EXPECT_TRUE(offer<CLPE2::UDP_ClanChat>(serverHost));
}

TEST_F(StubSenders, AnIdOfAnotherStubOrNoneLeavesTheMessageForTheNext) {
    const struct {
        const char* bytes;
        int32_t startBit;
        int32_t endBit;
    } cases[] = {
        {"", 0, 0},         {"ac", 0, 0}, {"550b", 0, 0},  // A peer's RMI.
        {"aa05", 0, 0},                                    // A gap in the ids.
        {"ff ac05", 13, 8},                                // Back to the whole byte it started in.
    };
    for (Tolva::IRmiStub* stub :
         {static_cast<Tolva::IRmiStub*>(&all.game.stub), static_cast<Tolva::IRmiStub*>(&all.session.stub),
          static_cast<Tolva::IRmiStub*>(&all.messenger.stub)})
        for (const auto& each : cases) {
            Tolva::CReceivedMessage received{.message = Tolva::CMessage(hex(each.bytes)),
                                             .sender = serverHost};
            received.message.readBit = each.startBit;
            EXPECT_FALSE(processReceivedMessage(*stub, received, 0)) << each.bytes;
            EXPECT_EQ(received.message.readBit, each.endBit) << each.bytes;
        }
}

}  // namespace
}  // namespace vantorel
