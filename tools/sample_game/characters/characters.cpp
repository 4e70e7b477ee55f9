/*
 * Generates the sample game's characters, karts and wearable items and writes them as model files.
 * writeCharacters drives one ModelFolder, whose add methods write meshes, skeletons and animations
 * and remember the name of each description file. finish() turns those names into the model list,
 * so it has to come after the last add. The ids passed in become the names of the item files.
 */
#include "sample_game/characters/characters.h"

#include "os/text.h"
#include "sample_game/characters/drivers.h"
#include "sample_game/characters/karts.h"
#include "sample_game/characters/model_writer.h"
#include "sample_game/characters/wardrobe.h"

namespace vantorel::sample {
namespace {

constexpr int hatCount = 9, glassesCount = 9, backpackCount = 6, suitCount = 16;

/// The game asks for another id when character 3 puts on a hat, glasses or a backpack.
std::vector<int32_t> forEveryCharacter(int32_t id) {
    // Hat 2001 also exists as 2401; both descriptions point to one mesh.
    return {id, id + 400};
}

// Written out word for word as Skin.fx, its opening comment included. placeSkinned blends four
// bone transforms by weight and leaves the rest to placeRigid, so the world matrix comes after the
// bones. A bone index must stay below 29, the size of g_mBone.
constexpr std::string_view skinEffect = R"(// Matrix-palette skinning for characters, karts and items.
float4x4 g_mWorldViewProjection;  // View and projection; the world matrix is applied before it.
float4x4 g_mWorld;
float4x4 g_mBone[29];
float g_fAlphaFactor = 1;
texture g_Texture;

sampler skinSampler = sampler_state {
    Texture = <g_Texture>;
    MinFilter = Linear;
    MagFilter = Linear;
    MipFilter = Linear;
};

struct Placed {
    float4 position : POSITION;
    float2 uv : TEXCOORD0;
};

Placed placeRigid(float4 position : POSITION, float2 uv : TEXCOORD0) {
    Placed placed = {mul(mul(position, g_mWorld), g_mWorldViewProjection), uv};
    return placed;
}

Placed placeSkinned(float4 position : POSITION, float2 uv : TEXCOORD0,
                    float4 weights : TEXCOORD1, float4 bones : TEXCOORD2) {
    float4 blended = 0;
    for (int i = 0; i < 4; ++i)
        blended += weights[i] * mul(position, g_mBone[bones[i]]);
    return placeRigid(blended, uv);
}

float4 paint(float2 uv : TEXCOORD0) : COLOR {
    return tex2D(skinSampler, uv) * float4(1, 1, 1, g_fAlphaFactor);
}

technique Render_SkinMesh {
    pass { VertexShader = compile vs_2_0 placeSkinned(); PixelShader = compile ps_2_0 paint(); }
}

technique Render_NoSkinMesh {
    pass { VertexShader = compile vs_2_0 placeRigid(); PixelShader = compile ps_2_0 paint(); }
}
)";

/// Writes models one by one, and at the end the list that names them.
class ModelFolder {
public:
    explicit ModelFolder(const Folder& folder) : folder_(folder) {}

    void addDrivers() {
        // The game gives this skeleton to every item that has none of its own.
        const std::string skeleton = "testBone1.nod";
        write("Node/" + skeleton, nodeFile(driverRig()));
        Names animations;
        // The new name is recorded and used for the path in one go. All drivers share these clips
        // and the skeleton, so they are written once, before the loop.
        for (const Clip& clip : driverClips())
            write("Animation/" + animations.emplace_back(clip.name + ".ani"),
                  animationFile(clip, driverRig()));

        for (const Driver& driver : drivers()) {
            const std::string name = driver.name;
            // The id is the number of characters listed so far, so ids follow the order of
            // drivers() from 0. It must be taken before emplace_back below adds this one.
            const ModelDescription model{int32_t(characters_.size()), name, name + ".msh", skeleton,
                                         animations};
            write("Mesh/" + model.meshFile, meshFile(name, sculptDriver(driver), driverRig()));
            write(characters_.emplace_back(name + ".chr"), characterFile(model));
        }
    }

    // Writes one mesh, named after the first id, and a description for each id: hat 2001 and 2401
    // give hat2001.msh, 2001.itm and 2401.itm. The list of ids must not be empty. The mesh is
    // bound to the drivers' rig, since such an item brings no skeleton.
    void addItem(const char* kind, const std::vector<int32_t>& ids, const Sculpture& shape) {
        const std::string name = format("%s%d", kind, ids.front());
        write("Item/Mesh/" + name + ".msh", meshFile(name, {&shape, 1}, driverRig()));
        for (int32_t id : ids)
            write(items_.emplace_back(format("Item/%d.itm", id)), itemFile({id, name, name + ".msh"}));
    }

    // Like addItem, but the gadget brings its own rig and clip, so its node and animation files
    // are written too, and its names go into a separate list.
    void addGadget(const char* kind, const std::vector<int32_t>& ids, const Gadget& gadget) {
        const std::string name = format("%s%d", kind, ids.front());
        write("Item/Node/" + name + ".nod", nodeFile(gadget.rig));
        write("Item/Mesh/" + name + ".msh", meshFile(name, {&gadget.shape, 1}, gadget.rig));
        write("Item/Animation/" + name + ".ani", animationFile(gadget.clip, gadget.rig));
        for (int32_t id : ids)
            write(animatedItems_.emplace_back(format("Item/%d.kst", id)),
                  animatedItemFile({id, name, name + ".msh", name + ".nod", {name + ".ani"}}));
    }

    void finish() const {
        write(std::string("Texture/") + paletteFileName, paletteTexture().encode(paletteFileName));
        write("ModelFileList.lsf", modelListFile(characters_, items_, animatedItems_));
    }

private:
    // Everything written through here is enciphered and lands below Media/Character, so callers
    // pass paths relative to that folder.
    void write(const std::string& path, Bytes plain) const {
        folder_.writeEnciphered("Media/Character/" + path, std::move(plain));
    }

    // Held by reference, so the folder must outlive this object.
    const Folder& folder_;
    Names characters_, items_, animatedItems_;
};

}  // namespace

void writeCharacters(const Folder& folder) {
    ModelFolder models(folder);
    models.addDrivers();
    // Kart 1001 is also the startingKart that World gives to new accounts, so the numbering has to
    // begin there.
    for (int i = 0; i < kartCount; ++i)
        models.addItem("kart", {1001 + i}, sculptKart(i));
    for (int i = 0; i < hatCount; ++i)
        models.addItem("hat", forEveryCharacter(2001 + i), sculptHat(i));
    for (int i = 0; i < glassesCount; ++i)
        models.addItem("glasses", forEveryCharacter(3001 + i), sculptGlasses(i));
    for (int i = 0; i < backpackCount; ++i)
        models.addGadget("backpack", forEveryCharacter(4001 + i), backpack(i));
    // Suits are shaped to one driver, so each driver has a block of 100 ids: driver 2 with suit 3
    // gives 5204. More than 100 suits would run into the next driver's block.
    for (int driver = 0; driver < std::ssize(drivers()); ++driver)
        for (int i = 0; i < suitCount; ++i)
            models.addItem("suit", {5001 + 100 * driver + i}, sculptSuit(drivers()[driver], suitLivery(i)));
    models.addGadget("key", {6001, 6002}, windUpKey());
    models.finish();
    // Goes through the folder directly and not through ModelFolder, so the effect is neither
    // passed to writeEnciphered nor put below Media/Character.
    folder.write("Skin.fx", skinEffect);
}

}  // namespace vantorel::sample
