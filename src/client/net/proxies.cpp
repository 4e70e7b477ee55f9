// The proxy classes: two methods for every outgoing RMI, made from its declaration.
#include "client/net/proxies.h"

#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/net/net_object.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/peers.h"
#include "client/net/rmi/session_server.h"
#include "client/net/rmi_codec.h"
#include "client/net/rmi_names.h"

namespace vantorel {
namespace {

using Tolva::IRmiProxy;
using Tolva::RmiContext;

constexpr VirtualMethod<3, net::RmiSend> sendSlot;
constexpr Address ignoreSendNotice = 0x510e40;
constexpr VirtualTable proxyBaseTable{0x6cb7a0};

/// The send contexts after `reliableContext` and `unreliableContext`, which the game does not use.
constexpr uint32_t spareContexts = 5;

struct OutgoingRmi {
    uint32_t index;
    const char* name;
    Row toMany;
    Row toOne;
};

struct ProxyClass {
    VirtualTable table;
    RmiNames names;
    Address lowerBound;
    Address upperBound;
    Address deletingDestructor;
    std::vector<OutgoingRmi> rmis;
};

template <class Interface>
const ProxyClass& proxyClass();

/// The lock record of the host that the proxy is attached to.
Tolva::CriticalSection& criticalSection(IRmiProxy& proxy) {
    return HostSlots<Tolva::IRmiHost>::lockRecord(*proxy.host);
}

template <const auto& rmi, class Declaration = std::remove_cvref_t<decltype(rmi)>>
struct Sender;

template <const auto& rmi, class Interface, uint16_t Id, class... Args>
struct Sender<rmi, Rmi<Interface, Id, void(Args...)>> {
    static bool sendOurs(IRmiProxy& proxy, const HostId* remotes, int32_t count, const RmiContext& context,
                         const Args&... args) {
        if (!proxy.host)
            return false;
        // The message goes and the lock opens when the send has returned, whatever it answered.
        const TolvaLock lock(criticalSection(proxy));
        Tolva::CMessage message{ByteSpan()};
        writeValue(message, Id);
        writeParams(message, rmi, args...);
        return sendSlot(proxy, remotes, count, context, message, proxyClass<Interface>().names[rmi.index],
                        Id);
    }

    static bool sendToOne(IRmiProxy& proxy, HostId remote, const RmiContext& context, const Args&... args) {
        return sendOurs(proxy, &remote, 1, context, args...);
    }
};

template <const auto& rmi>
OutgoingRmi outgoing(Address toMany, Address toOne) {
    // The group has no list of rows to leave out, so its rows go without registry names.
    const char* const prologue = "55 8bec 6aff";
    return {rmi.index, rmi.name, row(toMany, prologue, Sender<rmi>::sendOurs, nullptr),
            row(toOne, prologue, Sender<rmi>::sendToOne, nullptr)};
}

template <class Interface>
ProxyClass makeClass();

template <>
ProxyClass makeClass<CLGS::Interface>() {
    return {.table = {0x6c13a4},
            .names = {0x9e5b5c, 0x6c2c00},
            .lowerBound = 0x5114d0,
            .upperBound = 0x5114e0,
            .deletingDestructor = 0x5114f0,
            .rmis = {
                outgoing<CLGS::Logon_CLGS>(0x572b60, 0x572860),
                outgoing<CLGS::Create_Avatar>(0x572e30, 0x572ca0),
                outgoing<CLGS::Select_Avatar>(0x573640, 0x572fc0),
                outgoing<CLGS::Logout_Notify>(0x573870, 0x573770),
                outgoing<CLGS::Room_List>(0x573ab0, 0x573970),
                outgoing<CLGS::Room_Request_Room_Member>(0x573d30, 0x573bf0),
                outgoing<CLGS::Create_Room>(0x5742e0, 0x573e70),
                outgoing<CLGS::Enter_Room>(0x574520, 0x5743f0),
                outgoing<CLGS::Room_Chat>(0x574760, 0x574650),
                outgoing<CLGS::Team_Chat>(0x574980, 0x574870),
                outgoing<CLGS::Wisper_Chat>(0x574bb0, 0x574a90),
                outgoing<CLGS::Leave_Room>(0x574dd0, 0x574cd0),
                outgoing<CLGS::Change_Map>(0x574ff0, 0x574ed0),
                outgoing<CLGS::Change_Type>(0x575230, 0x575110),
                outgoing<CLGS::Kicked_Room>(0x575470, 0x575350),
                outgoing<CLGS::CloseSlot_Room>(0x5756b0, 0x575590),
                outgoing<CLGS::OpenSlot_Room>(0x5758f0, 0x5757d0),
                outgoing<CLGS::Change_Team>(0x575b30, 0x575a10),
                outgoing<CLGS::Change_Lap>(0x575d70, 0x575c50),
                outgoing<CLGS::Change_Attribute>(0x575fb0, 0x575e90),
                outgoing<CLGS::Change_RandomMap>(0x5761f0, 0x5760d0),
                outgoing<CLGS::Mission_Request>(0x576430, 0x576310),
                outgoing<CLGS::Start_Game>(0x576670, 0x576550),
                outgoing<CLGS::Ready_Game>(0x5768b0, 0x576790),
                outgoing<CLGS::Room_Save_Score>(0x576c20, 0x5769d0),
                outgoing<CLGS::GotoWaitRoom_Notify>(0x576f90, 0x576e70),
                outgoing<CLGS::Room_QuickJoin>(0x5771d0, 0x5770b0),
                outgoing<CLGS::Room_ConnectOk>(0x577410, 0x5772f0),
                outgoing<CLGS::GameReady_Notify>(0x577630, 0x577530),
                outgoing<CLGS::Select_Character_Request>(0x577850, 0x577730),
                outgoing<CLGS::Insert_Item_Request>(0x577b00, 0x577970),
                outgoing<CLGS::Delete_Item_Request>(0x577db0, 0x577c90),
                outgoing<CLGS::Gift_Item_Request>(0x578070, 0x577ed0),
                outgoing<CLGS::Answer_Gift>(0x578370, 0x578210),
                outgoing<CLGS::DuraCheck_Item_Request>(0x5785f0, 0x5784d0),
                outgoing<CLGS::Update_Avatar>(0x578820, 0x578710),
                outgoing<CLGS::Update_ASDKEY>(0x578ac0, 0x578930),
                outgoing<CLGS::BuyItem_Request>(0x578de0, 0x578c50),
                outgoing<CLGS::Channel_List>(0x579070, 0x578f70),
                outgoing<CLGS::Channel_UserList_Request>(0x579270, 0x579170),
                outgoing<CLGS::Enter_Channel>(0x579490, 0x579370),
                outgoing<CLGS::Leave_Channel>(0x5796b0, 0x5795b0),
                outgoing<CLGS::Change_Channel>(0x5798d0, 0x5797b0),
                outgoing<CLGS::Channel_Total_RoomNumber>(0x579af0, 0x5799f0),
                outgoing<CLGS::Enter_Lobby>(0x57a500, 0x57a400),
                outgoing<CLGS::Lobby_Chat>(0x57a710, 0x57a600),
                outgoing<CLGS::Change_Comment>(0x57a930, 0x57a820),
                outgoing<CLGS::Cry>(0x57ab50, 0x57aa40),
                outgoing<CLGS::Ranking_Request>(0x57ad80, 0x57ac60),
                outgoing<CLGS::Enter_Nation>(0x57afc0, 0x57aea0),
                outgoing<CLGS::Change_Nation>(0x57b200, 0x57b0e0),
                outgoing<CLGS::RankInfo_Request>(0x57b420, 0x57b320),
                outgoing<CLGS::Update_Gs_UserClanInfo>(0x57b620, 0x57b520),
                outgoing<CLGS::Room_Index_Answer>(0x57b840, 0x57b720),
                outgoing<CLGS::GetUserNewCash>(0x57ba60, 0x57b960),
                outgoing<CLGS::BlastingRoom_GM>(0x57bc60, 0x57bb60),
                outgoing<CLGS::UserKickRoom_GM>(0x57be70, 0x57bd60),
                outgoing<CLGS::CL2GS_Test>(0x57c080, 0x57bf80),
            }};
}

template <>
ProxyClass makeClass<CLSS::Interface>() {
    return {.table = {0x6c5218},
            .names = {0x9e5d2c, 0x6c32d0},
            .lowerBound = 0x59cc70,
            .upperBound = 0x59cc80,
            .deletingDestructor = 0x59cc90,
            .rmis = {
                outgoing<CLSS::Logon_CLSS>(0x5858c0, 0x5857a0),
                outgoing<CLSS::Change_Nation>(0x585b00, 0x5859e0),
                outgoing<CLSS::Logout_CLSS>(0x585d20, 0x585c20),
            }};
}

template <>
ProxyClass makeClass<CLMS::Interface>() {
    return {.table = {0x6c26ac},
            .names = {0x9e5c64, 0x6c3320},
            .lowerBound = 0x5416f0,
            .upperBound = 0x541700,
            .deletingDestructor = 0x541710,
            .rmis = {
                outgoing<CLMS::Logon_CLMS>(0x57dee0, 0x57ddc0),
                outgoing<CLMS::Load_Agree_User>(0x57e130, 0x57e000),
                outgoing<CLMS::Add_Friend_Nick>(0x57e390, 0x57e260),
                outgoing<CLMS::Add_Friend_UserID>(0x57e5f0, 0x57e4c0),
                outgoing<CLMS::Add_Friend_FriendID>(0x57e860, 0x57e720),
                outgoing<CLMS::Agree_Friend_Answer>(0x57ead0, 0x57e9a0),
                outgoing<CLMS::Del_Friend>(0x57ed40, 0x57ec00),
                outgoing<CLMS::Del_Friend_UserID>(0x57ef90, 0x57ee80),
                outgoing<CLMS::Change_Position>(0x57f200, 0x57f0a0),
                outgoing<CLMS::Whisper_UserIndex>(0x57f4b0, 0x57f360),
                outgoing<CLMS::Whisper_UserID>(0x57f740, 0x57f600),
                outgoing<CLMS::Invitation>(0x57f9c0, 0x57f880),
                outgoing<CLMS::Invitation_Answer>(0x57fc30, 0x57fb00),
                outgoing<CLMS::Update_TotalPoint>(0x57fec0, 0x57fd60),
                outgoing<CLMS::Clan_Race_Result>(0x5801a0, 0x580020),
                outgoing<CLMS::Send_Message>(0x580450, 0x580320),
                outgoing<CLMS::Send_Message_Id>(0x5806a0, 0x580580),
                outgoing<CLMS::Get_Message>(0x5808e0, 0x5807c0),
                outgoing<CLMS::Delete_Message>(0x580b20, 0x580a00),
                outgoing<CLMS::Create_Clan>(0x580dc0, 0x580c40),
                outgoing<CLMS::Join_Clan>(0x581070, 0x580f40),
                outgoing<CLMS::Join_Clan_Name>(0x5812c0, 0x5811a0),
                outgoing<CLMS::Secede_Clan>(0x5814e0, 0x5813e0),
                outgoing<CLMS::Dissolve_Clan>(0x5816f0, 0x5815e0),
                outgoing<CLMS::Info_Clan>(0x581920, 0x581800),
                outgoing<CLMS::ClanInfo_Request>(0x581b40, 0x581a40),
                outgoing<CLMS::Clan_List>(0x581d40, 0x581c40),
                outgoing<CLMS::Clan_Member_List>(0x581f60, 0x581e40),
                outgoing<CLMS::Clan_Mandate>(0x5821a0, 0x582080),
                outgoing<CLMS::Clan_Mandate_Selected>(0x582420, 0x5822c0),
                outgoing<CLMS::Find_Clan>(0x582690, 0x582580),
                outgoing<CLMS::Find_Clan_Index>(0x5828c0, 0x5827a0),
                outgoing<CLMS::Clan_Answer>(0x582b10, 0x5829e0),
                outgoing<CLMS::Clan_JoinUser_List_Request>(0x582d60, 0x582c40),
                outgoing<CLMS::Clan_Chat>(0x582f90, 0x582e80),
                outgoing<CLMS::Check_Clan_Name>(0x5831b0, 0x5830a0),
                outgoing<CLMS::Notice_Board>(0x5833d0, 0x5832c0),
                outgoing<CLMS::Clan_Board>(0x5835f0, 0x5834e0),
                outgoing<CLMS::Update_Clan_Info>(0x583dd0, 0x583700),
                outgoing<CLMS::Clan_To_Member_Message>(0x583ff0, 0x583ee0),
                outgoing<CLMS::Clan_To_ClanMaster_Message>(0x584210, 0x584100),
                outgoing<CLMS::Clan_To_User_Invitation>(0x584430, 0x584320),
                outgoing<CLMS::Clan_To_User_Invitation_Answer>(0x584670, 0x584540),
                outgoing<CLMS::RankInfo_Request>(0x5848a0, 0x5847a0),
                outgoing<CLMS::Check_Clan_Emblem>(0x584ae0, 0x5849a0),
                outgoing<CLMS::Delete_Clan_Board>(0x584d40, 0x584c20),
                outgoing<CLMS::Buy_Clan_Item>(0x584fc0, 0x584e60),
                outgoing<CLMS::Clan_Kick_Out>(0x585230, 0x585120),
                outgoing<CLMS::Find_User_Clan>(0x585450, 0x585340),
                outgoing<CLMS::CL2MS_Test>(0x585680, 0x585560),
            }};
}

template <>
ProxyClass makeClass<CLPE::Interface>() {
    return {.table = {0x6c1364},
            .names = {0x9e5c50, 0x6c3960},
            .lowerBound = 0x511540,
            .upperBound = 0x511550,
            .deletingDestructor = 0x511560,
            .rmis = {
                outgoing<CLPE::UDP_Chat>(0x57c2b0, 0x57c180),
                outgoing<CLPE::UDP_RoomSignal>(0x57c9e0, 0x57c3e0),
                outgoing<CLPE::UDP_RacingSignal>(0x57d470, 0x57caf0),
                outgoing<CLPE::UDP_ItemAttack>(0x57d840, 0x57d580),
                outgoing<CLPE::UDP_CrashReport>(0x57dc60, 0x57db00),
            }};
}

template <>
ProxyClass makeClass<CLPE2::Interface>() {
    return {.table = {0x6c268c},
            .names = {0x9e5d38, 0x6c39f0},
            .lowerBound = 0x541760,
            .upperBound = 0x541770,
            .deletingDestructor = 0x541780,
            .rmis = {
                outgoing<CLPE2::UDP_ClanChat>(0x585f70, 0x585e20),
            }};
}

template <class Interface>
const ProxyClass& proxyClass() {
    static const ProxyClass made = makeClass<Interface>();
    return made;
}

std::array<const ProxyClass*, 5> allClasses() {
    return {&proxyClass<CLGS::Interface>(), &proxyClass<CLPE::Interface>(), &proxyClass<CLMS::Interface>(),
            &proxyClass<CLSS::Interface>(), &proxyClass<CLPE2::Interface>()};
}

IRmiProxy& constructBase(IRmiProxy& proxy) {
    return proxy = {.table = proxyBaseTable.address, .signature = 1, .notifySends = true};
}

template <class Interface>
void constructAs(IRmiProxy& proxy) {
    client::tolvaProxyBase(proxy).table = proxyClass<Interface>().table.address;
}

RmiContext& tolvaRmiContext(RmiContext& context) {
    return context = {};
}

void describeClass(ImageBuilder& image, const ProxyClass& proxy) {
    std::vector<SlotTarget> slots{proxy.lowerBound, proxy.upperBound, ignoreSendNotice, net::rmiSendHandle,
                                  proxy.deletingDestructor};
    for (const OutgoingRmi& rmi : proxy.rmis) {
        slots.resize(rmiSlot::firstSender + 2 * rmi.index, rmiSlot::withoutRmi);
        slots.emplace_back(static_cast<Address>(rmi.toMany.address));
        slots.emplace_back(static_cast<Address>(rmi.toOne.address));
    }
    image.virtualTable(proxy.table, slots);
    proxy.names.describe(image, proxy.rmis);
}

}  // namespace

void constructProxy(CLGS::Proxy& proxy) {
    constructAs<CLGS::Interface>(proxy);
}
void constructProxy(CLSS::Proxy& proxy) {
    constructAs<CLSS::Interface>(proxy);
}
void constructProxy(CLMS::Proxy& proxy) {
    constructAs<CLMS::Interface>(proxy);
}
void constructProxy(CLPE::Proxy& proxy) {
    constructAs<CLPE::Interface>(proxy);
}
void constructProxy(CLPE2::Proxy& proxy) {
    constructAs<CLPE2::Interface>(proxy);
}

void tolvaProxyBaseDestroy(IRmiProxy& proxy) {
    if (proxy.host)
        tolvaError("an RMI proxy is destroyed while it is attached");
    proxy.table = proxyBaseTable.address;
}

void installReRmi() {
    if (settingInt("Patches", "re_rmi", 1) == 0)
        return log("%-14s off", "re_rmi");
    int replaced = 0;
    int skipped = 0;
    for (const ProxyClass* proxy : allClasses())
        for (const OutgoingRmi& rmi : proxy->rmis)
            for (const Row& method : {rmi.toMany, rmi.toOne})
                ++(replaceQuiet(method) ? replaced : skipped);
    log("%-14s %d proxies replaced, %d skipped", "re_rmi", replaced, skipped);
}

void addProxyBase(Rows& rows) {
    addRows(rows, {
                      row(client::tolvaRmiContext, tolvaRmiContext, "tolva_rmi_context"),
                      row(client::tolvaProxyBase, constructBase, "tolva_proxy_base"),
                      row(0x5d4fe0, tolvaProxyBaseDestroy, "tolva_proxy_base_destroy"),
                  });
}

void describeProxies(ImageBuilder& image) {
    for (const ProxyClass* proxy : allClasses())
        describeClass(image, *proxy);
    image.virtualTable(proxyBaseTable,
                       {rmiSlot::withoutRmi, rmiSlot::withoutRmi, ignoreSendNotice, net::rmiSendHandle});

    image.set(reliableContext, {});
    image.set(unreliableContext, {.reliable = 0});
    for (uint32_t spare = 1; spare <= spareContexts; ++spare)
        image.set(Global<RmiContext>{unreliableContext.address + spare * uint32_t{sizeof(RmiContext)}}, {});
}

}  // namespace vantorel
