// The one-call functions that stand in virtual tables: destructor shells and deleting destructors.

#include "client/containers/rows/families.h"

#include <algorithm>
#include <array>

namespace vantorel {
namespace {

constexpr Address meshTable = 0x6c553c;
constexpr Address meshDestructor = 0x5a2fa0;
constexpr Address namedMeshDestructor = 0x4aa650;

/// For an array, `first` lies just behind the count, and the answer is the start of the block.
template <uint32_t Size, Address Destructor>
void* vectorDeletingDestructor(void* first, uint32_t flags) {
    if (!(flags & wholeArray))
        return deletingDestructor<Destructor>(first, flags);
    int32_t* count = static_cast<int32_t*>(first) - 1;
    client::destroyEach(first, Size, *count, Destructor);
    if (flags & alsoFree)
        clientDeleteArray(count);
    return count;
}

template <uint32_t Value>
uint32_t& set_first(uint32_t& firstWord) {
    return firstWord = Value;
}

/// A destructor that puts its class's table back and goes on to the next step.
template <Address Table, Address Next>
uintptr_t setFirstThen(VirtualTable& object) {
    object = {Table};
    return forwardTo<Next>(&object);
}

/// The browser's client site has five bases, each with a table.
using ClientSiteTables = std::array<Address, 5>;

ClientSiteTables& set_five_vtables(ClientSiteTables& site) {
    return site = {0x6c5f50, 0x6c5f30, 0x6c5f0c, 0x6c5ecc, 0x6c5e8c};
}

inline constexpr const char* thisCallPrologue = "558bec51894dfc";

/// The record destructors' own deleting destructors begin otherwise than the others.
const char* deletingPrologue(Address address) {
    constexpr std::pair<Address, const char*> recordPrologues[] = {
        {0x677210, "56 8b f1 e8 b8 fe ff ff"}, {0x677680, "56 8b f1 e8 98 ff ff ff"},
        {0x677d60, "56 8b f1 e8 08 ff ff ff"}, {0x6787b0, "56 8b f1 e8 e8 fe ff ff"},
        {0x679310, "56 8b f1 e8 68 fe ff ff"}, {0x679770, "56 8b f1 e8 08 ff ff ff"},
        {0x679aa0, "56 8b f1 e8 e8 fd ff ff"}, {0x679f20, "56 8b f1 e8 38 fe ff ff"},
        {0x67b500, "56 8b f1 e8 e8 fe ff ff"},
    };
    const auto found = std::ranges::find(recordPrologues, address, &std::pair<Address, const char*>::first);
    return found != std::end(recordPrologues) ? found->second : thisCallPrologue;
}

template <Address Destructor>
Row deleting(Address address) {
    return row(address, deletingPrologue(address), deletingDestructor<Destructor>, "deleting_destructor");
}

template <uint32_t Size, Address Destructor>
Row deletingArray(Address address) {
    return row(address, "55 8bec 51 894dfc", vectorDeletingDestructor<Size, Destructor>,
               "vector_deleting_destructor");
}

void addDeletingDestructors(Rows& rows) {
    // clang-format off
    addRows(rows, {
        deleting<0x472680>(0x472650), deleting<0x4726e0>(0x472750), deleting<0x4aa650>(0x4aa620),
        deleting<0x6770d0>(0x677210), deleting<0x677620>(0x677680), deleting<0x677c70>(0x677d60),
        deleting<0x6786a0>(0x6787b0), deleting<0x679180>(0x679310), deleting<0x679680>(0x679770),
        deleting<0x679890>(0x679aa0), deleting<0x679d60>(0x679f20), deleting<0x67b3f0>(0x67b500),
        deleting<0x4ad5f0>(0x4ad5c0), deleting<0x506ce0>(0x506b30), deleting<0x506b60>(0x506c80),
        deleting<0x506b80>(0x506cb0), deleting<0x678930>(0x509590), deleting<0x678d00>(0x50a100),
        deleting<0x50deb0>(0x50df20), deleting<0x510e50>(0x510e80), deleting<0x5f6e10>(0x510eb0),
        deleting<0x511520>(0x5114f0), deleting<0x511590>(0x511560), deleting<0x678120>(0x51a4c0),
        deleting<0x528f40>(0x528cd0), deleting<0x528d00>(0x528ee0), deleting<0x528d20>(0x528f10),
        deleting<0x541740>(0x541710), deleting<0x5417b0>(0x541780), deleting<0x5d28d0>(0x586710),
        deleting<0x59c320>(0x59c2a0), deleting<0x59c2d0>(0x59c2f0), deleting<0x59ccc0>(0x59cc90),
        deleting<0x5a1c30>(0x5a1c00), deleting<0x5a2fa0>(0x5a2f70), deleting<0x5b7a80>(0x5b7a50),
        deleting<0x5b9080>(0x5b9050), deleting<0x5c6df0>(0x5c6dc0), deleting<0x5c7a60>(0x5c7a30),
    });
    addRows(rows, {
        deletingArray<32, 0x677ec0>(0x507340), deletingArray<80, 0x678120>(0x507730),
        deletingArray<52, 0x678310>(0x507a50), deletingArray<52, 0x67a540>(0x5294b0),
        deletingArray<84, 0x67a860>(0x52b110), deletingArray<32, 0x67ac40>(0x52e9d0),
        deletingArray<32, 0x67a2c0>(0x52f930), deletingArray<20, 0x67aef0>(0x530600),
        deletingArray<36, 0x67b130>(0x531670), deletingArray<168, 0x59f780>(0x5a16c0),
        deletingArray<576, 0x5a3e60>(0x5a9950), deletingArray<544, 0x5b5e00>(0x5b0440),
        deletingArray<156, 0x5a1b40>(0x5b04b0), deletingArray<216, 0x5a04b0>(0x5b7530),
        deletingArray<124, 0x5b9c10>(0x5ba550), deletingArray<12184, 0x5c74b0>(0x5bd540),
        deletingArray<16, 0x5ba500>(0x5be050), deletingArray<8, 0x5c7190>(0x5be0c0),
        deletingArray<28, 0x5bbf20>(0x5be130), deletingArray<12, 0x5be230>(0x5be1a0),
        deletingArray<84, 0x5c0650>(0x5c0670),
    });
    // clang-format on
}

void addForwards(Rows& rows) {
    constexpr auto name = "forward";
    constexpr Address stubDestructor = 0x5f6d90;
    constexpr Address proxyDestructor = 0x5d4fe0;
    addAt(rows, name, thisCallPrologue, forwardTo<namedMeshDestructor>,
          {0x416310, 0x4163b0, 0x4163d0, 0x4163f0, 0x4164b0, 0x4164d0, 0x4164f0, 0x416510});
    addAt(rows, name, thisCallPrologue, forwardTo<stubDestructor>,
          {0x506b60, 0x506b80, 0x528d00, 0x528d20, 0x59c2d0});
    addAt(rows, name, thisCallPrologue, forwardTo<proxyDestructor>,
          {0x511520, 0x511590, 0x541740, 0x5417b0, 0x59ccc0});
    addAt(rows, name, thisCallPrologue, forwardTo<0x416930>, {0x4165c0});
    addAt(rows, name, thisCallPrologue, forwardTo<0x493f00>, {0x4947b0});
    addAt(rows, name, thisCallPrologue, forwardTo<0x5a2820>, {0x5a1cf0});
    addAt(rows, name, thisCallPrologue, forwardTo<0x5b9a30>, {0x5b9100});
    addAt(rows, name, thisCallPrologue, forwardTo<0x5ba460>, {0x5b9c10});
    addAt(rows, name, thisCallPrologue, forwardTo<0x5bd5b0>, {0x5bbf20});
    addAt(rows, name, thisCallPrologue, forwardTo<0x5c7460>, {0x5c7190});
}

void addFirstWordSetters(Rows& rows) {
    constexpr auto setterPrologue = "55 8bec 51 894dfc";
    addAt(rows, "set_first", setterPrologue, set_first<20>, {0x479aa0, 0x4c4c10});
    addAt(rows, "set_first", setterPrologue, set_first<100>, {0x4fca30});
    addAt(rows, "set_first", setterPrologue, set_first<0x6bfbfc>, {0x4ad5f0});
    addAt(rows, "set_first", setterPrologue, set_first<meshTable>, {meshDestructor});
    addAt(rows, "set_first_then", setterPrologue, setFirstThen<0x6bfba8, 0x4ac440>, {namedMeshDestructor});
    addAt(rows, "set_first_then", setterPrologue, setFirstThen<0x6c1880, 0x5f6e10>, {0x510e50});
    addAt(rows, "set_first_then", setterPrologue, setFirstThen<0x6c54dc, meshDestructor>, {0x5a1c30});
    addAt(rows, "set_first_then", setterPrologue, setFirstThen<0x6c5908, meshDestructor>, {0x5b7a80});
    addAt(rows, "set_first_then", setterPrologue, setFirstThen<0x6c5a18, meshDestructor>, {0x5b9080});
    addAt(rows, "set_five_vtables", setterPrologue, set_five_vtables, {0x5c7a60});
}

}  // namespace

void addShellRows(Rows& rows) {
    addDeletingDestructors(rows);
    addForwards(rows);
    addFirstWordSetters(rows);
}

}  // namespace vantorel
