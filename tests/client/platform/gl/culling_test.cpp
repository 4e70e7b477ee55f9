#include <limits>
#include <utility>
#include <vector>

#include "client/platform/gl/backend.h"
#include "client/platform/gl/context.h"
#include "scene.h"

namespace vantorel {
namespace {

/// With the transforms left as they start, a world position is its own clip position: the view is -1 to 1
/// across and up, and 0 to 1 deep.
class Culling : public Scene {
protected:
    // The renderer counts draws from one present to the next, whichever device drew them: the counts begin
    // with a frame of this test's own.
    void SetUp() override { device->Present(); }

    struct Vertex {
        Vec3 position;
        D3DCOLOR colour;
    };

    template <class Item>
    ComPtr<IDirect3DVertexBuffer9> vertexBuffer(const std::vector<Item>& items) {
        ComPtr<IDirect3DVertexBuffer9> buffer;
        device->CreateVertexBuffer(static_cast<uint32_t>(items.size() * sizeof(Item)), 0, 0, D3DPOOL_MANAGED,
                                   buffer);
        std::ranges::copy(items, buffer->lock<Item>().begin());
        buffer->Unlock();
        return buffer;
    }

    /// The frame's draws, after Present.
    uint32_t drawsSent() {
        device->Present();
        return backendFrameCounts().draws;
    }

    struct SkinnedVertex {
        Vec3 position, normal{};
        Vec2 uv{};
        Vec4 weights, bones;
    };

    /// The skin effect, green, with the bones given and the rest where they start.
    ComPtr<ID3DXEffect> skinEffect(const std::vector<std::pair<uint32_t, Matrix>>& bones) {
        ComPtr<ID3DXEffect> effect;
        test::putGameFile("skin.fx", "float4x4 g_mBone[29]; technique Render_SkinMesh {}");
        if (D3DXCreateEffectFromFileA(device, "skin.fx", nullptr, nullptr, 0, nullptr, effect, nullptr) !=
            S_OK) {
            ADD_FAILURE() << "the skin effect did not load";
            return nullptr;
        }
        effect->SetTexture("g_Texture", test::makeTexture(device, 1, {0xff00ff00}));
        std::vector<Matrix> matrices(29, Matrix::identity());
        for (const auto& [bone, matrix] : bones)
            matrices[bone] = matrix;
        effect->SetMatrixArray(effect->GetParameterByName(nullptr, "g_mBone"), matrices.data(), 29);
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX3 | D3DFVF_TEXCOORDSIZE(1, 4) |
                       D3DFVF_TEXCOORDSIZE(2, 4));
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        return effect;
    }

    /// A frame of the square in the stream, drawn with the skin effect.
    DecodedImage skinnedFrame(ID3DXEffect& effect) {
        clear();
        effect.SetTechnique("Render_SkinMesh");
        effect.Begin(nullptr, 0);
        effect.BeginPass(0);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        effect.EndPass();
        effect.End();
        return frame();
    }
};

TEST_F(Culling, ALargeDrawLeavesOutOnlyTrianglesOutsideTheViewAndKeepsTheOrderOfTheRest) {
    // Two layers of squares from x -3 to 3, the second half a square along and drawn over the first,
    // each square its own colour: a triangle lost or out of order shows.
    constexpr int32_t squares = 200;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    for (int32_t layer = 0; layer < 2; ++layer)
        for (int32_t square = 0; square < squares; ++square) {
            const float left = -3 + 6.0f * (square + 0.5f * layer) / squares, right = left + 6.0f / squares;
            const auto colour = static_cast<D3DCOLOR>(0xff000000 | (square * 0x010305 + layer * 0x800000));
            const auto first = static_cast<uint16_t>(vertices.size());
            for (const Vec3 corner :
                 {Vec3{left, 0.5f, 0.5f}, {right, 0.5f, 0.5f}, {left, -0.5f, 0.5f}, {right, -0.5f, 0.5f}})
                vertices.push_back({corner, colour});
            for (const int corner : {0, 1, 2, 2, 1, 3})
                indices.push_back(static_cast<uint16_t>(first + corner));
        }
    const auto triangles = static_cast<uint32_t>(indices.size() / 3);
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, false);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);

    clear();
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(vertices.size()), triangles,
                                   indices.data(), D3DFMT_INDEX16, vertices.data(), sizeof(Vertex));
    const DecodedImage whole = frame();
    device->Present();
    EXPECT_EQ(backendFrameCounts().vertices, indices.size()) << "vertices given with the call are all sent";

    ComPtr<IDirect3DIndexBuffer9> indexBuffer;
    device->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * sizeof(uint16_t)), 0, D3DFMT_INDEX16,
                              D3DPOOL_MANAGED, indexBuffer);
    std::ranges::copy(indices, indexBuffer->lock<uint16_t>().begin());
    indexBuffer->Unlock();
    const ComPtr<IDirect3DVertexBuffer9> vertexBuffer = this->vertexBuffer(vertices);
    device->SetStreamSource(0, vertexBuffer, 0, sizeof(Vertex));
    device->SetIndices(indexBuffer);
    clear();
    device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<uint32_t>(vertices.size()), 0,
                                 triangles);
    EXPECT_TRUE(frame().pixels == whole.pixels);
    device->Present();
    const BackendFrameCounts counts = backendFrameCounts();
    EXPECT_LT(counts.vertices, indices.size() / 2) << "two thirds of the squares lie outside the view";
    EXPECT_GE(counts.vertices, indices.size() / 3);

    // Wholly to the right, and then wholly behind the viewer.
    for (const Matrix& world : {translationMatrix(5, 0, 0), translationMatrix(0, 0, -2)}) {
        device->SetTransform(D3DTS_WORLD, world);
        clear();
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<uint32_t>(vertices.size()), 0,
                                     triangles);
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
        EXPECT_EQ(drawnArea(frame()), (RECT{INT32_MAX, INT32_MAX, 0, 0}));
        EXPECT_EQ(drawsSent(), 0u);
    }
}

// A floor of small triangles, each its own colour, seen in perspective from places where its runs reach
// across every side of the view, the near one too: the triangles kept must show exactly what all of them do.
// The buffer starts with vertices that no index names, some of them not numbers.
TEST_F(Culling, APerspectiveViewOfAFloorShowsTheSameWhateverRunsOfItAreLeftOut) {
    constexpr int32_t cells = 48;
    constexpr uint32_t unnamed = 5;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vertex> vertices(unnamed, Vertex{{nan, 1e30f, nan}, 0xffffffff});
    std::vector<uint32_t> indices;
    for (int32_t row = 0; row <= cells; ++row)
        for (int32_t column = 0; column <= cells; ++column)
            vertices.push_back(
                {{static_cast<float>(column - cells / 2), 0, static_cast<float>(row - cells / 2)},
                 static_cast<D3DCOLOR>(0xff000000 | ((row * 37 + column * 11) * 0x030507))});
    for (uint32_t row = 0; row < cells; ++row)
        for (uint32_t column = 0; column < cells; ++column) {
            const uint32_t corner = unnamed + row * (cells + 1) + column;
            for (const uint32_t index :
                 {corner, corner + cells + 1, corner + 1, corner + 1, corner + cells + 1, corner + cells + 2})
                indices.push_back(index);
        }
    const auto triangles = static_cast<uint32_t>(indices.size() / 3);
    const auto vertexCount = static_cast<uint32_t>(vertices.size());
    ComPtr<IDirect3DIndexBuffer9> indexBuffer;
    device->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * sizeof(uint32_t)), 0, D3DFMT_INDEX32,
                              D3DPOOL_MANAGED, indexBuffer);
    std::ranges::copy(indices, indexBuffer->lock<uint32_t>().begin());
    indexBuffer->Unlock();
    const ComPtr<IDirect3DVertexBuffer9> vertexBuffer = this->vertexBuffer(vertices);

    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    device->SetTransform(D3DTS_PROJECTION, perspectiveFovLH(1.2f, 1, 0.5f, 30));

    const struct {
        Vec3 eye, at;
    } views[] = {
        {{0, 2, -30}, {0, 0, 0}},   // The far side beyond the far plane.
        {{0, 1.5f, 0}, {3, 0, 5}},  // Standing on it: runs reach across the near plane and the sides.
        {{-20, 6, -20}, {10, -2, 10}}, {{5, 0.4f, 3}, {-20, 0, -4}},  // Low over it, looking along.
        {{0, 12, 0.5f}, {0, 0, 0}},                                   // From above.
        {{0, -3, 0}, {8, 0, 8}},                                      // From below.
    };
    for (const auto& [eye, at] : views) {
        device->SetTransform(D3DTS_VIEW, lookAtLH(eye, at, {0, 1, 0}));
        clear();
        device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, vertexCount, triangles, indices.data(),
                                       D3DFMT_INDEX32, vertices.data(), sizeof(Vertex));
        const DecodedImage whole = frame();
        device->Present();

        device->SetStreamSource(0, vertexBuffer, 0, sizeof(Vertex));
        device->SetIndices(indexBuffer);
        clear();
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, vertexCount, 0, triangles);
        const DecodedImage culled = frame();
        EXPECT_NE(drawnArea(whole), (RECT{INT32_MAX, INT32_MAX, 0, 0})) << eye.x << " " << eye.z;
        EXPECT_TRUE(culled.pixels == whole.pixels) << eye.x << " " << eye.z;
        device->Present();
        EXPECT_LT(backendFrameCounts().vertices, indices.size()) << eye.x << " " << eye.z;
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetIndices(nullptr);
    }
}

TEST_F(Culling, ABufferMadeWhereAnotherWasIsJudgedByItsOwnVertices) {
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    // A new buffer often takes the memory of the one just freed.
    for (const float left : {5.0f, -0.5f, 5.0f, -0.5f}) {
        const std::vector<Vertex> triangle = {{{left, 0.5f, 0.5f}, 0xffffffff},
                                              {{left + 1, 0.5f, 0.5f}, 0xffffffff},
                                              {{left, -0.5f, 0.5f}, 0xffffffff}};
        ComPtr<IDirect3DVertexBuffer9> buffer = vertexBuffer(triangle);
        device->SetStreamSource(0, buffer, 0, sizeof(Vertex));
        clear();
        device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        EXPECT_EQ(drawsSent(), left < 1 ? 1u : 0u) << left;
        device->SetStreamSource(0, nullptr, 0, 0);
    }
}

class IndexRanges : public Culling {};

// The range of a buffer's indices is known by its address and version; a new buffer at a freed one's
// address is scanned anew, so a draw that reaches outside its vertices is still refused.
TEST_F(IndexRanges, ABufferMadeWhereAnotherWasIsScannedAnew) {
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    const ComPtr<IDirect3DVertexBuffer9> vertices =
        vertexBuffer(std::vector<Vertex>{{{-0.5f, 0.5f, 0.5f}, 0xffffffff},
                                         {{0.5f, 0.5f, 0.5f}, 0xffffffff},
                                         {{-0.5f, -0.5f, 0.5f}, 0xffffffff}});
    device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
    for (const uint16_t last : {2, 200, 2, 200}) {
        ComPtr<IDirect3DIndexBuffer9> indices;
        device->CreateIndexBuffer(3 * sizeof(uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices);
        std::ranges::copy(std::vector<uint16_t>{0, 1, last}, indices->lock<uint16_t>().begin());
        indices->Unlock();
        device->SetIndices(indices);
        clear();
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1);
        EXPECT_EQ(drawsSent(), last < 3 ? 1u : 0u) << last;
        device->SetIndices(nullptr);
    }
}

// The entry point that takes the indices' range is used only where the driver has it.
TEST_F(IndexRanges, WithoutTheRangedDrawTheIndicesAreDrawnAlike) {
    device->SetRenderState(D3DRS_LIGHTING, false);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
    const ComPtr<IDirect3DVertexBuffer9> vertices =
        vertexBuffer(std::vector<Vertex>{{{-0.5f, 0.5f, 0.5f}, 0xffff0000},
                                         {{0.5f, 0.5f, 0.5f}, 0xff00ff00},
                                         {{-0.5f, -0.5f, 0.5f}, 0xff0000ff},
                                         {{0.5f, -0.5f, 0.5f}, 0xffffffff}});
    ComPtr<IDirect3DIndexBuffer9> indices;
    device->CreateIndexBuffer(6 * sizeof(uint16_t), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, indices);
    std::ranges::copy(std::vector<uint16_t>{0, 1, 2, 2, 1, 3}, indices->lock<uint16_t>().begin());
    indices->Unlock();
    device->SetStreamSource(0, vertices, 0, sizeof(Vertex));
    device->SetIndices(indices);
    const auto drawn = [&] {
        clear();
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 3, 1);
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 1);
        return frame();
    };
    const DecodedImage ranged = drawn();
    ASSERT_GT(drawnArea(ranged).right, 0);
    const auto rangedDraw = std::exchange(gl::glDrawRangeElements, nullptr);
    const DecodedImage plain = drawn();
    gl::glDrawRangeElements = rangedDraw;
    EXPECT_EQ(plain.pixels, ranged.pixels);
}

TEST_F(Culling, ASkinnedDrawCountsWhereItsBonesTakeItsVertices) {
    // A square far right of the view, half on bone 1 and half on bone 2.
    const Vec4 weights{0.5f, 0.5f, 0, 0}, bones{1, 2, 0, 0};
    const ComPtr<IDirect3DVertexBuffer9> buffer =
        vertexBuffer(std::vector<SkinnedVertex>{{{5, 0.1f, 0.5f}, {}, {}, weights, bones},
                                                {{5.2f, 0.1f, 0.5f}, {}, {}, weights, bones},
                                                {{5, -0.1f, 0.5f}, {}, {}, weights, bones},
                                                {{5.2f, -0.1f, 0.5f}, {}, {}, weights, bones}});
    device->SetStreamSource(0, buffer, 0, sizeof(SkinnedVertex));

    // Halfway between the places of its bones.
    const struct {
        Matrix first, second;
        bool shown;
    } cases[] = {
        {Matrix::identity(), Matrix::identity(), false},
        {translationMatrix(3, 0, 0), Matrix::identity(), false},
        {translationMatrix(-10.2f, 0, 0), Matrix::identity(), true},
        {translationMatrix(-5.1f, 0, 0), translationMatrix(-5.1f, 0, 0), true},
    };
    for (const auto& [first, second, shown] : cases) {
        const ComPtr<ID3DXEffect> effect = skinEffect({{1, first}, {2, second}});
        ASSERT_TRUE(effect);
        const RECT area = drawnArea(skinnedFrame(*effect));
        EXPECT_EQ(area.left < area.right, shown) << first.m[3][0];
        EXPECT_EQ(drawsSent(), shown ? 1u : 0u) << first.m[3][0];
    }
}

TEST_F(Culling, ASkinnedDrawIsPlacedByTheWeightsItsVerticesHaveWhereverTheyHaveThem) {
    const ComPtr<ID3DXEffect> effect = skinEffect({{1, translationMatrix(0.25f, 0, 0)},
                                                   {2, translationMatrix(0.5f, 0, 0)},
                                                   {3, translationMatrix(-0.5f, 0, 0)}});
    ASSERT_TRUE(effect);
    // A square at the middle, moved by the bones that its weights name: the slots without weight name a
    // bone that would take it elsewhere.
    const struct {
        Vec4 weights[4], bones;
        int32_t left;
    } cases[] = {
        {{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}, {3, 3, 3, 2}, 704},
        {{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}, {3, 1, 3, 3}, 576},
        {{{0, 1, 0, 0}, {0, 0.5f, 0, 0.5f}, {0, 1, 0, 0}, {0, 0.5f, 0, 0.5f}}, {3, 2, 3, 1}, 704},
        {{{0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}}, {1, 2, 3, 3}, 640},
    };
    constexpr float half = 0.125f;
    const Vec3 corners[] = {
        {-half, half, 0.5f}, {half, half, 0.5f}, {-half, -half, 0.5f}, {half, -half, 0.5f}};
    for (const auto& [weights, bones, left] : cases) {
        std::vector<SkinnedVertex> vertices;
        for (uint32_t corner = 0; corner < 4; ++corner)
            vertices.push_back({corners[corner], {}, {}, weights[corner], bones});
        const ComPtr<IDirect3DVertexBuffer9> buffer = vertexBuffer(vertices);
        device->SetStreamSource(0, buffer, 0, sizeof(SkinnedVertex));
        EXPECT_EQ(drawnArea(skinnedFrame(*effect)).left, left) << bones.x << bones.y << bones.z << bones.w;
        device->SetStreamSource(0, nullptr, 0, 0);
    }
}

}  // namespace
}  // namespace vantorel
