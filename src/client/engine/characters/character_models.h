#pragma once

// The store of every loaded character and item, and the nine entries through which the game shows them.

#include "client/containers/client_vector.h"
#include "client/engine/models/model.h"
#include "client/engine/render/timers.h"

namespace vantorel {

/// One entry for each racer slot, and the last for the player's own preview.
inline constexpr int32_t modelEntryCount = 9;
inline constexpr int32_t previewEntry = 8;

inline constexpr int32_t maxCharacters = 4;
inline constexpr int32_t maxAnimatedItems = 24;

/// The one item that is worn beside a kart's other extra.
inline constexpr int32_t secondKartExtraId = 6003;

/// Leads from an item id to the model that shows it.
struct ItemRecord {
    /// As the client's: it forgets the model, and the array delete counts on a destructor.
    ~ItemRecord() {
        unused[1] = 0;
        model = nullptr;
    }

    int32_t itemId = -1;
    int32_t values[2] = {-1, -1};
    uint32_t unused[2] = {};
    Ptr32<NpcModel> model = nullptr;
    CLIENT_GAP(24, 152);
    bool usesSpareAnimations = false;
};
CLIENT_SIZE(ItemRecord, 156);

/// The arrays own the models and tracks, the characters' mesh set list its sets, and `discardedParts` its
/// copies. The other lists only point at what the models own; the item mesh sets, the slot tables and the
/// items' skeleton records are freed at load and go into no list.
struct CharacterModels {
    /// Answers 1, or E_FAIL when the effect cannot be created.
    HRESULT loadSkinEffect();

    Ptr32<Model> entries[modelEntryCount] = {};
    Ptr32<NpcModel> items = nullptr;
    Ptr32<NpcModel> animatedItems = nullptr;
    CLIENT_GAP(44, 664);
    PerformanceTimer clock;
    int32_t unusedCounts[4] = {};
    MeshMode meshMode = MeshMode::matrixPalette;  ///< Of the models loaded from now on.
    CLIENT_GAP(724, 728);
    float frameSeconds = 0;
    ClientVector<Ptr32<CMesh>> meshes;
    ClientVector<Ptr32<MeshMaterial>> materials;
    ClientVector<Ptr32<Skeleton>> skeletons;
    ClientVector<Ptr32<MeshSet>> characterMeshSets;
    ClientVector<Ptr32<AnimationSet>> animationSets;
    ClientVector<Ptr32<Model>> loadedCharacters;
    ClientVector<Ptr32<NpcModel>> wearables;
    ClientVector<Ptr32<MeshSet>> itemMeshSets;
    ClientVector<Ptr32<ItemRecord>> wearableRecords;
    ClientVector<Ptr32<NpcModel>> discardedParts;
    Ptr32<IDirect3DDevice9> device = nullptr;
    Ptr32<ID3DXEffect> skinEffect = nullptr;
    Ptr32<IDirect3DVertexDeclaration9> skinDeclaration = nullptr;
    Ptr32<Model> characters = nullptr;
    Ptr32<Bone> loadedBones = nullptr;        ///< The bone records of the skeleton loaded last, its model's.
    Ptr32<void> unused912 = nullptr;          ///< Freed on release; nothing sets it.
    Ptr32<MeshSet> loadingMeshSet = nullptr;  ///< The set that the mesh loader made last.
    int32_t characterCount = 0;
    CLIENT_GAP(924, 928) = {};
    int32_t lastMeshCount = 0;  ///< Of the character loaded last.
    int32_t itemCount = 0;
    int32_t animatedItemCount = 0;
    Ptr32<ItemRecord> itemRecords = nullptr;
    Ptr32<ItemRecord> animatedItemRecords = nullptr;
    Ptr32<KeyFrameTrack> characterTracks[maxCharacters] = {};
    Ptr32<KeyFrameTrack> animatedItemTracks[maxAnimatedItems] = {};
    CLIENT_GAP(1060, 1064);
};
CLIENT_OFFSET(CharacterModels, meshMode, 720);
CLIENT_OFFSET(CharacterModels, device, 892);
CLIENT_OFFSET(CharacterModels, loadedBones, 908);
CLIENT_OFFSET(CharacterModels, loadingMeshSet, 916);
CLIENT_OFFSET(CharacterModels, characterTracks, 948);
CLIENT_SIZE(CharacterModels, 1064);

inline constexpr Global<Ptr32<CharacterModels>> theCharacterModels{0x9e9138};

/// How many places of the two track tables are taken.
inline constexpr Global<int32_t> characterTracksUsed{0x9ea1d4};
inline constexpr Global<int32_t> animatedItemTracksUsed{0x9ea1d8};

CharacterModels& constructModelSet(CharacterModels& models);

/// Keeps the device and loads every model. A `skinning` of 1 asks for the skin effect.
int32_t startRenderer(CharacterModels& models, IDirect3DDevice9* device, int32_t skinning);

/// Measures the frame's seconds, by which `entryApply2d8` advances an entry.
void storeValue2d8(CharacterModels& models);

/// The first mesh of that name among the characters', or null.
CMesh* findMeshByName(CharacterModels& models, const char* name);

/// Frees the item models' geometry.
void updateEntries(CharacterModels& models);

/// The client's unload pass: it releases the models' copies and resources and forgets the lists.
void releaseModels(CharacterModels& models);
/// Frees the model arrays with what the loaders hung on them, and the track tables.
void releaseParts(CharacterModels& models);
/// The destructor: `releaseParts`, then the lists.
void destroy5a8e20(CharacterModels& models);

/// The store's construction, release and lookup.
void addCharacterStoreRows(Rows& rows);

}  // namespace vantorel
