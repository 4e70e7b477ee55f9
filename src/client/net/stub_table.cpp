/*
 * Lists the RMIs that arrive at five stubs of the client and builds, at compile time, a function
 * for each that takes its message apart and calls the handler. A declaration's argument types
 * become a list of descriptors. `receive` checks the message with the typed readers, rewinds it,
 * lets the client's own readers fill one slot per argument, calls the handler through the stub's
 * virtual slot and then clears the slots. The StubClass objects at the end join each table to its
 * stub's addresses, first id and offset, and to an index that can change at run time.
 */
#include "client/net/stub_table.h"

#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi/session_server.h"
#include "client/net/rmi_codec.h"
#include "client/net/rmi_handler.h"
#include "client/state/game_client.h"

#include <array>
#include <cstring>
#include <span>

namespace vantorel::net {
namespace {

// CGameClient and CMessengerClient hold two stubs each, one for their server and one for other
// players. RmiHandler gets from a stub to its object by subtracting the interface's offset, so a
// wrong number would give the handler a shifted object.
CLIENT_OFFSET(CGameClient, stub, GSCL::Interface::stubOffset);
CLIENT_OFFSET(CGameClient, peerStub, CLPE::Interface::stubOffset);
CLIENT_OFFSET(CSessionClient, stub, SSCL::Interface::stubOffset);
CLIENT_OFFSET(CMessengerClient, stub, MSCL::Interface::stubOffset);
CLIENT_OFFSET(CMessengerClient, clanChatStub, CLPE2::Interface::stubOffset);

// The first bytes of a client handler in hex, as `incoming` takes them. This text is its default,
// so a row that gives none claims that its handler starts this way.
constexpr const char* framed = "55 8bec 6aff";
// For the rows whose handler starts this way; a handler that fits neither text has its own spelled
// out in its row.
constexpr const char* plain = "55 8bec 51 894dfc";

/// How the client's stub reads one parameter into its slot.
struct param {
    // The two meanings need no flag to tell them apart, because the size of a number is far below
    // 0x100 and the client's code far above it: a uint32_t gives 4, an itemInfo 0x55e000.
    Address reader;  ///< Below 0x100: a raw read of that many bytes; else the client's reader.
    uint8_t memberReader;
    uint8_t emptyStringStart;  ///< The slot begins as the shared empty text.
    uint16_t unused;
    Address constructor;  ///< Of the slot's object, or 0.
    Address destructor;
    uint32_t position;  ///< Among the handler's parameters.
};
// Four bytes of reader, two single bytes, two unused ones and three fields of four bytes make 20,
// so the compiler adds no padding of its own.
static_assert(sizeof(param) == 20);

/// The reader, constructor and destructor of an argument that is an object of the client.
struct objectKind {
    Address reader, constructor, destructor;
};

// All zero for a type that has no row below, which is how paramOf notices that one is lacking.
template <class T>
constexpr objectKind objectKindOf = {};
// clang-format off
template <> constexpr objectKind objectKindOf<logonInfo> = {0x55dcf0, 0x6778c0, 0x677620};
template <> constexpr objectKind objectKindOf<itemInfo> = {0x55e000, 0x678190, 0x678120};
template <> constexpr objectKind objectKindOf<avatarInfo> = {0x55e370, 0x6775e0, 0x677520};
template <> constexpr objectKind objectKindOf<roomInfo> = {0x55e800, 0x677130, 0x6770d0};
template <> constexpr objectKind objectKindOf<roomMember> = {0x55ecc0, 0x678700, 0x6786a0};
template <> constexpr objectKind objectKindOf<startGameInfo> = {0x55efc0, 0x6791e0, 0x679180};
template <> constexpr objectKind objectKindOf<giftInfo> = {0x55f180, 0x678390, 0x678310};
template <> constexpr objectKind objectKindOf<roomSignal> = {0x560da0, 0x678a80, 0x678930};
template <> constexpr objectKind objectKindOf<racingSignal> = {0x561220, 0x678cd0, 0x678d00};
template <> constexpr objectKind objectKindOf<clanInfo> = {0x570060, 0x679de0, 0x679d60};
template <> constexpr objectKind objectKindOf<messageInfo> = {0x570580, 0x67aca0, 0x67ac40};
template <> constexpr objectKind objectKindOf<clanMemberInfo> = {0x570750, 0x67a8c0, 0x67a860};
template <> constexpr objectKind objectKindOf<clanBoardInfo> = {0x570be0, 0x67a320, 0x67a2c0};
template <> constexpr objectKind objectKindOf<clanJoinUser> = {0x570d80, 0x67af50, 0x67aef0};
template <> constexpr objectKind objectKindOf<clanInvitation> = {0x570ed0, 0x67b450, 0x67b3f0};
template <> constexpr objectKind objectKindOf<friendInfo> = {0x571040, 0x67a5a0, 0x67a540};
// A vector has functions of its own, which do not follow from its element's row. Elements such as
// channelUser and rankInfo have only a vector row, so an RMI that takes a single one does not
// compile until a row is added for it.
template <> constexpr objectKind objectKindOf<ClientVector<clanMemberInfo>> = {0x5872b0, 0x586a70, 0x548c30};
template <> constexpr objectKind objectKindOf<ClientVector<itemInfo>> = {0x5873b0, 0x586ab0, 0x51e1c0};
template <> constexpr objectKind objectKindOf<ClientVector<giftInfo>> = {0x587890, 0x586ad0, 0x51e320};
template <> constexpr objectKind objectKindOf<ClientVector<channelUser>> = {0x587a30, 0x586af0, 0x51dae0};
template <> constexpr objectKind objectKindOf<ClientVector<channelInfo>> = {0x587cf0, 0x586b10, 0x51d980};
template <> constexpr objectKind objectKindOf<ClientVector<roomMember>> = {0x588030, 0x586b30, 0x51dda0};
template <> constexpr objectKind objectKindOf<ClientVector<avatarInfo>> = {0x588130, 0x586a90, 0x50c130};
template <> constexpr objectKind objectKindOf<ClientVector<roomSlotUser>> = {0x588370, 0x586b50, 0x51df00};
template <> constexpr objectKind objectKindOf<ClientVector<roomInfo>> = {0x588620, 0x586b70, 0x51dc40};
template <> constexpr objectKind objectKindOf<ClientVector<rankEntry>> = {0x5887c0, 0x586b90, 0x51e480};
template <> constexpr objectKind objectKindOf<ClientVector<rankInfo>> = {0x588ad0, 0x586bb0, 0x51e060};
template <> constexpr objectKind objectKindOf<ClientVector<friendInfo>> = {0x588ed0, 0x586bf0, 0x548d90};
template <> constexpr objectKind objectKindOf<ClientVector<clanJoinUser>> = {0x589070, 0x586c10, 0x548ef0};
template <> constexpr objectKind objectKindOf<ClientVector<messageInfo>> = {0x589210, 0x586c30, 0x549050};
template <> constexpr objectKind objectKindOf<ClientVector<clanListEntry>> = {0x589450, 0x586c50, 0x5491b0};
template <> constexpr objectKind objectKindOf<ClientVector<clanBoardInfo>> = {0x589740, 0x586c70, 0x537c70};
template <> constexpr objectKind objectKindOf<ClientVector<clanInvitation>> = {0x5898e0, 0x586c90, 0x549450};
template <> constexpr objectKind objectKindOf<ClientVector<uint8_t>> = {0x588d80, 0x586bd0, 0x51e5e0};
// clang-format on

/// The message string reader, a member of the message, into a slot that starts as the shared empty text.
constexpr Address stringReader = 0x5fa900;
// Runs on a cstring slot whether or not its text could be read, so the slot must hold a text's
// address from the start.
constexpr Address stringRelease = 0x416930;

/// The message's host id reader, a member of the message.
constexpr Address hostReader = 0x5f9ad0;

// Chooses the descriptor from the type alone. A uint16_t at position 2 becomes reader 2, position
// 2 and zeros elsewhere: two raw bytes, with nothing to construct or release. A host id needs no
// clean-up either, a cstring needs only its release, and the remaining types take all three
// functions of their objectKindOf row.
template <class T>
constexpr param paramOf(uint32_t position) {
    if constexpr (std::is_arithmetic_v<T>)
        return {.reader = sizeof(T), .position = position};
    else if constexpr (std::is_same_v<T, RmiHost>)
        return {.reader = hostReader, .memberReader = 1, .position = position};
    else if constexpr (std::is_same_v<T, cstring>)
        return {.reader = stringReader,
                .memberReader = 1,
                .emptyStringStart = 1,
                .destructor = stringRelease,
                .position = position};
    else {
        constexpr objectKind kind = objectKindOf<T>;
        // Without this check, reader 0 would pass for a raw read of no bytes, and the handler
        // would get a zeroed slot in place of an object.
        static_assert(kind.reader != 0, "an argument of the client needs its reader");
        return {.reader = kind.reader,
                .constructor = kind.constructor,
                .destructor = kind.destructor,
                .position = position};
    }
}

// Pairs each type with its place: void(uint8_t, cstring, uint16_t) gives descriptors for the
// positions 0, 1 and 2. An RMI without arguments gives an empty array.
template <class... Args, size_t... Positions>
constexpr std::array<param, sizeof...(Args)> paramsOf(std::index_sequence<Positions...>) {
    return {paramOf<Args>(Positions)...};
}

template <class Declaration>
struct Params;
// Matches a const Rmi, because the declarations are constexpr objects and decltype keeps their
// const. `receive` therefore strips only the reference before it asks for the list.
template <class Interface, uint16_t Id, class... Args>
struct Params<const Rmi<Interface, Id, void(Args...)>> {
    // Static, so that the spans given to parseOnly and destroySlots point at storage that lasts.
    static constexpr std::array<param, sizeof...(Args)> list =
        paramsOf<Args...>(std::index_sequence_for<Args...>{});
};

// Each argument gets the same room, whatever its type. The client's constructors and readers are
// told only the slot's address, not its size, so an object of the client has to fit in 256 bytes,
// and a declaration may have at most maxRmiArguments arguments.
constexpr size_t slotSize = 256;
using Slots = std::array<std::array<uint8_t, slotSize>, maxRmiArguments>;

// Holds the address of the empty text; parseOnly copies that address, not the text itself, into a
// slot.
constexpr Global<Address> sharedEmptyText{0x9e5f94};
constexpr ClientFunction<0x5f8f00, bool(Tolva::CMessage&, void*, int32_t)> readBytes;

/// The function at a client address that a descriptor names.
template <class Signature>
Signature* clientAt(Address address) {
    // Signature has to be that of the function at the address, since the compiler has nothing to
    // check it against.
    return reinterpret_cast<Signature*>(codeAddress(address));
}

/// Reads the arguments that follow the id into the slots, each as its descriptor says, without running
/// anything. What a reader cannot read leaves its slot as it was made.
void parseOnly(std::span<const param> params, Tolva::CMessage& message, Slots& slots) {
    // The order of the declaration matters, because each reader starts in the message where the
    // one before it stopped.
    for (size_t at = 0; at < params.size(); ++at) {
        const param& each = params[at];
        uint8_t* const slot = slots[at].data();
        // The slot gets the shared address before the reader runs. destroySlots releases it in
        // either case, so it has to hold a text even when nothing could be read.
        if (each.emptyStringStart) {
            stringManagerHandle();
            const Address empty = *sharedEmptyText;
            std::memcpy(slot, &empty, sizeof empty);
        }
        // The object must exist before its reader fills it, and destroySlots will destroy it even
        // if the reader found nothing.
        if (each.constructor)
            clientAt<void*(void*)>(each.constructor)(slot);
        if (each.reader < 0x100) {
            // A raw value is read into a buffer of its own and copied only after a successful
            // read, so a failed one leaves the slot as it was and not with half a number.
            std::array<uint8_t, slotSize> read;
            if (readBytes(message, read.data(), static_cast<int32_t>(each.reader)))
                std::memcpy(slot, read.data(), each.reader);
        } else {
            clientAt<Tolva::CMessage&(Tolva::CMessage&, void*)>(each.reader)(message, slot);
        }
    }
}

/// Lets go of the arguments from the last to the first, as the client's stubs do.
void destroySlots(std::span<const param> params, Slots& slots) {
    // The test comes before the unsigned counter is lowered: three parameters are visited as 2, 1,
    // 0, and an empty list ends at once. Numbers and host ids have destructor 0 and are passed
    // over.
    for (size_t at = params.size(); at-- > 0;)
        if (params[at].destructor)
            clientAt<void(void*)>(params[at].destructor)(slots[at].data());
}

/// The argument in a slot. A byte read as a flag is made 0 or 1, the only values that a flag may hold.
template <class T>
const T& argumentIn(std::array<uint8_t, slotSize>& slot) {
    // A byte of 5 becomes 1. It is rewritten in the slot before the cast below, because reading
    // another value through a bool is undefined in C++.
    if constexpr (std::is_same_v<T, bool>)
        slot[0] = slot[0] != 0;
    // The handler gets a reference into the slot, not a copy, so the slots must outlive its call.
    return *reinterpret_cast<const T*>(slot.data());
}

// The unnamed Rmi parameter carries no data: it lets the compiler deduce Args, while the index
// sequence numbers the slots. With two arguments the handler receives slots[0] and slots[1], each
// seen as its declared type.
template <const auto& rmi, class Interface, uint16_t Id, class... Args, size_t... Positions>
bool handle(Invocation& call, Slots& slots, const Rmi<Interface, Id, void(Args...)>&,
            std::index_sequence<Positions...>) {
    // Calls through the stub's virtual slot and not the address in the table's row, so a function
    // that handlerRow has put into the slot is the one that runs.
    return typename HandlerOf<rmi>::Slot()(call.stub, call.context.sender, call.context,
                                           argumentIn<Args>(slots[Positions])...);
}

// Instantiated once for each RMI in the tables below. False means that the message was dropped. A
// whole message gives true whatever the handler answers, because that answer goes only to
// afterHandler.
template <const auto& rmi>
bool receive(Invocation& call) {
    // The client's readers do not tell whether the message held an argument: the typed readers, run first,
    // do. A message cut short before its last argument, or with an array count that the rest cannot hold,
    // is dropped: its handler would take the missing values for the server's answer.
    const int32_t start = call.message.readBit;
    const bool whole = readArguments(call.message, rmi).has_value();
    // The check has moved the read position past the arguments. Without this step back, parseOnly
    // would begin behind the last one and the handler would see starting values instead of the
    // message's.
    call.message.readBit = start;
    // Leaving here needs no clean-up: no slot has been made yet, and beforeHandler has not run, so
    // afterHandler is not owed either.
    if (!whole)
        return false;

    constexpr auto& params = Params<std::remove_reference_t<decltype(rmi)>>::list;
    // Zeroed, so that a number that could not be read is 0 and not whatever the stack held.
    Slots slots{};
    parseOnly(params, call.message, slots);
    // Runs when the arguments are complete but the handler has not started. The handler's answer
    // then goes to afterHandler while the slots are still alive.
    call.beforeHandler();
    call.afterHandler(handle<rmi>(
        call, slots, rmi, std::make_index_sequence<std::remove_cvref_t<decltype(rmi)>::parameterCount>{}));
    // Must come after the handler, which worked on the slots themselves: any earlier, its texts
    // and vectors would already be released.
    destroySlots(params, slots);
    return true;
}

// Only the handler's address and, where it is not `framed`, the start of its code are given by
// hand. Index, name and argument count come from the declaration and so cannot drift from it.
// Naming receive<rmi> builds that function, so a row with an argument type that has no reader
// fails to compile.
template <const auto& rmi>
constexpr IncomingRmi incoming(Address handler, const char* prologue = framed) {
    return {rmi.index, rmi.name, std::remove_cvref_t<decltype(rmi)>::parameterCount,
            handler,   prologue, receive<rmi>};
}

// RmiNames::describe places a name's pointer by its index, but lays the texts one after another in
// the order of the rows it is given. Moving a row would therefore shift the texts that follow it.
constexpr IncomingRmi gameRmis[] = {
    incoming<GSCL::Logon_GSCL>(0x511860),
    incoming<GSCL::LogOut_OK>(0x512150, plain),
    incoming<GSCL::Add_Items>(0x518150),
    incoming<GSCL::Add_Gifts>(0x518660),
    incoming<GSCL::Channel_UserList_Notify>(0x512fa0),
    incoming<GSCL::Create_Avatar>(0x511130, plain),
    incoming<GSCL::Room_Del_User>(0x519350, "55 8bec 81ecb0000000"),
    incoming<GSCL::Channel_List>(0x512800),
    incoming<GSCL::Channel_UserList_Answer>(0x512ad0),
    incoming<GSCL::Enter_Lobby>(0x5121e0, "55 8bec 83ec0c"),
    incoming<GSCL::Enter_Channel>(0x5122f0, "55 8bec 83ec0c"),
    incoming<GSCL::Leave_Channel>(0x512470, plain),
    incoming<GSCL::Change_Channel>(0x512520),
    incoming<GSCL::Create_Room>(0x5151b0),
    incoming<GSCL::Enter_Room>(0x515ac0),
    incoming<GSCL::Room_Add_User_Avatar>(0x518a80),
    incoming<GSCL::Leave_Room>(0x5171a0, "55 8bec 83ec38"),
    incoming<GSCL::Change_Map>(0x5150b0, "55 8bec 83ec08"),
    incoming<GSCL::Change_Type>(0x517590, "55 8bec 83ec68"),
    incoming<GSCL::Kicked_Room>(0x5176f0, "55 8bec 83ec40"),
    incoming<GSCL::Change_Team>(0x517b50, plain),
    incoming<GSCL::CloseSlot_Room>(0x517b10, plain),
    incoming<GSCL::OpenSlot_Room>(0x517b30, plain),
    incoming<GSCL::Change_Lap>(0x517bb0, plain),
    incoming<GSCL::Change_Attribute>(0x517bf0, plain),
    incoming<GSCL::Change_RandomMap>(0x517c20, plain),
    incoming<GSCL::Mission_Answer>(0x517c40, "55 8bec 83ec0c"),
    incoming<GSCL::Start_Game_Answer>(0x511290, plain),
    incoming<GSCL::Start_Game>(0x517d20),
    incoming<GSCL::Start_Game_Notify>(0x5112b0, plain),
    incoming<GSCL::Ready_Game>(0x517e50, plain),
    incoming<GSCL::Ready_Game_Notify>(0x5112d0, plain),
    incoming<GSCL::New_RoomMaster>(0x51c780, "55 8bec 83ec08"),
    incoming<GSCL::Select_Character>(0x5196c0),
    incoming<GSCL::Insert_Item>(0x5198b0),
    incoming<GSCL::Delete_Item_Answer>(0x51a4f0, "55 8bec 81ecd8000000"),
    incoming<GSCL::Gift_Item>(0x51acf0),
    incoming<GSCL::Answer_Gift>(0x51b4a0),
    incoming<GSCL::Room_UpDataAvatar>(0x51c7f0, "55 8bec 81ec84000000"),
    incoming<GSCL::Room_Change_Comment>(0x51c950, "55 8bec 81eca4000000"),
    incoming<GSCL::EnableRoom>(0x511360, plain),
    incoming<GSCL::Room_Member_Answer>(0x5143e0),
    incoming<GSCL::Channel_RoomNumber_Answer>(0x5127c0, plain),
    incoming<GSCL::Lobby_Add_Rooms>(0x513ec0),
    incoming<GSCL::Lobby_Chat>(0x514a70, "55 8bec 81ec18010000"),
    incoming<GSCL::Room_Chat>(0x5150f0, "55 8bec 81ec9c010000"),
    incoming<GSCL::Cry>(0x514b40, "55 8bec 81ec98010000"),
    incoming<GSCL::RankingAnswer>(0x51bb30),
    incoming<GSCL::RankInfo_Answer>(0x514c10),
    incoming<GSCL::Forced_Close>(0x512170, "55 8bec 83ec14"),
    incoming<GSCL::Add_Avatars>(0x517eb0, "55 8bec 81eca4000000"),
    incoming<GSCL::Enter_Nation>(0x512280, plain),
    incoming<GSCL::Change_Nation>(0x511440, plain),
    incoming<GSCL::Updata_Ranking>(0x51bf80),
    incoming<GSCL::Room_Index_Request>(0x51cab0, plain),
    incoming<GSCL::RankingAnswer_Notice>(0x51c380),
    incoming<GSCL::User_New_Infor_Answer>(0x51cb00, "55 8bec 83ec08"),
    incoming<GSCL::GS2CL_Test>(0x51cb30, plain),
};

// Some names, such as Forced_Close and RankInfo_Answer, exist for the game server too. The
// namespace tells them apart, and each has its own client function: Forced_Close is 0x5419f0 here
// and 0x512170 in gameRmis.
constexpr IncomingRmi messengerRmis[] = {
    incoming<MSCL::Logon_MSCL>(0x541890, "55 8bec 81ec8c000000"),
    incoming<MSCL::Forced_Close>(0x5419f0, plain),
    incoming<MSCL::Load_Agree_User>(0x541a20),
    incoming<MSCL::Change_Relation>(0x541bf0, "55 8bec 81ec1c010000"),
    incoming<MSCL::Change_Position>(0x542d00, "55 8bec 83ec14"),
    incoming<MSCL::Change_State>(0x542df0),
    incoming<MSCL::Insert_Friend>(0x5422d0),
    incoming<MSCL::Agree_Friend>(0x541d50, "55 8bec 81ecb8000000"),
    incoming<MSCL::Agree_Friend_Result>(0x541e20),
    incoming<MSCL::Agree_Friend_AnswerResult>(0x541fb0),
    incoming<MSCL::Updata_Friend_Point>(0x5421b0, "55 8bec 83ec0c"),
    incoming<MSCL::Update_Friend_Info>(0x542200),
    incoming<MSCL::Delete_Friend_UserID>(0x5425c0),
    incoming<MSCL::Add_Friend_Info>(0x542790),
    incoming<MSCL::Whisper_UserIndex>(0x543040),
    incoming<MSCL::Whisper_Answer>(0x5433d0, "55 8bec 81ec18010000"),
    incoming<MSCL::Invitation>(0x5434b0),
    incoming<MSCL::Invitation_Answer>(0x543710),
    incoming<MSCL::User_Logon>(0x541400, plain),
    incoming<MSCL::Send_Message>(0x5438c0),
    incoming<MSCL::Delete_Message>(0x543b80, plain),
    incoming<MSCL::Create_Clan>(0x543bc0),
    incoming<MSCL::Join_Clan>(0x544110),
    incoming<MSCL::Join_Clan_Request>(0x544690),
    incoming<MSCL::Join_Clan_Answer>(0x5447f0),
    incoming<MSCL::Delete_JoinUser>(0x544ca0, plain),
    incoming<MSCL::Secede_Clan>(0x544ce0, "55 8bec 81ec10040000"),
    incoming<MSCL::Secede_Clan_Member>(0x544f10, "55 8bec 83ec40"),
    incoming<MSCL::Dissolve_Clan>(0x544fa0),
    incoming<MSCL::Clan_Mandate>(0x5452c0, "55 8bec 83ec08"),
    incoming<MSCL::Clan_Mandate_Select>(0x545300, plain),
    incoming<MSCL::Clan_Mandate_Answer>(0x545330),
    incoming<MSCL::JoinUser_Clan>(0x545550),
    incoming<MSCL::Clan_JoinUser_List_Answer>(0x545790),
    incoming<MSCL::Message_Info>(0x5459e0),
    incoming<MSCL::Add_ClanMember>(0x545c50, "55 8bec 83ec0c"),
    incoming<MSCL::Add_ClanMembers>(0x545cc0),
    incoming<MSCL::ClanMembers_Info>(0x5461c0),
    incoming<MSCL::Add_New_ClanMember>(0x5465b0),
    incoming<MSCL::Logout_ClanMember>(0x546bf0, "55 8bec 83ec08"),
    incoming<MSCL::Clan_List_Request>(0x546c40),
    incoming<MSCL::Find_Clan_Request>(0x546e90),
    incoming<MSCL::Clan_Chatting>(0x5470d0),
    incoming<MSCL::Check_Clan_Name>(0x5471f0, plain),
    incoming<MSCL::Board_Clan>(0x547270),
    incoming<MSCL::Clan_NoticeBoard_Info>(0x547480, plain),
    incoming<MSCL::Clan_Board_Info>(0x5474b0),
    incoming<MSCL::Clan_Board_Info_40>(0x5476c0),
    incoming<MSCL::Notice_Clan_Board>(0x5478d0),
    incoming<MSCL::Clan_Board>(0x547970),
    incoming<MSCL::UpDate_Clan_Info>(0x547c60, plain),
    incoming<MSCL::UpData_Clan_MemberScore>(0x547ca0),
    incoming<MSCL::UpDate_Clan_ReSetPoint>(0x547e00, "55 8bec 83ec0c"),
    incoming<MSCL::Clan2Member_Message>(0x547f20),
    incoming<MSCL::Clan2User_Invitation>(0x5480f0, plain),
    incoming<MSCL::Clan2User_Invitation_Request>(0x548110),
    incoming<MSCL::Clan2User_Invitation_Request_vector>(0x548290),
    incoming<MSCL::Clan2User_Invitation_Answer_Answer>(0x548490, plain),
    incoming<MSCL::RankInfo_Answer>(0x5484a0),
    incoming<MSCL::Check_Clan_Emblem>(0x548940, plain),
    incoming<MSCL::Delete_Clan_Board>(0x548980, plain),
    incoming<MSCL::Buy_Clan_Item_Answer>(0x5489c0, plain),
    incoming<MSCL::Find_User_Clan_Answer>(0x5489d0),
};

// These come from other players, yet the receiver is CGameClient, as for gameRmis. Only the stub
// differs: the handlers step back CLPE's 24 bytes to reach the same object.
constexpr IncomingRmi peerRmis[] = {
    incoming<CLPE::UDP_Chat>(0x50a130, "55 8bec 81ec9c010000"),
    incoming<CLPE::UDP_RoomSignal>(0x508f40),
    incoming<CLPE::UDP_RacingSignal>(0x5095c0),
    incoming<CLPE::UDP_ItemAttack>(0x50a310, "55 8bec 81ec50010000"),
    incoming<CLPE::UDP_CrashReport>(0x50a960, "55 8bec 81ec84010000"),
};

// User_Logon_SSCL and Change_Nation take the same argument types, so their descriptors are alike:
// a raw byte, a cstring, two raw bytes, and as many as an RmiResult has.
constexpr IncomingRmi sessionRmis[] = {
    incoming<SSCL::User_Logon_SSCL>(0x59c510),
    incoming<SSCL::Change_Nation>(0x59c760, "55 8bec 83ec40"),
    incoming<SSCL::Forced_Close>(0x59c840, "55 8bec 83ec18"),
};

// A StubClass describes one stub, so the messenger client's second stub has its own table even for
// a single RMI.
constexpr IncomingRmi clanChatRmis[] = {
    incoming<CLPE2::UDP_ClanChat>(0x5334d0),
};

// The StubClass objects are const and keep only the addresses of these maps, whose contents can
// still change. The maps are constructed during start-up, so a static initialiser in another file
// must not reach them through a StubClass.
std::map<uint16_t, const IncomingRmi*> gameIndex, messengerIndex, peerIndex, sessionIndex, clanChatIndex;

}  // namespace

// Initialised at compile time. The first id and the offset come from the interface, so a change in
// its header reaches this description and the handlers alike. serverOnly is true for the three
// stubs that servers speak to and false for the two that carry messages between players.
constinit const StubClass gameStub{.group = "re_stub_game",
                                   .dispatcher = 0x550250,
                                   .firstId = GSCL::Interface::firstId,
                                   .stubOffset = GSCL::Interface::stubOffset,
                                   .serverOnly = true,
                                   .table = {0x6c15dc},
                                   .names = {0x9e5948, 0x6c3a10},
                                   .lowerBound = 0x5114b0,
                                   .upperBound = 0x5114c0,
                                   .rmis = gameRmis,
                                   .index = &gameIndex};

constinit const StubClass messengerStub{.group = "re_stub_messenger",
                                        .dispatcher = 0x561850,
                                        .firstId = MSCL::Interface::firstId,
                                        .stubOffset = MSCL::Interface::stubOffset,
                                        .serverOnly = true,
                                        .table = {0x6c287c},
                                        .names = {0x9e5a50, 0x6c40b0},
                                        .lowerBound = 0x5416d0,
                                        .upperBound = 0x5416e0,
                                        .rmis = messengerRmis,
                                        .index = &messengerIndex};

// The name pointers start at 0x9e5a3c and take four bytes each, so index 4 lies at 0x9e5a4c, right
// before the messenger's first pointer at 0x9e5a50.
constinit const StubClass peerStub{.group = "re_stub_p2p",
                                   .dispatcher = 0x55f3c0,
                                   .firstId = CLPE::Interface::firstId,
                                   .stubOffset = CLPE::Interface::stubOffset,
                                   .serverOnly = false,
                                   .table = {0x6c15a4},
                                   .names = {0x9e5a3c, 0x6c4960},
                                   .lowerBound = 0x511600,
                                   .upperBound = 0x511610,
                                   .rmis = peerRmis,
                                   .index = &peerIndex};

// Three name pointers fill the space from 0x9e5b4c up to clanChatStub's at 0x9e5b58, so a fourth
// would land on that one.
constinit const StubClass sessionStub{.group = "re_stub_session",
                                      .dispatcher = 0x571370,
                                      .firstId = SSCL::Interface::firstId,
                                      .stubOffset = SSCL::Interface::stubOffset,
                                      .serverOnly = true,
                                      .table = {0x6c5248},
                                      .names = {0x9e5b4c, 0x6c49f0},
                                      .lowerBound = 0x59cc50,
                                      .upperBound = 0x59cc60,
                                      .rmis = sessionRmis,
                                      .index = &sessionIndex};

// Shares its client object with messengerStub, but has its own offset, first id, table and index,
// so neither stub's rows can be looked up through the other.
constinit const StubClass clanChatStub{.group = "re_stub_clan_chat",
                                       .dispatcher = 0x5722f0,
                                       .firstId = CLPE2::Interface::firstId,
                                       .stubOffset = CLPE2::Interface::stubOffset,
                                       .serverOnly = false,
                                       .table = {0x6c2854},
                                       .names = {0x9e5b58, 0x6c4a50},
                                       .lowerBound = 0x5417e0,
                                       .upperBound = 0x5417f0,
                                       .rmis = clanChatRmis,
                                       .index = &clanChatIndex};

}  // namespace vantorel::net
