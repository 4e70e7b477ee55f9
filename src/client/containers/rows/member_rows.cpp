// One-line members and destructor bodies of classes whose full records lie in higher folders.

#include "client/containers/client_vector.h"
#include "client/containers/records/room_records.h"
#include "client/containers/rows/families.h"
#include "client/containers/text_width.h"
#include "client/host/heap.h"
#include "client/host/log.h"
#include "client/host/win_types.h"
#include "client/runtime/string_functions.h"

#include <algorithm>
#include <ranges>

namespace vantorel {
namespace {

/// Stores a 32-bit argument, counted from 1 after the object. Pointers come as `Ptr32`.
template <uint32_t Field, int Argument = 1>
void* set_from_arg(void* object, uint32_t first, uint32_t second, uint32_t third) {
    // `Argument` counts from 1, hence the subtraction: with `Argument` 2 the array index is 1 and
    // `second` is stored. The index has no check, so the template takes 1, 2 or 3.
    fieldAt<uint32_t>(object, Field) = std::array{first, second, third}[Argument - 1];
    return object;
}

void addSetters(Rows& rows) {
    constexpr auto name = "set_from_arg";
    // Template arguments are the byte offset of the field, then the argument to store. This row
    // puts the second argument at byte 0x70c; a row that leaves the argument out stores the first.
    addAt(rows, name, set_from_arg<0x70c, 2>, {0x508bd0});
    addAt(rows, name, set_from_arg<0x71c>, {0x50aed0});
    addAt(rows, name, set_from_arg<0xeec>, {0x529300});
    addAt(rows, name, set_from_arg<0x1cc, 2>, {0x5331b0});
    addAt(rows, name, set_from_arg<0x44>, {0x59c440});
    addAt(rows, name, set_from_arg<0x94>, {0x5a0600});
    addAt(rows, name, set_from_arg<0x10>, {0x5a1b60, 0x5a49b0});
    addAt(rows, name, set_from_arg<0x14>, {0x5a1ba0});
    addAt(rows, name, set_from_arg<0x4c>, {0x5a27e0, 0x5b9a10});
    addAt(rows, name, set_from_arg<0x3c, 3>, {0x5a2800});
    addAt(rows, name, set_from_arg<0x8>, {0x5a4970});
    addAt(rows, name, set_from_arg<0xc>, {0x5a4990});
    addAt(rows, name, set_from_arg<0x1f8>, {0x5a4a50});
    addAt(rows, name, set_from_arg<0x130>, {0x5a7fc0});
    addAt(rows, name, set_from_arg<0x1ec>, {0x5b5e90, 0x5b7960});
    addAt(rows, name, set_from_arg<0x18>, {0x5b6620});
    addAt(rows, name, set_from_arg<0x1c>, {0x5b6640});
    addAt(rows, name, set_from_arg<0x20>, {0x5b6660});
    addAt(rows, name, set_from_arg<0x1f0>, {0x5b6700});
}

/// Clears the active byte of each entry of a pool of track objects.
template <uint32_t CountField, uint32_t FirstFlag, uint32_t Stride>
void clear_flags(void* pool) {
    // The count is signed, so 0 or a negative number clears nothing. Flag i lies at `FirstFlag + i
    // * Stride`: with 0xc and 44 the bytes at 12, 56 and 100 are cleared, and the rest of each
    // entry keeps its contents.
    for (int32_t i = 0; i < fieldAt<int32_t>(pool, CountField); ++i)
        fieldAt<uint8_t>(pool, FirstFlag + static_cast<uint32_t>(i) * Stride) = 0;
}

void addFlagClearers(Rows& rows) {
    constexpr auto name = "clear_flags";
    addAt(rows, name, clear_flags<0x388, 0xc, 44>, {0x419400});
    addAt(rows, name, clear_flags<0xb6c, 0x70, 28>, {0x41a290});
    addAt(rows, name, clear_flags<0x304, 0x28, 36>, {0x41d220});
    // Here the count lies behind the entries, at 52008. Flag 999 is at 8 + 999 * 52 = 51956, and a
    // flag 1000 would fall on the count itself, so the count must not pass 1000.
    addAt(rows, name, clear_flags<0xcb28, 0x8, 52>, {0x41eaa0});
    addAt(rows, name, clear_flags<0x15c, 0x38, 28>, {0x43b2a0});
    addAt(rows, name, clear_flags<0xc, 0x10, 280>, {0x43b720});
    addAt(rows, name, clear_flags<0x7e4, 0xc, 20>, {0x43d5e0});
    addAt(rows, name, clear_flags<0x4c4, 0xc, 40>, {0x43fca0});
    addAt(rows, name, clear_flags<0x370, 0x1c, 28>, {0x473db0});
    addAt(rows, name, clear_flags<0x1c2c, 0xc, 36>, {0x4757a0});
    addAt(rows, name, clear_flags<0x118c, 0x54, 44>, {0x4791f0});
}

using Block = Ptr32<uint8_t>;

constexpr ClientFunction<0x67ffa3, char*(char* to, const char* from, size_t count)> copyBytesMbcs;
constexpr ClientFunction<0x51fb70, void(vectorValue<uint8_t>&)> tidyBytes;
constexpr ClientFunction<0x417500, decltype(stringTidy)> tidyString;
/// The start-up's share of the image holds it.
constexpr ImageText fileMeshName{0x6b7a2c, "CD3DFile_Mesh"};

/// Frees a block of the client's new[] that a field holds, and clears the field.
void freeField(Block& field) {
    // An empty field is skipped. As a freed field is set to null through the reference, a second
    // call on it does nothing.
    if (field) {
        clientDeleteArray(field.get());
        field = nullptr;
    }
}

// The offsets are the contract with the client: name at 4 to 515, the two meshes at 516 and 520,
// the count at 524, materials at 532, the flag at 536, then three bytes of padding before textures
// at 540.
struct NamedMeshLayout {
    VirtualTable table;
    FixedText<512> name;
    uint32_t mesh;
    uint32_t localMesh;
    uint32_t materialCount;
    CLIENT_GAP(528, 532);
    Block materials;
    bool usesMaterials;
    Block textures;
};
CLIENT_OFFSET(NamedMeshLayout, textures, 540);

// Builds the object in raw memory. `textures` is not set here, so it means something only once
// `materials` holds a block; `releaseMeshBuffers` relies on that.
NamedMeshLayout& namedObject(NamedMeshLayout& mesh, const char* name) {
    mesh.table = {0x6bfba8};
    auto* bytes = reinterpret_cast<uint8_t*>(&mesh);
    // The copy may fill the whole name, bytes 4 to 515, without an end mark. It must therefore run
    // before the zero is written at 515.
    copyBytesMbcs(reinterpret_cast<char*>(bytes + 4), name, 512);
    mesh.materials = nullptr;
    // Ends the name at 511 bytes at most, and clears the meshes and the count after it.
    std::fill_n(bytes + 515, 8, 0);
    // The two fills overlap at 520 to 522 and together clear bytes 515 to 527: the last name byte,
    // both meshes and the count.
    std::fill_n(bytes + 520, 8, 0);
    mesh.usesMaterials = true;
    return mesh;
}

// One body serves eight client addresses, since those constructors differ in nothing that matters
// here: each gives the mesh the same fixed name and leaves the rest to the address that
// `namedObject` is registered for.
NamedMeshLayout& constructNamed(NamedMeshLayout& mesh) {
    constexpr ClientFunction<0x4aa5a0, decltype(namedObject)> construct;
    return construct(mesh, fileMeshName.get());
}

HRESULT releaseMeshBuffers(NamedMeshLayout& mesh) {
    // This test guards `textures` as well, which the constructor leaves unset. Freeing it without
    // looking at `materials` first could hand the heap a stray value.
    if (mesh.materials) {
        freeField(mesh.materials);
        freeField(mesh.textures);
    }
    // Set whether or not there was anything to free, so a count above 0 does not outlive the
    // materials.
    mesh.materialCount = 0;
    return S_OK;
}

struct ModelLayout {
    VirtualTable table;
    CLIENT_GAP(4, 152);
    Block parts;
};

void destroyModel(ModelLayout& model) {
    // A destructor first puts back the table of its own class, as C++ does, so that virtual calls
    // made during the teardown do not reach a derived class. The object's own memory is not freed
    // here.
    model.table = {0x6c55d4};
    freeField(model.parts);
}

struct NpcModelLayout {
    VirtualTable table;
    CLIENT_GAP(4, 168);
    Block parts;
    CLIENT_GAP(172, 200);
    ClientVector<uint8_t> lists[2];
};

void destroyNpcModel(NpcModelLayout& model) {
    model.table = {0x6c58c4};
    freeField(model.parts);
    // C++ destroys array elements last to first, so the second list goes before the first.
    for (auto& list : model.lists | std::views::reverse)
        tidyBytes(list.layout());
}

struct ItemModelLayout {
    CLIENT_GAP(0, 16);
    // Bytes 16 and 20, which are 0x10 and 0x14 in hexadecimal. `clear_10_14` zeroes both words and
    // releases nothing they may refer to.
    uint32_t references[2];
};

ItemModelLayout& clear_10_14(ItemModelLayout& item) {
    std::ranges::fill(item.references, 0);
    return item;
}

struct LmxObjectLayout {
    CLIENT_GAP(0, 156);
    Block vertices, indices;
};

void freeBuffers5c74b0(LmxObjectLayout& object) {
    // Frees the later field first. Both fields end up null, so a repeated call finds nothing to
    // free.
    freeField(object.indices);
    freeField(object.vertices);
}

struct NodeTreeLayout {
    int32_t nodeCount;
    Block nodes;
};

void freeMember4(NodeTreeLayout& tree) {
    if (tree.nodes) {
        clientDeleteArray(tree.nodes.get());
        // `nodeCount` keeps its value, so a count above 0 does not show that there are nodes; test
        // the pointer.
        tree.nodes = nullptr;
    }
}

struct AnimationHolderLayout {
    CLIENT_GAP(0, 8);
    Block animations;
};

void deleteMember8(AnimationHolderLayout& holder) {
    // This array goes through a deleting destructor, not the plain array delete of the other
    // buffers: the two flags ask it to treat the block as an array and to free it as well.
    constexpr ClientFunction<0x5ba550, void*(void*, uint32_t)> deleteAnimations;
    if (holder.animations)
        deleteAnimations(holder.animations, wholeArray | alsoFree);
    holder.animations = nullptr;
}

struct AnimationLayout {
    CLIENT_GAP(0, 40);
    int32_t frameCount;
    Ptr32<Block> frames;
};

void deletePointerArray(AnimationLayout& animation) {
    for (int32_t i = 0; i < animation.frameCount; ++i) {
        // A reference into the array, so that the null below lands in the array's slot and not in
        // a local copy.
        Block& frame = animation.frames.get()[i];
        if (frame) {
            clientDelete(frame.get());
            frame = nullptr;
        }
    }
    // The array goes last, because the loop still reads the frame pointers from it. Frames are
    // single blocks and the table of pointers is an array block, hence the two kinds of delete.
    clientDeleteArray(animation.frames.get());
}

struct ParticleStateLayout {
    CLIENT_GAP(0, 68);
    ClientVector<uint32_t> textures;
};

void releaseParticleTextures(ParticleStateLayout& state) {
    constexpr ClientFunction<0x5c4d00, void(vectorValue<uint32_t>&)> tidyTextures;
    tidyTextures(state.textures.layout());
}

struct SessionClientLayout {
    CLIENT_GAP(0, 36);
    Ptr32<DeletableObject> netClient;
};

void deleteMember24(SessionClientLayout& session) {
    deleteObject(session.netClient);
    session.netClient = nullptr;
}

using Outfit = std::array<int32_t, 18>;

struct RacerLayout {
    bool used;
    CLIENT_GAP(1, 456);
    FixedText<32> name;
    uint8_t label;
    CLIENT_GAP(489, 628);
    uint8_t labelState;
    CLIENT_GAP(629, 736);
    int32_t nameWidth;
    Outfit outfit;
    CLIENT_GAP(812, 945);
    bool alive;
    CLIENT_GAP(946, 1472);
};
// `racers[slot]` steps by this size, so slot 2 starts at byte 2944. A wrong size would put every
// slot but the first in the wrong place.
CLIENT_SIZE(RacerLayout, 1472);

// Fills the fields named here and leaves the gaps of the slot as they were. `slot` is not checked,
// so the caller must pass one that lies inside the array.
void initRacerSlot(RacerLayout* racers, int32_t slot, const char* name, const Outfit& outfit) {
    RacerLayout& racer = racers[slot];
    racer.used = true;
    racer.name = name;
    racer.label = racer.labelState = 0;
    // Measured from the slot's own copy, so the width belongs to the text that the slot holds. The
    // name must be stored before this line.
    racer.nameWidth = client::measureTextWidth(racer.name.c_str());
    racer.outfit = outfit;
    racer.alive = false;
}

/// The embedded browser is a host object, whose table holds host pointers.
struct Browser {
    // The order is the interface: `Release` is entry 2 and `Navigate` entry 11 of the table.
    // Changing the length of either filler array would make the calls land on other methods.
    struct Methods {
        void* before[2];
        uint32_t (*Release)(Browser*);
        void* between[8];
        HRESULT (*Navigate)(Browser*, const char16_t* address, void*, void*, void*, void*);
    };
    const Methods* methods;
};

/// Despite its name, this shows a page in the embedded browser, if there is one.
void playSoundObject(void*, const char* address) {
    constexpr Global<Ptr32<Browser>> theBrowser{0x9e9070};
    constexpr ClientFunction<0x471c90, decltype(cstringaFrom)> textFrom;
    constexpr ClientFunction<0x471d50, decltype(cstringaText)> textAsBstr;
    constexpr ClientFunction<0x472200, decltype(cstringaRelease)> releaseText;
    // Raw storage for a text that the client's function builds in place. No destructor runs for
    // it, so `releaseText` has to be called by hand, with or without a browser.
    alignas(cstringa) std::byte slot[sizeof(cstringa)];
    cstringa& page = textFrom(*reinterpret_cast<cstringa*>(slot), address);
    if (Browser* browser = theBrowser.get()) {
        char16_t* text = textAsBstr(page);
        browser->methods->Navigate(browser, text, nullptr, nullptr, nullptr, nullptr);
        browser->methods->Release(browser);
        // The browser copies the address; kept, the text would be lost memory for every page shown.
        freeBstr(text);
    }
    releaseText(page);
}

/// The count, then the bytes that the message holds, each at its place up to the length; a count of 0 or less
/// reads nothing. A count that the buffer's block cannot hold leaves the buffer empty: the bytes would
/// overrun the block.
void* readByteBlock(void* message, byteBuffer& buffer) {
    constexpr ClientFunction<0x5f8f00, bool(void* message, void* bytes, int32_t count)> readBytes;
    if (int32_t count = 0; readBytes(message, &count, sizeof count)) {
        // The test for a positive count comes before the cast, since a negative count would turn
        // into a huge `size_t`. With a block of 64 bytes a count of 64 passes and 65 is refused.
        if (count > 0 && static_cast<size_t>(count) > gameAllocSize(buffer.data)) {
            log("message: byte block of %d bytes refused", count);
            buffer.length = 0;
            return message;
        }
        buffer.length = count;
    }
    for (int32_t i = 0; i < buffer.length; ++i) {
        uint8_t byte = 0;
        // A failed read leaves the old byte at that place, and the length stays as announced. If
        // the count itself could not be read, the loop runs over the length the buffer already
        // had.
        if (readBytes(message, &byte, 1))
            buffer.data[i] = byte;
    }
    return message;
}

}  // namespace

void addMemberRows(Rows& rows) {
    addSetters(rows);
    addFlagClearers(rows);
    addAt(rows, "construct_named", constructNamed,
          {0x417db0, 0x4180b0, 0x418100, 0x418150, 0x418440, 0x418490, 0x4184e0, 0x418530});
    addRows(rows, {
                      row(0x4aa5a0, namedObject, "named_object"),
                      row(0x4ac440, releaseMeshBuffers, "release_mesh_buffers"),
                      row(0x5a3e60, destroyModel, "destroy_5a3e60"),
                      row(0x5b5e00, destroyNpcModel, "destroy_5b5e00"),
                      row(0x5a1b40, clear_10_14, "clear_10_14"),
                      row(0x5c74b0, freeBuffers5c74b0, "free_buffers_5c74b0"),
                      row(0x5c7460, "55 8bec 83ec08", freeMember4, "free_member_4"),
                      row(0x5ba500, deleteMember8, "delete_member_8"),
                      row(0x5ba460, deletePointerArray, "delete_pointer_array"),
                      row(0x5c0650, releaseParticleTextures, "member_call"),
                      row(0x59c460, deleteMember24, "delete_member_24"),
                      row(0x4909d0, initRacerSlot, "init_racer_slot"),
                      row(0x471b10, playSoundObject, "play_sound_object"),
                      row(0x55eb80, readByteBlock, "read_byte_block"),
                  });
}

}  // namespace vantorel
