/*
 * Prepares freshly allocated singletons and lists these set-ups in the registry's rows. One
 * template starts the nested arrays of the effect and checkpoint pools, the other empties a page's
 * list and zeroes the bytes around it. Both take members as template arguments and work out the
 * object's type from them, and both return the object they were given, as the declared client
 * functions do.
 */
#include "client/game/shell/object_set_ups.h"

#include <cstring>
#include <memory>
#include <type_traits>

namespace vantorel {
namespace {

// Takes the type of a pointer to member apart to find the class it belongs to: &LineLaser::entries
// yields LineLaser. Other types have no definition and fail to compile.
template <class>
struct MemberOf;
template <class Owner, class Type>
struct MemberOf<Type Owner::*> {
    using owner = Owner;
};
template <auto Member>
using OwnerOf = typename MemberOf<decltype(Member)>::owner;

/// Builds the array `Nested` inside each of the pool's `Rows`. Their elements have no constructor of their
/// own, so this writes no byte: the pool's functions give every value before they read it.
template <auto Rows, auto Nested>
OwnerOf<Rows>& buildNested(OwnerOf<Rows>& pool) {
    for (auto& row : pool.*Rows) {
        auto& nested = row.*Nested;
        // Stops the build when an element type gains a constructor or a default member value,
        // because the loop would then overwrite memory that it must leave alone.
        static_assert(
            std::is_trivially_default_constructible_v<std::remove_reference_t<decltype(nested[0])>>);
        std::uninitialized_default_construct(std::begin(nested), std::end(nested));
    }
    return pool;
}

/// Makes the page's list empty and clears every other byte of the object.
template <auto List>
OwnerOf<List>& initListAndZeros(OwnerOf<List>& object) {
    auto& list = object.*List;
    // Constructs over whatever the bytes hold and runs no destructor, so the object must not hold
    // a live list yet.
    std::construct_at(&list);
    auto* const first = reinterpret_cast<uint8_t*>(&object);
    auto* const listFirst = reinterpret_cast<uint8_t*>(&list);
    auto* const listEnd = listFirst + sizeof list;
    // The two clears stop at the list's edges, since zeros over it could undo its constructor.
    // With a list of 12 bytes at offset 16 in an object of 64, they cover bytes 0 to 15 and 28 to
    // 63.
    std::memset(first, 0, static_cast<size_t>(listFirst - first));
    std::memset(listEnd, 0, static_cast<size_t>(first + sizeof object - listEnd));
    return object;
}

}  // namespace

// Each row pairs a declared client function with the template for the same pool. The number in the
// row's name repeats the address in that declaration, as 417730 does for buildLineLaserRows, so
// the two must change together.
void addGameApp(Rows& rows) {
    addRows(rows,
            {
                row(client::buildLineLaserRows, buildNested<&LineLaser::entries, &Beam::vertices>,
                    "build_nested_417730"),
                row(client::buildBulletLaserRows, buildNested<&BulletLaser::entries, &LaserShot::vertices>,
                    "build_nested_4177a0"),
                row(client::buildShadowRows, buildNested<&Shadows::entries, &BlobShadow::vertices>,
                    "build_nested_417800"),
                row(client::buildMissileSmokeRows, buildNested<&MissileSmoke::entries, &SmokeTrail::history>,
                    "build_nested_417e00"),
                row(client::buildPlayerSmokeRows, buildNested<&PlayerSmoke::entries, &SpeedStreak::history>,
                    "build_nested_417e70"),
                row(client::buildCheckpointRows, buildNested<&Checkpoints::blocks, &CheckpointBlock::records>,
                    "build_nested_417ed0"),
            });
}

void addListAndZerosRows(Rows& rows) {
    addRows(rows, {
                      row(client::initWeaponListAndZeros, initListAndZeros<&WeaponList::owned>,
                          "init_list_and_zeros_4181a0"),
                      row(client::initTrophiesAndZeros, initListAndZeros<&Trophies::owned>,
                          "init_list_and_zeros_4182f0"),
                  });
}

}  // namespace vantorel
