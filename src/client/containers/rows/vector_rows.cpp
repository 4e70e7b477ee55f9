#include "client/containers/client_vector.h"
#include "client/containers/records/records.h"
#include "client/containers/rows/families.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vantorel {
namespace {

/// Where the operations of one vector type stand; 0 for those it lacks.
struct VectorAddresses {
    Address constructor = 0, destructor = 0, lengthError = 0, setUp = 0, tidy = 0;
    Address pushBack = 0, insertOne = 0, insertN = 0;
    Address copyRange = 0, secondCopyRange = 0, thirdCopyRange = 0;
    Address fill = 0, reserve = 0, erase = 0, resize = 0, copy = 0;
    /// The record's special functions.
    Address elementDestructor = 0, copyConstructor = 0, assignment = 0;
};

// clang-format off
constexpr VectorAddresses clanJoinUserVector{
    0x586c10, 0x548ef0, 0x549dd0, 0x549730, 0x5497d0, 0x58cb90, 0x58f540, 0x596f50,
    0x54a1f0, 0x59af60, 0x59bde0, 0x59a000, 0x58c8c0, 0x596e60, 0x58f3f0, 0x548db0, 0x67aef0, 0x67b000, 0x67b0f0};
constexpr VectorAddresses channelInfoVector{
    0x586b10, 0x51d980, 0x51ffe0, 0x51ede0, 0x51ee80, 0x58b070, 0x58e570, 0x592d30,
    0x520e80, 0x59a800, 0x59b830, 0x599a50, 0x58adb0, 0x592c50, 0x58e420, 0x51d840, 0x678da0, 0x678d50, 0x678dd0};
constexpr VectorAddresses clanInvitationVector{
    0x586c90, 0x549450, 0x549f80, 0x549b50, 0x549bf0, 0x58d8e0, 0x58fc90, 0x598c80,
    0x54a5c0, 0x59b330, 0x59c060, 0x59a280, 0x58d620, 0x598ba0, 0x58fb40, 0x549310, 0x67b3f0, 0x67b560, 0x67b620};
constexpr VectorAddresses rankInfoVector{
    0x586bb0, 0x51e060, 0x5202b0, 0x51f4b0, 0x51f550, 0x58c240, 0x58efc0, 0x595c60,
    0x521330, 0x59acb0, 0x59bc40, 0x599e60, 0x58bf80, 0x595b80, 0x58ee70, 0x51df20, 0x677c70, 0x677dc0, 0x677e70};
constexpr VectorAddresses roomSlotUserVector{
    0x586b50, 0x51df00, 0x520220, 0x51f350, 0x51f3f0, 0x58b790, 0x58e990, 0x594010,
    0x521240, 0x59a9e0, 0x59b9d0, 0x599bf0, 0x58b4d0, 0x593f30, 0x58e840, 0x51ddc0, 0x679680, 0x679790, 0x679840};
constexpr VectorAddresses channelUserVector{
    0x586af0, 0x51dae0, 0x520070, 0x51ef40, 0x51efe0, 0x58ace0, 0x58e370, 0x5923f0,
    0x520f70, 0x59a710, 0x59b760, 0x599980, 0x58aa30, 0x592310, 0x58e230, 0, 0x677ec0, 0x678020, 0x6780d0};
constexpr VectorAddresses clanBoardInfoVector{
    0x586c70, 0x537c70, 0x53e880, 0x53c2b0, 0x53c350, 0x537c90, 0x53c200, 0x53e020,
    0x54a4d0, 0x59b240, 0x540ed0, 0x540e00, 0x58d370, 0x598ac0, 0x58fa00, 0, 0x67a2c0, 0x67a430, 0x67a4f0};
constexpr VectorAddresses messageInfoVector{
    0x586c30, 0x549050, 0x549e60, 0x5498a0, 0x549940, 0x58cf10, 0x58f740, 0x5978f0,
    0x54a2f0, 0x59b060, 0x59bec0, 0x59a0e0, 0x58cc60, 0x597810, 0x58f600, 0, 0x67ac40, 0x67ad80, 0x67ae90};
constexpr VectorAddresses clanListEntryVector{
    0x586c50, 0x5491b0, 0x549ef0, 0x5499f0, 0x549a90, 0x58d2a0, 0x58f940, 0x598230,
    0x54a3e0, 0x59b150, 0x59bf90, 0x59a1b0, 0x58cfe0, 0x598150, 0x58f7f0, 0x549070, 0x67b130, 0x67b2c0, 0x67b390};
constexpr VectorAddresses roomInfoVector{
    0x586b70, 0x51dc40, 0x520100, 0x51f090, 0x51f130, 0x58bb20, 0x58eba0, 0x594980,
    0x521060, 0x59aad0, 0x59baa0, 0x599cc0, 0x58b860, 0x5948a0, 0x58ea50, 0x51db00, 0x6770d0, 0x677230, 0x6773d0};
constexpr VectorAddresses rankEntryVector{
    0x586b90, 0x51e480, 0x520460, 0x51f8d0, 0x51f970, 0x58beb0, 0x58edb0, 0x5952f0,
    0x521600, 0x59abc0, 0x59bb70, 0x599d90, 0x58bbf0, 0x595210, 0x58ec60, 0x51e340, 0x679890, 0x679ac0, 0x679d00};
constexpr VectorAddresses friendInfoVector{
    0x586bf0, 0x548d90, 0x549d40, 0x5495d0, 0x549670, 0x58c7f0, 0x58f330, 0x5965d0,
    0x54a100, 0x59ae70, 0x59bd10, 0x599f30, 0x58c530, 0x5964f0, 0x58f1e0, 0x548c50, 0x67a540, 0x67a680, 0x67a7d0};
constexpr VectorAddresses giftInfoVector{
    0x586ad0, 0x51e320, 0x5203d0, 0x51f770, 0x51f810, 0x58a960, 0x58e170, 0x591a80,
    0x521510, 0x59a620, 0x59b690, 0x5998b0, 0x58a6a0, 0x5919a0, 0x58e020, 0x51e1e0, 0x678310, 0x6784b0, 0x678620};
constexpr VectorAddresses roomMemberVector{
    0x586b30, 0x51dda0, 0x520190, 0x51f1f0, 0x51f290, 0x58b400, 0x58e780, 0x5936a0,
    0x521150, 0x59a8f0, 0x59b900, 0x599b20, 0x58b140, 0x5935c0, 0x58e630, 0x51dc60, 0x6786a0, 0x6787d0, 0x6788b0};
constexpr VectorAddresses itemInfoVector{
    0x586ab0, 0x51e1c0, 0x520340, 0x51f610, 0x51f6b0, 0x58a5d0, 0x58df60, 0x591110,
    0x521420, 0x59a530, 0x59b5c0, 0x5997e0, 0x58a310, 0x591030, 0x58ddd0, 0x51e080, 0x678120, 0x51a2d0, 0x599510};
constexpr VectorAddresses clanMemberInfoVector{
    0x586a70, 0x548c30, 0x549cb0, 0x549470, 0x549510, 0x589eb0, 0x58db00, 0x58fe30,
    0x54a010, 0x59a350, 0x59b420, 0x599640, 0x589bf0, 0x58fd50, 0x58d9b0, 0x548af0, 0x67a860, 0x67a9d0, 0x67ab80};
constexpr VectorAddresses avatarInfoVector{
    0x586a90, 0x50c130, 0x50ec10, 0x50dc30, 0x50dcd0, 0x58a240, 0x58dd10, 0x5907a0,
    0x520d90, 0x59a440, 0x59b4f0, 0x599710, 0x589f80, 0x5906c0, 0x58dbc0, 0x51d700, 0x677520, 0x677490, 0x677550};
constexpr VectorAddresses peerVector{
    .destructor = 0x50b0d0, .lengthError = 0x50df50, .setUp = 0x50c320, .tidy = 0x50c3c0, .assignment = 0x677ab0};
constexpr VectorAddresses byteVector{
    0x586bd0, 0x51e5e0, 0x520b10, 0x51fad0, 0x51fb70, 0x51e600, 0x51fa30, 0x5204f0, 0x5217c0};
constexpr VectorAddresses textVector{.destructor = 0x523800, .tidy = 0x523820};
// clang-format on

/// A vector of plain values fills and erases in line; a vector of records has functions for both.
template <class T, VectorAddresses At>
struct RegisteredVector : VectorAlgorithms<T, RegisteredVector<T, At>> {
    using Own = VectorAlgorithms<T, RegisteredVector>;

    template <Address Where, auto Function>
    static constexpr auto partnerOrOwn() {
        if constexpr (Where != 0)
            return ClientFunction<Where, std::remove_pointer_t<decltype(Function)>>();
        else
            return Function;
    }

    static constexpr Partner<At.lengthError, decltype(Own::lengthError)> lengthError{};

    static void* newBlock(uint32_t size) { return clientNew(size); }
    static void deleteBlock(void* block) { clientDelete(block); }
    static constexpr Partner<At.setUp, decltype(Own::vectorReserve)> vectorReserve{};
    static constexpr Partner<At.insertOne, decltype(Own::objectInsertOne)> objectInsertOne{};
    static constexpr Partner<At.insertN, decltype(Own::objectInsertN)> objectInsertN{};
    static constexpr Partner<At.copyRange, decltype(Own::uninitializedCopy)> uninitializedCopy{};
    /// A type with one range copy uses it for all three.
    static constexpr Partner<At.secondCopyRange != 0 ? At.secondCopyRange : At.copyRange,
                             decltype(Own::uninitializedCopy)>
        reserveCopy{};
    static constexpr Partner<At.thirdCopyRange != 0 ? At.thirdCopyRange : At.copyRange,
                             decltype(Own::uninitializedCopy)>
        insertCopy{};

    static void uninitializedFillN(T* destination, uint32_t count, const T& value) {
        partnerOrOwn<At.fill, Own::uninitializedFillN>()(destination, count, value);
    }

    static Ptr32<T>& objectErase(vectorValue<T>& vector, Ptr32<T>& result, T* first, T* last) {
        return partnerOrOwn<At.erase, Own::objectErase>()(vector, result, first, last);
    }

    static void copyConstruct(T* destination, const T& source) {
        Partner<At.copyConstructor, void*(void*, const void*)>()(destination, &source);
    }
    static void assign(T& destination, const T& source) {
        Partner<At.assignment, void*(void*, const void*)>()(&destination, &source);
    }
    /// A record with a client virtual table goes through its slot 0, asked not to free; a join request,
    /// which has none, through its destructor; a text is released.
    static void destroyElement(T& element) {
        if constexpr (std::is_same_v<T, cstring>) {
            releaseString(element);
        } else if constexpr (requires { element.table; }) {
            constexpr VirtualMethod<0, void*(T&, uint32_t flags)> deletingDestructor;
            deletingDestructor(element, destroyOnly);
        } else {
            destroyValue(element);
        }
    }
    static void destroyValue(T& value) { Partner<At.elementDestructor, void*(void*)>()(&value); }

    static vectorValue<T>& callZeroReturnSelf(vectorValue<T>& vector) {
        vectorReserve(vector, 0);
        return vector;
    }

    /// The value is handed over: it is destroyed here, with the record's destructor.
    static void objectResize(vectorValue<T>& vector, uint32_t count, T& value) {
        Own::vectorResize(vector, count, value);
        ClientFunction<At.elementDestructor, void*(void*)>()(&value);
    }
};

template <class T, VectorAddresses At>
using OwnSteps = typename RegisteredVector<T, At>::Own;

/// Releases each text, then frees the block.
constexpr auto vectorTidyStrings = OwnSteps<cstring, textVector>::vectorTidy;

/// The steps that no partner changes serve every vector of plain values alike.
using PlainSteps = OwnSteps<uint32_t, VectorAddresses{}>;
constexpr auto vectorTidy = PlainSteps::vectorTidy;
constexpr auto pointerCopy = PlainSteps::uninitializedCopy;

/// Any record of a size whose first word leads to its client virtual table.
template <size_t Size>
struct SizedRecord {
    VirtualTable table;
    uint8_t rest[Size - sizeof(VirtualTable)];
};

/// Destroys each element through slot 0 of its table, then frees the block. One serves every
/// record type of its size.
template <size_t Size>
void vectorTidyObjects(vectorValue<SizedRecord<Size>>& vector) {
    constexpr VirtualMethod<0, void*(SizedRecord<Size>&, uint32_t flags)> deletingDestructor;
    if (vector.first) {
        for (SizedRecord<Size>* element = vector.first.get(); element != vector.last.get(); ++element)
            deletingDestructor(*element, destroyOnly);
        clientDelete(vector.first.get());
    }
    vector.first = vector.last = vector.end = nullptr;
}

/// The first code bytes of the client's vector functions, by row name.
const char* prologueOf(std::string_view name, Address address) {
    constexpr Address longerErase = 0x591030;
    if (address == longerErase)
        return "55 8b ec 83 ec 48";
    constexpr NamedPrologue prologues[] = {
        {"vector_reserve", "55 8b ec 83 ec 0c"},      {"vector_tidy", "55 8b ec 83 ec 10"},
        {"vector_push_back", "55 8b ec 83 ec 44"},    {"vector_insert_one", "55 8b ec 83 ec 28"},
        {"vector_insert_n", "55 8b ec 6a ff"},        {"pointer_copy", "55 8b ec 51 8b 45 0c"},
        {"byte_vector_insert_n", "55 8b ec 6a ff"},   {"uninitialized_copy", "55 8b ec 6a ff"},
        {"uninitialized_fill_n", "55 8b ec 6a ff"},   {"vector_copy", "55 8b ec 6a ff"},
        {"vector_tidy_objects", "55 8b ec 83 ec 28"}, {"object_push_back", "55 8b ec 83 ec 40"},
        {"object_insert_one", "55 8b ec 83 ec 28"},   {"object_insert_n", "55 8b ec 6a ff"},
        {"object_reserve", "55 8b ec 6a ff"},         {"object_erase", "55 8b ec 83 ec 38"},
        {"call_zero_return_self", "558bec83ec10"},    {"throw_length_error", "558bec6aff"},
        {"set_count_text", "55 8bec 6aff"},           {"copy_objects_14", "55 8b ec 6a ff"},
    };
    return prologueNamed(prologues, name);
}

template <class Result, class... Args>
void addVectorRow(Rows& rows, const char* name, Result (*host)(Args...),
                  std::initializer_list<Address> addresses) {
    addAt(rows, name, host, addresses, prologueOf);
}
/// Join requests have no virtual table: each is destroyed by its destructor.
constexpr auto vectorTidyWith = OwnSteps<clanJoinUser, clanJoinUserVector>::vectorTidy;
constexpr auto objectEraseWith = OwnSteps<clanJoinUser, clanJoinUserVector>::objectErase;
/// Stores in place while there is room, else inserts through the byte insert-one.
constexpr auto vectorPushByte = OwnSteps<uint8_t, byteVector>::objectPushBack;

/// What every vector type has: its birth, its end and its length error. A null tidy name: the
/// tidy is registered under a name of its own.
template <class T, VectorAddresses At>
void addLifetime(Rows& rows, const char* tidyName) {
    addVectorRow(rows, "call_zero_return_self", RegisteredVector<T, At>::callZeroReturnSelf,
                 {At.constructor});
    addVectorRow(rows, "throw_length_error", throwTooLong<data::vectorTooLong>, {At.lengthError});
    addVectorRow(rows, "vector_reserve", OwnSteps<T, At>::vectorReserve, {At.setUp});
    if (tidyName != nullptr)
        addVectorRow(rows, tidyName, OwnSteps<T, At>::vectorTidy, {At.tidy});
    // The destructor shells of vectors of plain values begin otherwise than those of records.
    constexpr const char* shellPrologue = std::is_arithmetic_v<T> ? "558bec83ec10" : "558bec83ec28";
    if constexpr (At.tidy != 0 && At.destructor != 0)
        rows.push_back(row(At.destructor, shellPrologue, forwardTo<At.tidy>, "forward"));
}

template <class Record, VectorAddresses At>
void addRecordVector(Rows& rows) {
    using Own = OwnSteps<Record, At>;
    constexpr bool hasTable = requires {
        Record::table;
    };
    addLifetime<Record, At>(rows, nullptr);
    if constexpr (hasTable)
        addVectorRow(rows, "vector_tidy_objects", vectorTidyObjects<sizeof(Record)>, {At.tidy});
    addVectorRow(rows, "vector_copy", Own::vectorCopy, {At.copy});
    // The join requests' second and third copies are the runtime's, registered with it.
    if constexpr (std::is_same_v<Record, clanJoinUser>)
        addVectorRow(rows, "uninitialized_copy", Own::uninitializedCopy, {At.copyRange});
    else
        addVectorRow(rows, "uninitialized_copy", Own::uninitializedCopy,
                     {At.copyRange, At.secondCopyRange, At.thirdCopyRange});
    addVectorRow(rows, "uninitialized_fill_n", Own::uninitializedFillN, {At.fill});
    addVectorRow(rows, "object_push_back", Own::objectPushBack, {At.pushBack});
    addVectorRow(rows, "object_insert_n", Own::objectInsertN, {At.insertN});
    addVectorRow(rows, "object_reserve", Own::objectReserve, {At.reserve});
    if constexpr (hasTable)
        addVectorRow(rows, "object_erase", Own::objectErase, {At.erase});
    addVectorRow(rows, "object_resize", RegisteredVector<Record, At>::objectResize, {At.resize});
    if constexpr (!std::is_same_v<Record, messageInfo>)  // That one is a support row.
        addVectorRow(rows, "object_insert_one", Own::objectInsertOne, {At.insertOne});
}

template <VectorAddresses At>
void addWordVector(Rows& rows) {
    using Own = OwnSteps<uint32_t, At>;
    constexpr auto vectorPushBack = Own::objectPushBack;
    constexpr auto vectorInsertOne = Own::objectInsertOne;
    constexpr auto vectorInsertN = Own::objectInsertN;
    addLifetime<uint32_t, At>(rows, nullptr);
    addVectorRow(rows, "vector_tidy", vectorTidy, {At.tidy});
    addVectorRow(rows, "vector_push_back", vectorPushBack, {At.pushBack});
    addVectorRow(rows, "vector_insert_one", vectorInsertOne, {At.insertOne});
    addVectorRow(rows, "vector_insert_n", vectorInsertN, {At.insertN});
    addVectorRow(rows, "pointer_copy", pointerCopy, {At.copyRange});
}

using ByteSteps = OwnSteps<uint8_t, byteVector>;
constexpr auto byteVectorInsertN = ByteSteps::objectInsertN;
constexpr auto byteVectorReserve = ByteSteps::objectReserve;

void addByteVector(Rows& rows) {
    addLifetime<uint8_t, byteVector>(rows, nullptr);
    addVectorRow(rows, "vector_tidy", vectorTidy, {byteVector.tidy});
    addVectorRow(rows, "vector_push_byte", vectorPushByte, {byteVector.pushBack});
    addVectorRow(rows, "object_insert_one", ByteSteps::objectInsertOne, {byteVector.insertOne});
    addVectorRow(rows, "byte_vector_insert_n", byteVectorInsertN, {byteVector.insertN});
}

void byteVectorResize(ClientVector<uint8_t>& vector, uint32_t count, uint8_t value) {
    vector.resize(count, value);
}

}  // namespace

void addVectorRows(Rows& rows) {
    addRecordVector<clanJoinUser, clanJoinUserVector>(rows);
    addVectorRow(rows, "vector_tidy_with", vectorTidyWith, {clanJoinUserVector.tidy});
    addVectorRow(rows, "object_erase_with", objectEraseWith, {clanJoinUserVector.erase});
    addRecordVector<channelInfo, channelInfoVector>(rows);
    addRecordVector<clanInvitation, clanInvitationVector>(rows);
    addRecordVector<rankInfo, rankInfoVector>(rows);
    addRecordVector<roomSlotUser, roomSlotUserVector>(rows);
    addRecordVector<channelUser, channelUserVector>(rows);
    addRecordVector<clanBoardInfo, clanBoardInfoVector>(rows);
    addRecordVector<messageInfo, messageInfoVector>(rows);
    addRecordVector<clanListEntry, clanListEntryVector>(rows);
    addRecordVector<roomInfo, roomInfoVector>(rows);
    addRecordVector<rankEntry, rankEntryVector>(rows);
    addRecordVector<friendInfo, friendInfoVector>(rows);
    addRecordVector<giftInfo, giftInfoVector>(rows);
    addRecordVector<roomMember, roomMemberVector>(rows);
    addRecordVector<itemInfo, itemInfoVector>(rows);
    addRecordVector<clanMemberInfo, clanMemberInfoVector>(rows);
    addRecordVector<avatarInfo, avatarInfoVector>(rows);

    // clang-format off
    using Words = VectorAddresses;
    addWordVector<Words{0, 0x5b0a10, 0x5b2610, 0x5b11e0, 0x5b1280, 0x5b0a30, 0x5b1130, 0x5b1fa0, 0x5b5260}>(rows);
    addWordVector<Words{0, 0x5b0b30, 0x5b2da0, 0x5b14b0, 0x5b1550, 0x5b0b50, 0x5b1400, 0x5b2730, 0x5b52a0}>(rows);
    addWordVector<Words{0, 0x5b0c30, 0x5b34a0, 0x5b1670, 0x5b1710, 0x5b0c50, 0x5b15c0, 0x5b2e30, 0x5b52e0}>(rows);
    addWordVector<Words{0, 0x5b0d30, 0x5b3ba0, 0x5b1830, 0x5b18d0, 0x5b0d50, 0x5b1780, 0x5b3530, 0x5b5320}>(rows);
    addWordVector<Words{0, 0x5b0e30, 0x5b42a0, 0x5b19f0, 0x5b1a90, 0x5b0e50, 0x5b1940, 0x5b3c30, 0x5b5360}>(rows);
    addWordVector<Words{0, 0x5b0f30, 0x5b49a0, 0x5b1bb0, 0x5b1c50, 0x5b0f50, 0x5b1b00, 0x5b4330, 0x5b53a0}>(rows);
    addWordVector<Words{0, 0x5b1030, 0x5b50a0, 0x5b1d70, 0x5b1e10, 0x5b1050, 0x5b1cc0, 0x5b4a30, 0x5b53e0}>(rows);
    addWordVector<Words{0, 0, 0x5bbe40, 0, 0, 0x5bb3d0, 0x5bb530, 0x5bb640, 0x5bbed0}>(rows);
    addWordVector<Words{0, 0x5c70d0, 0x5c5ba0, 0x5c70f0, 0x5c4d00, 0x5c4230, 0x5c4c50, 0x5c5530, 0x5c6f80}>(rows);
    addWordVector<Words{0, 0x5b0b10, 0x5b26a0, 0x5b12f0, 0x5b1390, 0, 0, 0, 0}>(rows);
    // clang-format on

    addByteVector(rows);
    addLifetime<cstring, textVector>(rows, nullptr);
    addVectorRow(rows, "vector_tidy_strings", vectorTidyStrings, {textVector.tidy});
    addLifetime<peerEndpoint, peerVector>(rows, nullptr);
    addVectorRow(rows, "vector_tidy_objects", vectorTidyObjects<sizeof(peerEndpoint)>, {peerVector.tidy});
    addVectorRow(rows, "object_erase_one", OwnSteps<peerEndpoint, peerVector>::objectEraseOne, {0x51d120});
}

void addVectorSupport(Rows& rows) {
    addVectorRow(rows, "vector_insert_one_58f740", OwnSteps<messageInfo, messageInfoVector>::objectInsertOne,
                 {messageInfoVector.insertOne});
    addVectorRow(rows, "byte_vector_reserve", byteVectorReserve, {0x58c310});
    addVectorRow(rows, "byte_vector_resize", byteVectorResize, {0x58f080});
}

namespace supportRows {

constexpr auto copyObjects14 = OwnSteps<clanJoinUser, clanJoinUserVector>::uninitializedCopy;
const Row copyObjects14At59af60Row =
    row(clanJoinUserVector.secondCopyRange, prologueOf("copy_objects_14", clanJoinUserVector.secondCopyRange),
        copyObjects14, "copy_objects_14");
const Row copyObjects14At59bde0Row =
    row(clanJoinUserVector.thirdCopyRange, prologueOf("copy_objects_14", clanJoinUserVector.thirdCopyRange),
        copyObjects14, "copy_objects_14");

}  // namespace supportRows

}  // namespace vantorel
