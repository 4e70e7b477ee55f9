#pragma once

#include <gmock/gmock.h>

#include "client/platform/d3d/d3dx_math.h"
#include "support/client.h"
#include "support/graphics.h"

namespace vantorel {

MATCHER_P(IsAbout, colour, "is within 2 of " + testing::PrintToString(colour)) {
    const auto value = static_cast<D3DCOLOR>(colour);
    const auto channel = [value](int shift) { return static_cast<uint8_t>(value >> shift); };
    return test::nearColour(arg, {channel(16), channel(8), channel(0), 255}, 2);
}

/// A device on real OpenGL, and the quads that the pixel tests are made of.
class Scene : public testing::Test {
protected:
    static constexpr RECT patch{0, 0, 16, 16};

    void TearDown() override {
        // Plain substrings: GoogleTest on Windows knows no alternatives in its expressions.
        using testing::HasSubstr;
        EXPECT_THAT(test::logText(),
                    testing::Not(testing::AnyOf(HasSubstr("does not compile"), HasSubstr("does not link"),
                                                HasSubstr("incomplete"), HasSubstr("GL error"))));
    }

    /// In screen space, covering exactly the pixels of `area` with the whole texture.
    void fill(const RECT& area, D3DCOLOR colour, float z = 0) {
        fillBetween({area.left - 0.5f, area.top - 0.5f}, {area.right - 0.5f, area.bottom - 0.5f}, colour, z);
    }

    /// Clockwise when `from` is the top left corner.
    void fillBetween(Vec2 from, Vec2 to, D3DCOLOR colour, float z = 0) {
        const struct {
            Vec4 position;
            D3DCOLOR colour;
            Vec2 uv;
        } corners[] = {{{from.x, from.y, z, 1}, colour, {0, 0}},
                       {{to.x, from.y, z, 1}, colour, {1, 0}},
                       {{from.x, to.y, z, 1}, colour, {0, 1}},
                       {{to.x, to.y, z, 1}, colour, {1, 1}}};
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof corners[0]);
    }

    /// In the world, from (-half, half) to (half, -half), facing the viewer.
    void wall(float half, float z, D3DCOLOR colour = 0xffffffff, Vec3 normal = {0, 0, -1}) {
        const struct {
            Vec3 position, normal;
            D3DCOLOR colour;
        } corners[] = {{{-half, half, z}, normal, colour},
                       {{half, half, z}, normal, colour},
                       {{-half, -half, z}, normal, colour},
                       {{half, -half, z}, normal, colour}};
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, corners, sizeof corners[0]);
    }

    void clear(D3DCOLOR colour = 0xff000000) { device->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, colour); }
    DecodedImage frame() { return test::captureFrame(device); }
    Rgba pixel(int32_t x = 8, int32_t y = 8) { return frame().at(x, y); }

    /// The smallest rectangle around all that is not black.
    static RECT drawnArea(const DecodedImage& image) {
        RECT area{INT32_MAX, INT32_MAX, 0, 0};
        for (int32_t y = 0; y < image.height; ++y)
            for (int32_t x = 0; x < image.width; ++x)
                if (image.at(x, y) != Rgba{0, 0, 0, 255})
                    area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x + 1),
                            y + 1};
        return area;
    }

    ComPtr<IDirect3DDevice9> device = test::makeTestDevice();
};

inline void PrintTo(const RECT& area, std::ostream* out) {
    *out << area.left << ", " << area.top << " to " << area.right << ", " << area.bottom;
}

}  // namespace vantorel
