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

constexpr float cardTurnStep = 0.02f;
constexpr float restingAngle = -0.27f;
constexpr D3DCOLOR clearWhite = 0x00ffffff;

enum PreviewAnimation { leanLeft = 1, leanRight = 2, driveForward = 4, standStill = 8, driveBackward = 15 };

/// Each row holds for the meshes up to its own.
struct CameraRun {
    int32_t lastMesh;
    CardCamera camera;
};
constexpr CameraRun previewCameraTable[] = {
    {3, {87.49f}},  {4, {99.5f}},     {6, {101.69f}}, {8, {122}},      {10, {98}},     {19, {105}},
    {23, {85.29f}}, {25, {90.29f}},   {31, {56.28f}}, {32, {63}},      {36, {45.79f}}, {37, {36.9f}},
    {41, {46}},     {44, {30.9f}},    {46, {22.29f}}, {47, {65, -4}},  {48, {110}},    {49, {100}},
    {53, {105}},    {59, {56.28f}},   {61, {22.29f}}, {69, {85.29f}},  {70, {22.29f}}, {72, {85.29f}},
    {78, {105}},    {79, {105, -10}}, {82, {105}},    {83, {85.29f}},  {84, {56.28f}}, {92, {22.29f}},
    {93, {0}},      {107, {120}},     {110, {46}},    {113, {85.29f}}, {114, {120}},
};

/// While it lives, the device draws into the texture, which starts clear.
class PreviewScene {
public:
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

void drawCharacter(int32_t entry, float angle = 0) {
    if (!app().avatarsOn)
        return;
    CharacterModels& models = *theCharacterModels;
    setMatrix(models, entry, scalingMatrix(app().previewScale) * rotationY(angle));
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

void animate(int32_t entry, const CarKeys& keys) {
    if (app().avatarsOn && *windowActive)
        setModelAnimation(*theCharacterModels, entry,
                          keys.right      ? leanRight
                          : keys.left     ? leanLeft
                          : keys.backward ? driveBackward
                          : keys.forward  ? driveForward
                                          : standStill);
}

void turnCharacterByDragging() {
    if (!keyHeld(VK_LBUTTON) || !*windowActive) {
        *draggingCharacter = false;
        *characterAngle = restingAngle;
        return;
    }
    const InZone zone(Zone::Player);
    const POINT cursor = screenCursor();
    if (RECT{33, 153, 265, 357}.contains(cursor))
        *draggingCharacter = true;
    if (*draggingCharacter) {
        *characterAngle -= float(cursor.x - *dragCursorX) / 100;
        *dragCursorX = cursor.x;
    }
}

int32_t meshOf(const Garage& garage, const CardSlot& card) {
    // Offline, my room keeps the cards that a shop page listed, whose indexes run past the owned items.
    if (lobby().mainMenu == MainMenu::MyRoom)
        return card.item < ownedItemCount ? garage.owned[card.item].previewMesh : 0;
    const GarageItem& item = garage.shop[card.item];
    const bool locked = lockedMeshesShown() && item.level > app().level;
    return item.previewMesh + (locked ? 1 : 0);
}

}  // namespace

void drawPreviewMesh(Garage& garage, int32_t mesh) {
    const CardCamera camera = cardCamera(mesh);
    if (camera.distance == 0)
        return;
    lookFrom({0, 0, camera.distance}, camera.targetHeight);
    drawEffectMesh(garage.previewMeshes[mesh]);
}

CardCamera cardCamera(int32_t mesh) {
    if (mesh < 1 || mesh > lastCardMesh)
        return {0};
    return std::ranges::lower_bound(previewCameraTable, mesh, {}, &CameraRun::lastMesh)->camera;
}

void renderCarPreviews(Garage& garage) {
    *cardAngle += cardTurnStep;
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
    for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
        RacerRecord& racer = racerAt(slot);
        if (!racer.inUse)
            continue;
        animate(slot, racer.keys);
        const PreviewScene scene(lobby.slotPreview, *lobby.slots[slot].picture);
        lookFrom({0, 48.69f, -80.09f}, 13.3f);
        if (app().avatarsOn)
            racer.world = Matrix::identity();
        drawCharacter(slot);
        setTwoSided(false);
    }
}

void drawCharacterPreview(Lobby& lobby) {
    turnCharacterByDragging();
    const Lens lens(0.8490791f, 0.82742316f, 2, DepthTest::on);
    const PreviewScene scene(lobby.characterPreview, *lobby.characterPicture);
    animate(avatarSlot, readArrowKeys());
    lookFrom({0, 22, -148}, 22);
    drawCharacter(avatarSlot, 2 * *characterAngle);
}

void renderPreviews(Lobby& lobby) {
    const Lens lens(0.7853982f, 0.7f, 1, DepthTest::asItIs);
    for (int32_t choice = 0; choice < characterChoiceCount; ++choice) {
        const PreviewScene scene(lobby.choicePreview, *lobby.choicePictures[choice]);
        lookFrom({0, 22, -145}, 22);
        drawCharacter(choice);
    }
}

void loadEffectsGarage(Garage& garage) {
    for (int32_t mesh = 1; mesh <= lastCardMesh; ++mesh) {
        client::loadEffectMesh(garage.previewMeshes[mesh],
                               format("./Media/Character/Texture/%d.x", mesh).c_str(), true);
        cloneEffectMesh(garage.previewMeshes[mesh]);
    }
}

void setupEffects(Garage& garage) {
    for (D3DMESH& mesh : std::span(garage.previewMeshes).subspan(1, lastCardMesh))
        client::releaseMeshBuffers(mesh);
}
}  // namespace vantorel
