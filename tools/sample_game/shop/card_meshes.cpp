/*
 * Builds the small 3D models that turn on the shop's cards and writes one numbered mesh file for
 * each card number. An item's code picks the sculptures to show, framing() fits them to the camera
 * of that card number, and cardMesh() turns their facets into a textured, unlit mesh. The items
 * come from shopRecords(), which the description sheets read too. Numbers that no item claims get
 * a parcel, so the numbering has no holes.
 */
#include "client/game/lobby/previews.h"
#include "sample_game/characters/drivers.h"
#include "sample_game/characters/karts.h"
#include "sample_game/characters/model_writer.h"
#include "sample_game/characters/wardrobe.h"
#include "sample_game/kit/mesh_builder.h"
#include "sample_game/shop/shop_art.h"

#include <algorithm>
#include <map>

namespace vantorel::sample {
namespace {

using enum Pigment;
using Goods = std::vector<Sculpture>;

constexpr Vec3 upwards{0, 1, 0}, backwards{0, 0, 1};

Sculpture parcel() {
    Sculpture box;
    // The ribbons are 0.6 longer than the box where they cross it, so they stand out from its
    // faces instead of lying in the same plane.
    box.block(Red, {}, {16, 14, 16});
    box.block(Yellow, {}, {4, 14.6f, 16.6f});
    box.block(Yellow, {}, {16.6f, 14.6f, 4});
    for (float side : bothSides)
        box.hoop(Yellow, {3 * side, 9, 0}, backwards, 2.2f, 1.2f, 8);
    return box;
}

Sculpture keyCap() {
    Sculpture key;
    // The three white strokes form an F. They are 7 deep against the cap's 6, so they show on its
    // surface.
    key.block(Blue, {}, {18, 18, 6});
    key.block(White, {-3, 0, 0}, {2.6f, 12, 7});
    key.block(White, {0.5f, 4.7f, 0}, {8, 2.6f, 7});
    key.block(White, {}, {6, 2.4f, 7});
    return key;
}

Sculpture padlock() {
    Sculpture lock;
    lock.block(Violet, {}, {16, 13, 7});
    lock.hoop(Silver, upwards * 7, backwards, 4.6f, 2, 14);
    lock.rod(Ink, backwards * -3.8f, backwards * 3.8f, 2, 2, 10);
    return lock;
}

Sculpture steeringWheel() {
    Sculpture wheel;
    wheel.hoop(Teal, {}, backwards, 9, 2.6f, 16);
    for (Vec3 rim : {Vec3{9, 2, 0}, Vec3{-9, 2, 0}, Vec3{0, -9, 0}})
        wheel.rod(Silver, {}, rim, 1.4f, 1);
    wheel.ball(Yellow, {}, {3, 3, 2});
    return wheel;
}

/// The thousands of an item's code are its kind, and the rest counts from 1.
Goods goodsOf(int32_t code) {
    // Code 3005 is kind 3 with number 4, counted from 0 for the sculpting functions. The model is
    // picked with the whole code modulo the number of drivers, so it stays in range for items that
    // are not drivers too.
    const int number = code % 1000 - 1;
    const Driver& model = drivers()[size_t(code) % drivers().size()];
    const auto figure = sculptDriver(model);
    const Sculpture& head = figure[1];
    switch (code / 1000) {
    case 0: return {figure.begin(), figure.end()};
    case 1: return {sculptKart(number)};
    case 2: return {sculptHat(number), head};
    // Worn items are shown with the parts of the model they sit on, so framing() fits the item and
    // those parts together.
    case 3: return {sculptGlasses(number), figure[0], head};
    case 4: return {backpack(number).shape};
    case 5: return {sculptSuit(model, suitLivery(number)), head};
    default: return {code == 8001 ? keyCap() : code == 8004 ? padlock() : steeringWheel()};
    }
}

/// Centres the goods before the card's camera, as large as fits while they turn.
Placement framing(const Goods& goods, CardCamera camera) {
    // The goods' radius as a share of the camera's distance. At distance 10, goods of radius 21
    // are scaled by 10 * 0.63 / 21 = 0.3.
    constexpr float radiusPerDistance = 0.63f;
    constexpr float far = 1e6f;
    Vec3 low{far, far, far}, high{-far, -far, -far};
    std::vector<Vec3> corners;
    for (const Sculpture& piece : goods)
        for (const Sculpture::Facet& facet : piece.facets())
            corners.insert(corners.end(), facet.corners.begin(), facet.corners.end());
    for (Vec3 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
    }
    const Vec3 centre = (low + high) * 0.5f;
    // The radius reaches from the box's centre to the farthest corner, so no corner leaves this
    // sphere however the goods turn. It is a divisor below, so the goods need at least one facet
    // away from the centre.
    float radius = 0;
    for (Vec3 corner : corners)
        radius = std::max(radius, length(corner - centre));
    const float scale = std::max(camera.distance, 1.0f) * radiusPerDistance / radius;
    return {.at = upwards * camera.targetHeight - centre * scale, .scale = {scale, scale, scale}};
}

Bytes cardMesh(const Goods& goods, int32_t number, bool locked) {
    MeshBuilder mesh;
    mesh.useMaterial(paletteFileName);
    // Both placements are kept in named variables so that they last while the triangles are added.
    const auto facingCamera = mesh.place({.yaw = pi});
    const auto framed = mesh.place(framing(goods, cardCamera(number)));
    for (const Sculpture& piece : goods) {
        for (const Sculpture::Facet& facet : piece.facets()) {
            const auto& [a, b, c] = facet.corners;
            // The facet's direction helps to choose its texel, which puts the shading into the
            // colour. Locked goods swap each paint for Steel but keep that shading.
            const Vec2 texel =
                paletteCoordinates(locked ? Steel : facet.paint, normalized(cross(b - a, c - a)));
            mesh.useSwatch({texel.x, texel.y});
            mesh.triangle(a, b, c);
        }
    }
    // The cards are drawn unlit, and without normals more vertices are equal.
    for (MeshVertex& vertex : mesh.vertices())
        vertex.normal = upwards;
    // Has to come after the normals are made equal, or vertices that differ in nothing else would
    // stay apart.
    mesh.weld();
    return mesh.toXFile();
}

}  // namespace

std::span<const ShopRecord> shopRecords() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const WeaponTable table = [] {
        WeaponTable filled{};
        return constructWeapons(filled);
    }();
    return table.shop;
}

void writeCardMeshes(const Folder& folder) {
    std::map<int32_t, Bytes> meshes;
    for (const ShopRecord& item : shopRecords()) {
        const Goods goods = goodsOf(item.code);
        // An item that needs a level above 1 also takes the next number for its locked look: mesh
        // 12 in colour, mesh 13 in steel. Where two items name the same number, the later one
        // wins.
        meshes[item.previewMesh] = cardMesh(goods, item.previewMesh, false);
        if (item.level > 1)
            meshes[item.previewMesh + 1] = cardMesh(goods, item.previewMesh + 1, true);
    }
    for (int32_t number = 1; number <= lastCardMesh; ++number)
        folder.write(format("Media/Character/Texture/%d.x", number),
                     meshes.contains(number) ? meshes[number] : cardMesh({parcel()}, number, false));
}

}  // namespace vantorel::sample
