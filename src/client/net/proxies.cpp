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

#include <cstdlib>

namespace vantorel {
namespace {

using Tolva::IRmiProxy;
using Tolva::RmiContext;

// The number must match the position of `rmiSendHandle` in the tables that `describeClass` and
// `describeProxies` lay out.
constexpr VirtualMethod<3, net::RmiSend> sendSlot;
constexpr Address ignoreSendNotice = 0x510e40;
constexpr VirtualTable proxyBaseTable{0x6cb7a0};

/// The send contexts after `reliableContext` and `unreliableContext`, which the game does not use.
constexpr uint32_t spareContexts = 5;

/// How an argument is written; only the low byte of a kind is examined.
enum ParamKind : uint32_t { oneByte = 1, twoBytes = 2, fourBytes = 3, text = 4, record = 5 };

// Describes one argument for `writeParams`. `writer` is 0 for every kind except `record`.
struct param {
    uint32_t kind;
    Address writer;  ///< For a record: the client address of its writer.
};

/// One proxy method: its message's id, name and arguments.
struct rmi {
    // The client address of the method that the row stands for. Each declaration yields two rows,
    // which differ in this address, in `hostArray` and in `stackBytes`.
    Address method;
    uint16_t id;
    Address nameGlobal;   ///< Holds the client pointer to the name.
    uint8_t hostArray;    ///< 1: the form that takes an array of host ids.
    uint16_t stackBytes;  ///< Of the arguments after the proxy, four for each.
    std::vector<param> params;
};

/// The arguments of a proxy method, one machine word each.
using Word = uintptr_t;
// Maps any index to the same type, so expanding a pack of N indices gives a function N parameters
// of one word each.
template <size_t>
using WordAt = Word;

constexpr ClientFunction<0x5f9030, Tolva::CMessage&(Tolva::CMessage&)> messageInitHandle;
constexpr ClientFunction<0x5729a0, void(Tolva::CMessage&, const void*, uint32_t)> messageWriteHandle;
constexpr ClientFunction<0x5faac0, void(Tolva::CMessage&, const cstring&)> writeCstringHandle;
using RecordWriter = Tolva::CMessage&(Tolva::CMessage&, const void*);

/// A record kind and the client function that writes it into a message.
template <class Record, Address writer>
struct Writes {
    using record = Record;
    static constexpr Address address = writer;
};

// The fold visits every table entry and keeps the address of the one whose record type matches:
// `clanInfo` gives 0x583810. A type that is not listed leaves 0, which `recordWriter` turns into a
// compile error.
template <class Record, class... Table>
constexpr Address writerIn() {
    Address found = 0;
    ((std::is_same_v<Record, typename Table::record> ? found = Table::address : found), ...);
    return found;
}

// Evaluated during compilation, so an RMI that takes a new record type does not build until that
// type has a `Writes` entry here.
template <class Record>
constexpr Address recordWriter() {
    constexpr Address writer =
        writerIn<Record, Writes<avatarInfo, 0x5730f0>, Writes<roomInfo, 0x573f80>,
                 Writes<roomSignal, 0x57c4f0>, Writes<racingSignal, 0x57cc00>, Writes<clanInfo, 0x583810>,
                 Writes<ClientVector<cstring>, 0x589b40>>();
    static_assert(writer != 0, "a record argument needs its writer");
    return writer;
}

// Derives the kind from the C++ type, so the rows cannot drift from the declarations. Strings are
// tested first, scalars go by size, and whatever remains is a record: a `uint16_t` becomes
// `{twoBytes, 0}`, a `roomInfo` becomes `{record, 0x573f80}`.
template <class T>
constexpr param paramOf() {
    if constexpr (std::is_same_v<T, cstring>) {
        return {text, 0};
    } else if constexpr (std::is_scalar_v<T>) {
        // A scalar of another size, such as an eight-byte one, has no kind and must not be taken
        // for `fourBytes`.
        static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4);
        return {sizeof(T) == 1 ? oneByte : sizeof(T) == 2 ? twoBytes : fourBytes, 0};
    } else {
        return {record, recordWriter<T>()};
    }
}

// One declaration with everything the three users need: `buildTable` makes two rows from it,
// `installReRmi` patches its two methods, and `describeClass` places them in the virtual table.
struct OutgoingRmi {
    // Decides the position in the class's virtual table and which name pointer belongs to the
    // method. It is not the message id.
    uint32_t index;
    const char* name;
    Row toMany;
    Row toOne;
    uint16_t id;
    std::vector<param> params;
    size_t* toManyRow;  ///< Where the entries keep the index of their row.
    size_t* toOneRow;
};

// Gathers what is known of one interface's proxy, so that constructing, patching and describing it
// draw on the same data.
struct ProxyClass {
    VirtualTable table;
    RmiNames names;
    // This function and the next fill slots 0 and 1 of the class's table.
    Address lowerBound;
    Address upperBound;
    Address deletingDestructor;
    std::vector<OutgoingRmi> rmis;
};

template <class Interface>
const ProxyClass& proxyClass();
// Declared ahead because `Entry::call` looks its row up here, while the table can only be built
// from the entries.
const std::vector<rmi>& table();

/// The lock record of the host that the proxy is attached to.
Tolva::CriticalSection& criticalSection(IRmiProxy& proxy) {
    // Follows `proxy.host` without a check, so the caller must have ruled out a null host, as
    // `sendOurs` does.
    return HostSlots<Tolva::IRmiHost>::lockRecord(*proxy.host);
}

void lock(Tolva::CriticalSection& section) {
    tolvaLock(section);
}

void unlock(Tolva::CriticalSection& section) {
    tolvaUnlock(section);
}

/// The message lives in the caller's storage.
Tolva::CMessage& messageInit(std::array<uint8_t, sizeof(Tolva::CMessage)>& storage) {
    // The storage comes uninitialised from the stack of `sendOurs`. The returned message lies
    // inside it and must not be used once that array is gone.
    storage.fill(0);
    Tolva::CMessage& message = messageInitHandle(*reinterpret_cast<Tolva::CMessage*>(storage.data()));
    Tolva::useInternalBufferHandle(message);
    return message;
}

// Counterpart of `messageInit`, to be called once for each message. The bytes themselves belong to
// the caller.
void messageFree(Tolva::CMessage& message) {
    Tolva::hostHolderDestructorHandle(message);
}

// Writes the arguments in the order of their declaration, with no tag or separator added here, so
// the order of `row.params` is the layout of the message body. `values` must start at the first
// argument after the context and hold at least as many words as there are params.
void writeParams(Tolva::CMessage& message, const rmi& row, std::span<const Word> values) {
    for (size_t i = 0; i < row.params.size(); ++i) {
        // Every word is the address of its argument, even for a one-byte scalar, so the value is
        // read through the pointer and not taken from the word.
        const auto* value = reinterpret_cast<const void*>(values[i]);
        switch (row.params[i].kind & 0xff) {
        case oneByte: messageWriteHandle(message, value, 1); break;
        case twoBytes: messageWriteHandle(message, value, 2); break;
        case fourBytes: messageWriteHandle(message, value, 4); break;
        case text: writeCstringHandle(message, *static_cast<const cstring*>(value)); break;
        case record:
            // The row keeps the writer as a client address, which `codeAddress` has to turn into
            // something callable first.
            reinterpret_cast<RecordWriter*>(codeAddress(row.params[i].writer))(message, value);
            break;
        // An unknown kind writes nothing and the loop moves on to the next argument.
        default: break;
        }
    }
}

/// Slot 3 of the proxy's table: the send of the host that the proxy is attached to.
bool virtualCall(IRmiProxy& proxy, const HostId* remotes, int32_t count, const RmiContext& context,
                 const Tolva::CMessage& message, Address name, uint16_t id) {
    // The name is already a client address, so it is wrapped by value and not converted from a
    // host pointer.
    return sendSlot(proxy, remotes, count, context, message, Ptr32<const char16_t>::fromValue(name), id);
}

// Shared body of all the entries. The one-host form passes host id, context, then params from word
// 2; the array form passes array, count, context, then params from word 3. It returns what the
// host's send answers, or false when the proxy is not attached.
bool sendOurs(const rmi& row, IRmiProxy& proxy, std::span<const Word> arguments) {
    HostId local = noHost;
    // The single-host form is sent as an array of one: `remotes` points at `local`, which is
    // filled in below and lives until the send returns.
    const HostId* remotes = &local;
    int32_t count = 1;
    size_t first = 2;
    if (row.hostArray == 1) {
        remotes = reinterpret_cast<const HostId*>(arguments[0]);
        // Keeps the low 32 bits and then reads them as signed, whatever the width of a word:
        // 0xffffffff becomes -1.
        count = static_cast<int32_t>(static_cast<uint32_t>(arguments[1]));
        first = 3;
    } else {
        local = static_cast<HostId>(static_cast<uint32_t>(arguments[0]));
    }
    // The context sits directly before the first param, at word 1 for one host and at word 2 for
    // an array.
    const auto& context = *reinterpret_cast<const RmiContext*>(arguments[first - 1]);
    // Nothing is attached, so there is neither a lock record nor anybody to send to.
    if (!proxy.host)
        return false;
    Tolva::CriticalSection& section = criticalSection(proxy);
    // Held from before the message is built until after it is freed. The send takes the object's
    // `section` later, so this lock has to come first.
    lock(section);
    std::array<uint8_t, sizeof(Tolva::CMessage)> storage;
    Tolva::CMessage& message = messageInit(storage);
    // The id leads the message as two bytes, ahead of all params.
    messageWriteHandle(message, &row.id, sizeof row.id);
    writeParams(message, row, arguments.subspan(first));
    // Read at each send, because the rows are made before the client starts and hold only where
    // the pointer is kept.
    const Address name = *Global<Address>{row.nameGlobal};
    const bool sent = virtualCall(proxy, remotes, count, context, message, name, row.id);
    // The message is released while the lock is still held, so the result has to be saved in
    // `sent` beforehand.
    messageFree(message);
    unlock(section);
    return sent;
}

/// The entry of one proxy method: it hands its arguments to the sender with its row.
template <const auto& declaration, bool toMany>
struct Entry {
    // Each combination of declaration and form has its own copy. It stays 0, which is a valid
    // index of another method's row, until `buildTable` writes the real one.
    static inline size_t row = 0;

    // The indices serve only to set the number of parameters. The proxy is passed separately, so
    // `arguments[0]` is the first word after it.
    template <size_t... I>
    static bool call(IRmiProxy& proxy, WordAt<I>... words) {
        const std::array<Word, sizeof...(I)> arguments{words...};
        return sendOurs(table()[row], proxy, arguments);
    }

    // The sequence's values are unused; it is a parameter so that its indices can be deduced and
    // name one instantiation of `call`.
    template <size_t... I>
    static void* registerEntry(std::index_sequence<I...>) {
        return reinterpret_cast<void*>(&call<I...>);
    }

    // Three leading words for the array form (array, count, context) and two for a single host
    // (id, context). A declaration with two parameters therefore takes 5 or 4 words after the
    // proxy.
    static constexpr size_t argumentCount =
        (toMany ? 3 : 2) + std::remove_cvref_t<decltype(declaration)>::parameterCount;
    static void* entry() { return registerEntry(std::make_index_sequence<argumentCount>()); }
};

// The declaration is passed just so that `Args` can be deduced from its type. Params come out in
// declared order, which `writeParams` relies on.
template <class Interface, uint16_t Id, class... Args>
std::vector<param> paramsOf(const Rmi<Interface, Id, void(Args...)>&) {
    return {paramOf<Args>()...};
}

// Takes the address of the array form first, then that of the single-host form. Swapping them
// would put an entry with the wrong number of arguments on each method.
template <const auto& declaration>
OutgoingRmi outgoing(Address toMany, Address toOne) {
    // The group has no list of rows to leave out, so its rows go without registry names.
    const char* const prologue = "55 8bec 6aff";
    // The last two members point at the entries' static `row`. Once the entry types are gone from
    // this struct, these pointers are how `buildTable` can still tell each entry its index.
    return {declaration.index,
            declaration.name,
            {toMany, prologue, Entry<declaration, true>::entry(), nullptr},
            {toOne, prologue, Entry<declaration, false>::entry(), nullptr},
            declaration.id,
            paramsOf(declaration),
            &Entry<declaration, true>::row,
            &Entry<declaration, false>::row};
}

// Has no general definition, so an interface without a specialisation of its own fails to link.
template <class Interface>
ProxyClass makeClass();

// In each of these lists the RMIs must stand in ascending order of their index, because
// `describeClass` grows the virtual table from one to the next.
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
    // Made on first use, so `buildTable` can ask for it during static initialisation. Later calls
    // return the same object.
    static const ProxyClass made = makeClass<Interface>();
    return made;
}

// The order fixes the row numbers. The first class has 58 methods and so takes rows 0 to 115,
// which puts `CLSS::Logon_CLSS` at rows 116 and 117.
std::array<const ProxyClass*, 5> allClasses() {
    return {&proxyClass<CLGS::Interface>(), &proxyClass<CLSS::Interface>(), &proxyClass<CLMS::Interface>(),
            &proxyClass<CLPE::Interface>(), &proxyClass<CLPE2::Interface>()};
}

/// The rows, made by this file's static initialisation before the client starts and never changed
/// afterwards; each entry finds its row by its index.
std::vector<rmi>* theTable = nullptr;

/// Registered with the rows: frees every row's params, then the table.
void freeTable() {
    // Swapping with an empty vector gives up the capacity as well, which `clear` would not do.
    for (rmi& row : *theTable)
        std::vector<param>().swap(row.params);
    delete theTable;
    // `table()` does not test for null, so no proxy method may be called after this.
    theTable = nullptr;
}

// Appends two rows for each method, the array form first. Each entry's index is taken from
// `made.size()` before the push, so it names the row about to be added.
std::vector<rmi>* buildTable() {
    std::vector<rmi> made;
    for (const ProxyClass* proxy : allClasses()) {
        for (const OutgoingRmi& outgoing : proxy->rmis) {
            const Address nameGlobal = proxy->names.pointer(outgoing.index).address;
            // The 2 stands for host id and context. With two params this gives 16 bytes, and the
            // array form adds 4 for its count, making 20.
            const auto stackBytes = static_cast<uint16_t>(4 * (2 + outgoing.params.size()));
            *outgoing.toManyRow = made.size();
            made.push_back({static_cast<Address>(outgoing.toMany.address), outgoing.id, nameGlobal, 1,
                            static_cast<uint16_t>(stackBytes + 4), outgoing.params});
            *outgoing.toOneRow = made.size();
            made.push_back({static_cast<Address>(outgoing.toOne.address), outgoing.id, nameGlobal, 0,
                            stackBytes, outgoing.params});
        }
    }
    auto* const table = new std::vector<rmi>(made);
    std::atexit(freeTable);
    return table;
}

// Initialising this constant is what runs `buildTable`. `theTable` itself starts as a constant
// null, so no later initialiser overwrites the result.
[[maybe_unused]] const bool tableBuilt = (theTable = buildTable()) != nullptr;

const std::vector<rmi>& table() {
    return *theTable;
}

// Assigns the whole proxy, so members not named here go back to their defaults. The signature has
// to equal `generatorVersion` in `checkProxySignature`, or the proxy is reported.
IRmiProxy& constructBase(IRmiProxy& proxy) {
    return proxy = {.table = proxyBaseTable.address, .signature = 1, .notifySends = true};
}

// The base constructor stores its own table, so the interface's table has to be written after it.
// The call goes to the client's address for that constructor, not directly to `constructBase`.
template <class Interface>
void constructAs(IRmiProxy& proxy) {
    client::tolvaProxyBase(proxy).table = proxyClass<Interface>().table.address;
}

RmiContext& tolvaRmiContext(RmiContext& context) {
    return context = {};
}

void describeClass(ImageBuilder& image, const ProxyClass& proxy) {
    // The order is the table layout: `rmiSendHandle` must stay at index 3, where `sendSlot` looks
    // for it. The methods follow in pairs.
    std::vector<SlotTarget> slots{proxy.lowerBound, proxy.upperBound, ignoreSendNotice, net::rmiSendHandle,
                                  proxy.deletingDestructor};
    for (const OutgoingRmi& rmi : proxy.rmis) {
        // Fills unused indices with `withoutRmi`. If index 4 is followed by index 6, two filler
        // slots go in between; for consecutive indices the size already fits. An index lower than
        // its predecessor would cut off slots already placed.
        slots.resize(rmiSlot::firstSender + 2 * rmi.index, rmiSlot::withoutRmi);
        // The array form takes the first slot of each pair and the single-host form the second.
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

namespace {
/// What a proxy reports when its base was built for another version of the proxy generator.
constexpr ImageText generatorMismatchText{
    0x6d3000, "TIDL compiler is incompatible to this version! Make sure that TIDL compiler is up to date, "
              "rebuild-all is sometimes recommended."};
constexpr Global<Ptr32<const char>> generatorMismatch{0x9e6248};
}  // namespace

// Only reports a mismatch and does not change the proxy. The message is read through a client
// global, which `describeProxies` points at the text above.
void checkProxySignature(const IRmiProxy& proxy) {
    constexpr uint32_t generatorVersion = 1;
    constexpr ClientFunction<0x5f5f20, decltype(tolvaError)> reportError;
    if (proxy.signature != generatorVersion)
        reportError(generatorMismatch.get());
}

void tolvaProxyBaseDestroy(IRmiProxy& proxy) {
    if (proxy.host)
        tolvaError("an RMI proxy is destroyed while it is attached");
    // Puts the base table back, so that a virtual call from here on no longer reaches the methods
    // of the derived proxy.
    proxy.table = proxyBaseTable.address;
}

void installReRmi() {
    // A setting of 0 leaves all the client's proxy methods in place. The rows exist either way,
    // since static initialisation has already built them.
    if (settingInt("Patches", "re_rmi", 1) == 0)
        return log("%-14s off", "re_rmi");
    int replaced = 0;
    int skipped = 0;
    // Tries both forms of every method, and a refused replacement is counted without stopping the
    // rest. With 117 methods in the five classes, the two counters add up to 234.
    for (const ProxyClass* proxy : allClasses())
        for (const OutgoingRmi& outgoing : proxy->rmis)
            for (const Row& method : {outgoing.toMany, outgoing.toOne})
                ++(replaceQuiet(method) ? replaced : skipped);
    log("%-14s %d proxies replaced, %d skipped", "re_rmi", replaced, skipped);
}

// These are registered as named rows, apart from the RMI methods, which `installReRmi` patches as
// a group.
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
    // The base table shares slots 2 and 3 with the derived ones and ends there. Having no RMIs, it
    // fills the first two with `withoutRmi`.
    image.virtualTable(proxyBaseTable,
                       {rmiSlot::withoutRmi, rmiSlot::withoutRmi, ignoreSendNotice, net::rmiSendHandle});

    image.text(generatorMismatchText);
    image.set(generatorMismatch, generatorMismatchText.pointer());

    image.set(reliableContext, {});
    // Differs from the reliable context in this one member; the others keep their defaults.
    image.set(unreliableContext, {.reliable = 0});
    // The spares lie directly behind `unreliableContext`. Counting starts at 1 because offset 0 is
    // that context itself, which would lose its `reliable = 0`.
    for (uint32_t spare = 1; spare <= spareContexts; ++spare)
        image.set(Global<RmiContext>{unreliableContext.address + spare * uint32_t{sizeof(RmiContext)}}, {});
}

}  // namespace vantorel
