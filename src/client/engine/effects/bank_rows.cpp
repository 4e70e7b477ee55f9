/*
 * Lists the effect bank's functions as rows, each tying a client address and a byte string to a
 * function and a name. One function answers a short list for drawing, the other adds the long list
 * to the rows that its caller passes in. The small adapters before them turn construction,
 * destruction, field reads and the map insert into plain functions whose address a row can hold.
 * They work directly on the client's records, strings and trees, so they depend on those layouts.
 */
#include "client/engine/effects/particles.h"
#include "client/engine/effects/property_map.h"
#include "client/engine/effects/rows.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/support_rows.h"

#include <memory>

namespace vantorel {
namespace {

/// The effect editor works on the first bank of the system that it is shown.
struct EffectEditor {
    CLIENT_GAP(0, 28);
    // Two steps lead to a bank: this points to a slot, and the slot points to the first bank.
    // Hence `**system` is the bank itself and `(*system)->` reads one of its fields.
    Ptr32<Ptr32<Particles>> system;
};

/// The path is handed over, as the client passes it by value: it is destroyed here.
void pruneAndSave(const EffectEditor& editor, stdStringValue& path) {
    Particles& particles = **editor.system;
    // Without a bank nothing is pruned or written, but the path is still tidied below, because
    // this function owns it either way. Pruning comes before the save, so the save sees the map as
    // pruning left it.
    if (particles.bankCount != 0) {
        pruneEntries(particles.properties[0], particles.meshes[0]);
        stdStringValue copy = path;
        saveStringMap(particles.properties[0], copy);
    }
    path.tidy();
}

// The member is a template argument, so each use becomes a separate function with its own address:
// one row reads `frameCount`, another `tag`. The first bank must have a holder with an animation
// record in it.
template <int32_t EffectAnimation::*Field>
int32_t deepField(const EffectEditor& editor) {
    return (*editor.system)->holders[0].animations[0].*Field;
}

/// The value that the effect editor shows, two records away.
int32_t field4cOf1c(const EffectEditor& editor) {
    return (*editor.system)->editorValue;
}

/// The client's node tree constructor: an empty tree, whose array pointer is left as it was.
NodeTree& client_5c6fc0(NodeTree& tree) {
    // The count alone makes the tree empty: NodeTree::all() and the pose blending both take their
    // length from it.
    tree.count = 0;
    return tree;
}

// Value-initialises a T in memory that the caller provides and answers the same pointer.
template <class T>
T* construct(T* object) {
    return std::construct_at(object);
}

// Runs the destructor only; the memory of the object itself stays with the caller.
template <class T>
void destroy(T* object) {
    std::destroy_at(object);
}

/// Empties a client string without freeing what it held.
stdStringValue* callWithSelf(stdStringValue* text) {
    // With `false` the old contents are not released, so this suits memory that holds no string
    // yet. A string that owns a buffer would lose it.
    stringTidy(*text, false, 0);
    return text;
}

/// A property with empty texts; its frame is the caller's to set.
threeStrings* constructMapEntry(threeStrings* entry) {
    // The entry is raw memory at this point, so the three texts are set up with `false`, as in
    // callWithSelf, and nothing is freed.
    for (stdStringValue* text : {&entry->part, &entry->property, &entry->value})
        stringTidy(*text, false, 0);
    return entry;
}

/// The property first, then its key.
constexpr auto destroy5c3340 = destroy<StringMap::value_type>;

/// What the map's insert writes into its caller's 8 bytes: the key's node, and whether it was new.
template <class Key, class Value>
struct InsertUnique {
    // The pointer takes the first four bytes and the flag the fifth; padding makes up the eight.
    Ptr32<mapNode<Key, Value>> position;
    bool inserted;
};

/// The two ways the maps order their keys.
struct TextOrder {
    // Text keys are compared by the client's own routine, so the search here follows the same
    // order as that routine.
    static constexpr ClientFunction<0x5c6e50, decltype(stdStringCompare)> compare{};
    static bool less(const stdStringValue& a, const stdStringValue& b) { return compare(a, b) < 0; }
};
// A NaN is less than nothing and nothing is less than it, so in a tree that has entries it counts
// as already present and is not inserted.
struct NumberOrder {
    static bool less(float a, float b) { return a < b; }
};

/// The insert of one value through the map's own insert and step-back routines, by their client addresses.
/// A key that is present keeps its value.
template <class Key, class Value, class Order, Address InsertAt, Address StepBackAt>
InsertUnique<Key, Value>& treeInsertUnique(mapValue<Key, Value>& map, InsertUnique<Key, Value>& result,
                                           const MapEntry<Key, Value>& entry) {
    using Node = mapNode<Key, Value>;
    using Position = Ptr32<Node>;
    constexpr ClientFunction<InsertAt, Position&(mapValue<Key, Value>&, Position&, bool, Node*,
                                                 const MapEntry<Key, Value>&)>
        insertAt;
    constexpr ClientFunction<StepBackAt, void(Position&)> stepBack;

    // The head stands for the tree's ends: its parent link leads to the root, its left link to the
    // smallest node, and a link that leads to a node marked `isHead` ends the descent.
    Node* const head = map.head.get();
    Node* last = head;
    // Starts as true so that an empty tree, where the loop does not run, goes to the leftmost case
    // below.
    bool left = true;
    for (Node* node = head->parent.get(); !node->isHead;) {
        last = node;
        // An equal key goes right, because the order is strict. With 2 at the root and 1 and 3
        // below it, a second 2 passes the root, turns left at 3 and ends there; the step back then
        // finds the 2 that is present.
        left = Order::less(entry.first, node->entry.first);
        node = (left ? node->left : node->right).get();
    }
    // A separate copy, because stepping back changes it in place while `last` must remain the
    // parent for the insert.
    Position before = last;
    if (left) {
        // Left of the smallest node there is nothing to step back to, and no equal key can exist.
        // In the tree of 1, 2 and 3, the key 0.5 ends here.
        if (last == head->left.get()) {
            Position inserted{};
            result = {insertAt(map, inserted, true, last, entry), true};
            return result;
        }
        stepBack(before);
    }
    // `before` now holds the greatest key that is not above the new one, so this single test tells
    // new from present. For 2.5 it is 2, and the new node goes left of 3; for 2 it is 2, and
    // nothing is inserted.
    if (Order::less(before->entry.first, entry.first)) {
        Position inserted{};
        result = {insertAt(map, inserted, left, last, entry), true};
        return result;
    }
    result = {before, false};
    return result;
}

}  // namespace

// Each of these rows is also in addEffectBanks with the same address, bytes and name, so a change
// to one has to be made in both.
Rows effectBankDrawingRows() {
    constexpr const char* unwinding = "55 8b ec 6a ff";
    constexpr const char* member = "55 8b ec 51 89 4d fc";
    return {
        row(client::client_5be250, member, client_5be250, "clear_other_34"),
        row(0x5c25f0, "55 8b ec 83 ec 78", drawParticles, "draw_particles_5c25f0"),
        row(0x5be270, unwinding, particleStates, "particle_states_5be270"),
        row(0x5be9f0, unwinding, drawEffectParts, "draw_effect_parts_5be9f0"),
        row(0x5bd950, "55 8b ec 83 ec 58", startParticles, "start_5bd950"),
        row(0x5c5e90, "55 8b ec 83 ec 08", construct<ClientMap<float, LevelEntry>>, "tree_init_5c5e90"),
        row(0x5c06e0, "55 8b ec 83 ec 74", releaseModel, "release_model_5c06e0"),
        row(0x5c2210, "55 8b ec 83 ec 60", updateParticles, "update_particles_5c2210"),
        row(0x5c0220, unwinding, addParticleSystem, "add_particle_system_5c0220"),
        row(0x5bf880, "55 8b ec 81 ec 60 04 00 00", updateAnimation, "update_animation_5bf880"),
        row(0x5bd9c0, "55 8b ec 6a ff 68 70 e7 69 00", loadEffectBank, "load_effect_bank_5bd9c0"),
    };
}

// The two treeInsertUnique rows differ in key type, order and the pair of client routines they
// call; each pair must belong to the map type named beside it.
void addEffectBanks(Rows& rows) {
    constexpr const char* unwinding = "55 8b ec 6a ff";
    constexpr const char* member = "55 8b ec 51 89 4d fc";
    addRows(
        rows,
        {
            row(0x5bd830, unwinding, construct5bd830, "construct_5bd830"),
            row(0x5bd8b0, unwinding, destroy5bd8b0, "destroy_5bd8b0"),
            row(0x5bd950, "55 8b ec 83 ec 58", startParticles, "start_5bd950"),
            row(0x5bd9c0, "55 8b ec 6a ff 68 70 e7 69 00", loadEffectBank, "load_effect_bank_5bd9c0"),
            row(0x5c3870, "55 8b ec 83 ec 34", deleteArrays, "delete_arrays_5c3870"),
            row(0x5c0220, unwinding, addParticleSystem, "add_particle_system_5c0220"),
            row(0x5c06e0, "55 8b ec 83 ec 74", releaseModel, "release_model_5c06e0"),
            row(0x5c08a0, "55 8b ec 83 ec 24", releaseFirstModel, "first_5c08a0"),
            row(0x5c6fe0, unwinding, constructParticleStates, "construct_5c6fe0"),

            row(0x5c25f0, "55 8b ec 83 ec 78", drawParticles, "draw_particles_5c25f0"),
            row(0x5c2210, "55 8b ec 83 ec 60", updateParticles, "update_particles_5c2210"),
            row(client::client_5be250, member, client_5be250, "clear_other_34"),
            row(0x5bf880, "55 8b ec 81 ec 60 04 00 00", updateAnimation, "update_animation_5bf880"),
            row(0x5be270, unwinding, particleStates, "particle_states_5be270"),
            row(0x5be9f0, unwinding, drawEffectParts, "draw_effect_parts_5be9f0"),
            row(0x5c5e90, "55 8b ec 83 ec 08", construct<ClientMap<float, LevelEntry>>, "tree_init_5c5e90"),
            row(0x5c4450, "55 8b ec 83 ec 54",
                treeInsertUnique<float, LevelEntry, NumberOrder, 0x5c4ed0, 0x5c69c0>, "tree_insert_unique"),

            row(0x5c6fc0, member, client_5c6fc0, "set_vtable"),
            row(0x5c71b0, "55 8b ec 6a ff 68 48 ed 69 00", loadNodes, "load_nodes_5c71b0"),
            row(0x5ba5c0, "55 8b ec 6a ff 68 63 e6 69 00", animationHolder, "animation_holder_5ba5c0"),
            row(0x5b9c30, unwinding, loadAnimation, "load_animation_5b9c30"),
            row(0x5ba100, "55 8b ec 81 ec e0 01 00 00", blendEffectKeyFrames, "blend_frames_5ba100"),
            row(0x5ba6e0, "55 8b ec 81 ec e0 01 00 00", blendBones, "blend_bones_5ba6e0"),

            row(0x5bbf80, "55 8b ec 6a ff 68 e6 e6 69 00", loadLmxMesh, "load_mesh_5bbf80"),
            row(0x5c7520, "55 8b ec 83 ec 34", buildMesh, "build_mesh_5c7520"),
            row(0x5bd5b0, "55 8b ec 83 ec 30", releaseMeshes, "release_meshes_5bd5b0"),
            row(0x5bbf40, "55 8b ec 83 ec 08", drawFrameSubsets, "each_5bbf40"),
            row(0x5c78b0, "55 8b ec 83 ec 0c", drawTexturedSubsets, "draw_subsets_5c78b0"),

            row(0x5c33a0, unwinding, loadStringMap, "load_5c33a0"),
            row(0x5c2910, unwinding, saveStringMap, "save_5c2910"),
            row(0x5c2e90, "55 8b ec 6a ff 68 b5 ea 69 00", replaceEntries, "replace_entries_5c2e90"),
            row(0x5c37f0, unwinding, constructMapEntry, "construct_5c37f0"),
            row(0x5c3340, unwinding, destroy5c3340, "destroy_5c3340"),
            row(0x5c3980, "55 8b ec 83 ec 1c", callWithSelf, "call_with_self"),
            row(0x5c39e0, "55 8b ec 83 ec 60",
                treeInsertUnique<stdStringValue, threeStrings, TextOrder, 0x5c4700, 0x5c6b10>,
                "tree_insert_unique"),

            row(0x5c0020, "55 8b ec 6a ff 68 20 e8 69 00", pruneAndSave, "prune_and_save_5c0020"),
            row(0x5bfe50, "55 8b ec 83 ec 10", deepField<&EffectAnimation::frameCount>, "deep_field"),
            row(0x5bfe80, "55 8b ec 83 ec 10", deepField<&EffectAnimation::tag>, "deep_field"),
        });
}

namespace supportRows {

// This row is not in addEffectBanks, and its function is local to this file, so the row is the way
// to reach it. Being const, the object is visible elsewhere only if an extern declaration comes
// before it.
const Row field4cOf1cRow = row(0x5bfe20, "55 8b ec 83 ec 10", field4cOf1c, "field_4c_of_1c");

}  // namespace supportRows

}  // namespace vantorel
