/*
 * Renders 3D models into textures, which the lobby then draws like ordinary pictures. The drawing
 * functions share one pattern: a PreviewScene directs the device into a texture and clears it,
 * lookFrom places the camera, and the model is drawn before the scene closes. For the character
 * pictures a Lens sets the projection around this; the cards use the projection the device already
 * has. The cards' meshes have to be loaded by loadEffectsGarage first, and the camera values start
 * as describePreviews sets them. Arrow keys and mouse drags are read here too, so the models lean,
 * drive and turn.
 */
#include "client/game/lobby/previews.h"

#include "client/engine/characters/model_entries.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/game/lobby/input.h"
#include "client/game/shell/layout.h"
#include "client/game/shell/switches.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<float> cardAngle{0x9e9c98};
constexpr Global<int32_t> dragCursorX{0x9e9680};
constexpr Global<float> characterAngle{0x9e9684};
constexpr Global<bool> draggingCharacter{0x9e9688};

// The cameras: kept in the client's data, where they can be tuned while the game runs.
constexpr Global<float> racerTargetHeight{0x9e5594}, racerDistance{0x9e5598}, racerEyeHeight{0x9e559c};
constexpr Global<float> ownHeight{0x9e55a0}, ownEyeZ{0x9e55a4};
constexpr Global<float> choiceHeight{0x9e55b4}, choiceEyeZ{0x9e55b8};
constexpr Global<float> cardNearest{0x9e56a8}, cardNear{0x9e56ac}, cardMiddle{0x9e56b0}, cardFar{0x9e56b4},
    cardSuit{0x9e56b8};

// In radians for each call of renderCarPreviews, so a full turn takes about 314 calls.
constexpr float cardTurnStep = 0.02f;
constexpr float restingAngle = -0.27f;
// White with zero alpha, so the parts of a texture that no model covers can stay transparent when
// it is drawn with blending.
constexpr D3DCOLOR clearWhite = 0x00ffffff;

enum PreviewAnimation { leanLeft = 1, leanRight = 2, driveForward = 4, standStill = 8, driveBackward = 15 };

constexpr int32_t undrawnMesh = 93;

/// Each row holds for the meshes up to its own. A distance in the client's data is read where it lies.
struct CameraRun {
    int32_t lastMesh;
    float distance;
    Address distanceAt = 0;
    float targetHeight = 0;
};
// The rows must stay in ascending order of lastMesh, because cardCamera searches them by halving,
// and the last row must reach lastCardMesh. Mesh 5 falls to the row of 6, whose distance is read
// from cardFar; mesh 47 has a row of its own, with distance 65 and a target 4 below the origin.
constexpr CameraRun previewCameraTable[] = {
    {3, 0, cardSuit.address},
    {4, 99.5f},
    {6, 0, cardFar.address},
    {8, 122},
    {10, 98},
    {19, 105},
    {23, 85.29f},
    {25, 90.29f},
    {31, 0, cardMiddle.address},
    {32, 63},
    {36, 0, cardNear.address},
    {37, 36.9f},
    {41, 46},
    {44, 0, cardNearest.address},
    {46, 22.29f},
    {47, 65, 0, -4},
    {48, 110},
    {49, 100},
    {53, 105},
    {59, 0, cardMiddle.address},
    {61, 22.29f},
    {69, 85.29f},
    {70, 22.29f},
    {72, 85.29f},
    {78, 105},
    {79, 105, 0, -10},
    {82, 105},
    {83, 85.29f},
    {84, 0, cardMiddle.address},
    {92, 22.29f},
    {93, 0},
    {107, 120},
    {110, 46},
    {113, 85.29f},
    {114, 120},
};

/// While it lives, the device draws into the texture, which starts clear.
class PreviewScene {
public:
    // GetSurfaceLevel adds a reference, which the destructor gives back after the scene has ended.
    // The target has room for one surface, so scenes on the same target must follow one another
    // and not overlap. The depth buffer is cleared along with the colour, or the depths of the
    // previous preview could hide parts of this one.
    PreviewScene(PreviewTarget& target, IDirect3DTexture9& texture) : target_(target) {
        texture.GetSurfaceLevel(0, target.surface);
        target.renderer->BeginScene(target.surface);
        theDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clearWhite);
    }
    ~PreviewScene() {
        target_.renderer->EndScene();
        safeRelease(target_.surface);
    }
    PreviewScene(const PreviewScene&) = delete;
    PreviewScene& operator=(const PreviewScene&) = delete;

private:
    PreviewTarget& target_;
};

enum class DepthTest { asItIs, on };

/// While it lives, the device has this projection.
class Lens {
public:
    // The old projection is read before the new one is set, and the destructor puts it back. The
    // depth states are not restored: once switched on here they stay on.
    Lens(float fieldOfView, float aspect, float nearZ, DepthTest depth)
        : kept_(theDevice->transform(D3DTS_PROJECTION)) {
        theDevice->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(fieldOfView, aspect, nearZ, 1000));
        if (depth == DepthTest::on)
            setRenderStates({{D3DRS_ZENABLE, true}, {D3DRS_ZWRITEENABLE, true}});
    }
    ~Lens() { theDevice->SetTransform(D3DTS_PROJECTION, kept_); }
    Lens(const Lens&) = delete;
    Lens& operator=(const Lens&) = delete;

private:
    Matrix kept_;
};

void lookFrom(Vec3 eye, float targetHeight) {
    theDevice->SetTransform(D3DTS_VIEW, lookAtLH(eye, {0, targetHeight, 0}, {0, 1, 0}));
}

void useMipMaps(bool on) {
    theDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, on ? D3DTEXF_LINEAR : D3DTEXF_NONE);
}

// With avatars off nothing is drawn, and the texture keeps the clear background of its scene.
void drawCharacter(int32_t entry, const Matrix& world) {
    if (!app().avatarsOn)
        return;
    CharacterModels& models = *theCharacterModels;
    setMatrix(models, entry, world);
    entryApply2d8(models, entry);
    useMipMaps(false);
    entryVirtual8(models, entry);
    useMipMaps(true);
}

/// The arrow keys move the player's driver in the lobby too, and the room sees it.
const CarKeys& readArrowKeys() {
    CarKeys& keys = localRacer().keys;
    keys.forward = keyActive(VK_UP);
    keys.backward = keyActive(VK_DOWN);
    keys.left = keyActive(VK_LEFT);
    keys.right = keyActive(VK_RIGHT);
    return keys;
}

/// Each arrow that is down sets its animation in turn, so the last of them shows.
void animate(int32_t entry, const CarKeys& keys) {
    // While the window is inactive the model keeps the animation it had.
    if (!*windowActive)
        return;
    // The order decides which one shows: with up and left both down, leanLeft is set after
    // driveForward and stays.
    const std::pair<bool, PreviewAnimation> arrows[] = {{keys.forward, driveForward},
                                                        {keys.backward, driveBackward},
                                                        {keys.left, leanLeft},
                                                        {keys.right, leanRight}};
    bool any = false;
    for (const auto& [down, animation] : arrows)
        if (down) {
            any = true;
            if (app().avatarsOn)
                setModelAnimation(*theCharacterModels, entry, animation);
        }
    if (!any && app().avatarsOn)
        setModelAnimation(*theCharacterModels, entry, standStill);
}

void turnCharacterByDragging() {
    if (!keyHeld(VK_LBUTTON) || !*windowActive) {
        *draggingCharacter = false;
        *characterAngle = restingAngle;
        return;
    }
    const InZone zone(Zone::Player);
    const POINT cursor = cursorPosition();
    // The drag has to begin on the character's picture, but then goes on outside it until the
    // mouse button is released or the window loses focus, when the model springs back to its
    // resting angle.
    if (RECT{33, 153, 265, 357}.contains(cursor))
        *draggingCharacter = true;
    if (*draggingCharacter) {
        *characterAngle -= float(cursor.x - *dragCursorX) / 100;
        *dragCursorX = cursor.x;
    }
}

// Answers the number of the mesh for a card, or 0 for none, which drawPreviewMesh leaves undrawn.
// A locked shop item uses the mesh right after its own: an item with mesh 20 that needs level 5
// shows mesh 21 to a player of level 4.
int32_t meshOf(const Garage& garage, const CardSlot& card) {
    // Offline, my room keeps the cards that a shop page listed, whose indexes run past the owned items.
    if (lobby().mainMenu == MainMenu::MyRoom)
        return card.item < ownedItemCount ? garage.owned[card.item].previewMesh : 0;
    const GarageItem& item = garage.shop[card.item];
    const bool locked = lockedMeshesShown() && item.level > app().level;
    return item.previewMesh + (locked ? 1 : 0);
}

}  // namespace

// Sets the view but not the world matrix, so the caller turns the mesh beforehand. The eye stands
// on the positive side of the z axis, while the characters' cameras start on the negative side.
void drawPreviewMesh(Garage& garage, int32_t mesh) {
    if (mesh < 1 || mesh > lastCardMesh || mesh == undrawnMesh)
        return;
    const CardCamera camera = cardCamera(mesh);
    lookFrom({0, 0, camera.distance}, camera.targetHeight);
    drawEffectMesh(garage.previewMeshes[mesh]);
}

CardCamera cardCamera(int32_t mesh) {
    if (mesh < 1 || mesh > lastCardMesh || mesh == undrawnMesh)
        return {0};
    // The check above keeps the mesh within 1 to lastCardMesh, so the search finds a row and the
    // result can be dereferenced. Raising lastCardMesh needs a row that reaches the new number.
    const CameraRun& run = *std::ranges::lower_bound(previewCameraTable, mesh, {}, &CameraRun::lastMesh);
    // A distance kept in the client's data is read at each call, so a tuned value takes effect
    // with the next preview.
    return {run.distanceAt ? *toPtr<const float>(run.distanceAt) : run.distance, run.targetHeight};
}

void renderCarPreviews(Garage& garage) {
    *cardAngle += cardTurnStep;
    // Without culling, the back faces of a turning mesh are drawn too. These states, the mip
    // filter and the world and view matrices are set to fixed values after the loop, not to what
    // they were before.
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_ALPHABLENDENABLE, true}});
    useMipMaps(false);
    for (const CardSlot& card : garage.cards) {
        if (!card.shown)
            continue;
        const PreviewScene scene(garage.cardPreview, *card.preview);
        theDevice->SetTransform(D3DTS_WORLD, rotationY(*cardAngle));
        drawPreviewMesh(garage, meshOf(garage, card));
    }
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ALPHABLENDENABLE, false}});
    useMipMaps(true);
    resetWorldTransform();
    theDevice->SetTransform(D3DTS_VIEW, Matrix::identity());
}

void drawRacerPreviews(Lobby& lobby) {
    const Lens lens(0.83775806f, 0.871345f, 1, DepthTest::on);
    readArrowKeys();
    // The slot's number is also the entry of its model. The local keys are read just before, so
    // the player's own driver moves by the keys of this frame.
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        if (racerAt(slot).inUse)
            animate(slot, racerAt(slot).keys);
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        RacerRecord& racer = racerAt(slot);
        if (!racer.inUse)
            continue;
        const PreviewScene scene(lobby.slotPreview, *lobby.slots[slot].picture);
        // With the starting values the eye is 48.69 high and 80.09 away and looks at a point 13.3
        // high, so the view slopes down by about 24 degrees.
        lookFrom({0, *racerEyeHeight, -*racerDistance}, *racerTargetHeight);
        if (app().avatarsOn)
            racer.world = Matrix::identity();
        const float scale = app().previewScale;
        drawCharacter(slot, scalingMatrix(scale) * translationMatrix(0, 0, 0));
        setTwoSided(false);
    }
}

void drawCharacterPreview(Lobby& lobby) {
    turnCharacterByDragging();
    const Lens lens(0.8490791f, 0.82742316f, 2, DepthTest::on);
    const PreviewScene scene(lobby.characterPreview, *lobby.characterPicture);
    animate(avatarSlot, readArrowKeys());
    lookFrom({0, *ownHeight, *ownEyeZ}, *ownHeight);
    // The model turns by twice the angle.
    const Matrix turn = rotationY(*characterAngle);
    // Applying the turn twice makes the resting angle of -0.27 show as -0.54 radians.
    drawCharacter(avatarSlot, scalingMatrix(app().previewScale) * turn * turn);
}

void renderPreviews(Lobby& lobby) {
    // The depth states are left as the caller has them. The choice's number serves as the model's
    // entry, so this sets the matrices of entries that drawRacerPreviews uses for its slots.
    const Lens lens(0.7853982f, 0.7f, 1, DepthTest::asItIs);
    for (int32_t choice = 0; choice < characterChoiceCount; ++choice) {
        const PreviewScene scene(lobby.choicePreview, *lobby.choicePictures[choice]);
        lookFrom({0, *choiceHeight, *choiceEyeZ}, *choiceHeight);
        drawCharacter(choice, scalingMatrix(app().previewScale));
    }
}

void loadEffectsGarage(Garage& garage) {
    // Slot 0 stays unused, because a card's mesh number of 0 means no mesh.
    for (int32_t mesh = 1; mesh <= lastCardMesh; ++mesh) {
        client::loadEffectMesh(garage.previewMeshes[mesh],
                               format("./Media/Character/Texture/%d.x", mesh).c_str(), true);
        cloneEffectMesh(garage.previewMeshes[mesh]);
    }
}

void describePreviews(ImageBuilder& image) {
    image.set(racerTargetHeight, 13.3f);
    image.set(racerDistance, 80.09f);
    image.set(racerEyeHeight, 48.69f);
    image.set(ownHeight, 22.0f);
    image.set(ownEyeZ, -148.0f);
    image.set(choiceHeight, 22.0f);
    image.set(choiceEyeZ, -145.0f);
    image.set(cardNearest, 30.9f);
    image.set(cardNear, 45.79f);
    image.set(cardMiddle, 56.28f);
    image.set(cardFar, 101.69f);
    image.set(cardSuit, 87.49f);
}

// Begins at slot 1 as the loading does, so the unused slot 0 is passed over.
void setupEffects(Garage& garage) {
    for (D3DMESH& mesh : std::span(garage.previewMeshes).subspan(1, lastCardMesh))
        client::releaseMeshBuffers(mesh);
}
}  // namespace vantorel
