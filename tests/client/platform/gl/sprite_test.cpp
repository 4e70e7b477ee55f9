/*
 * Draws through a sprite and a font and checks the frames pixel by pixel. Where the sprite may
 * queue quads, join them into runs or leave out clear parts, the same scene is rendered a second
 * way and both frames must be equal. The counts of backendFrameCounts then show that the shorter
 * way was really taken; they are read after a Present, which also separates the draws of one pass
 * from those of the next. The font tests measure the ink on a black frame instead.
 */
#include "client/platform/d3d/sprite.h"

#include "client/platform/d3d/typeface.h"
#include "client/platform/gl/backend.h"
#include "os/process.h"
#include "scene.h"

namespace vantorel {
namespace {

// The sprite and the font are made on the device of the base class, which is constructed before
// these members and destroyed after them.
class Sprites : public Scene {
protected:
    Sprites() {
        D3DXCreateSprite(device, sprite);
        D3DXFONT_DESCA desc{};
        desc.Height = -20;
        D3DXCreateFontIndirectA(device, desc, font);
    }

    template <class Text>
    DecodedImage written(Text text, const RECT& area = {10, 10, 400, 100}, uint32_t format = 0) {
        // White text on black lets drawnArea, which looks for pixels that are not black, measure
        // the ink.
        clear();
        font->draw(text, area, format, 0xffffffff);
        return frame();
    }

    ComPtr<ID3DXSprite> sprite;
    ComPtr<ID3DXFont> font;
};

TEST_F(Sprites, TexelsLandOnPixelsAndStateComesBack) {
    const auto texture = test::makeTexture(device, 2, {0xffff0000, 0xff00ff00, 0x800000ff, 0x00ffffff});
    EXPECT_EQ(sprite->draw(texture, 0, 0), D3DERR_INVALIDCALL);
    clear(0xff404040);
    // A format set before Begin lets the check at the end tell a format that was put back from one
    // that the sprite left behind.
    device->SetFVF(D3DFVF_XYZ);

    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    EXPECT_EQ(sprite->Begin(0), D3DERR_INVALIDCALL);
    // The centre is the point of the picture that lands on the position, so the top left texel
    // goes to (11 - 1, 21 - 1), pixel (10, 20).
    const Vec3 centre{1, 1, 0}, position{11, 21, 0};
    sprite->Draw(texture, nullptr, &centre, &position, 0xffff80ff);
    sprite->End();

    const DecodedImage image = frame();
    EXPECT_THAT(image.at(10, 20), IsAbout(0xff0000));
    EXPECT_THAT(image.at(11, 20), IsAbout(0x008000));
    // The blue texel has alpha 0x80, about one half. Over the 0x40 background, red and green
    // become 64 / 2 = 32 (0x20) and blue becomes 128 + 32 = 160 (0xa0).
    EXPECT_THAT(image.at(10, 21), IsAbout(0x2020a0));
    // Three pixels and not four, as the last texel has alpha 0 and leaves the background.
    EXPECT_EQ(test::countDrawn(image, {0, 0, 100, 100}, {0x40, 0x40, 0x40, 255}), 3);

    const d3d::State& state = d3d::served(device)->state;
    // A newly built state holds the defaults. The test changed none of the states compared with
    // it, so whatever differs was left over by the sprite.
    const d3d::State fresh(*state.renderTarget, state.depthStencil);
    EXPECT_EQ(state.renderStates, fresh.renderStates);
    EXPECT_EQ(state.stageStates, fresh.stageStates);
    EXPECT_EQ(state.samplerStates, fresh.samplerStates);
    EXPECT_EQ(state.fvf, D3DFVF_XYZ);
    EXPECT_FALSE(state.stageTextures[0]);
}

TEST_F(Sprites, AMagnifiedAreaIsSharpAndNeverShowsItsNeighbours) {
    // The red and the green texel at the ends lie outside the source area drawn below. A filter
    // that reached over its edge would bring red or green into pixels that must have none.
    const auto texture = test::makeTexture(
        device, 6, {0xffff0000, 0xff000000, 0xff000000, 0xff0000ff, 0xff0000ff, 0xff00ff00});
    sprite->Begin(0);
    sprite->SetTransform(scalingMatrix(2, 2, 1));
    sprite->draw(texture, {1, 0, 5, 1}, 0, 0);
    sprite->End();

    // A quarter of the way up the step, Catmull-Rom gives 0.203 where a straight line gives 0.25.
    const DecodedImage image = frame();
    // These are levels of blue. At twice the size, pixel 3 has its centre at 3.5 / 2 = 1.75
    // texels, a quarter of the way from the texel centre at 1.5 to that at 2.5: 0.203 * 255 = 52.
    // Pixel 4 mirrors it with 203. At pixels 2 and 5 the curve overshoots to about -0.07 and 1.07,
    // which end as 0 and 255. The last pixel lies past the sprite.
    const D3DCOLOR expected[] = {0, 0, 0, 52, 203, 255, 255, 255, 0};
    for (uint32_t x = 0; x < std::size(expected); ++x)
        EXPECT_THAT(image.at(x, 0), IsAbout(expected[x])) << "at " << x;
}

TEST_F(Sprites, ARunGivesThePixelsOfItsQuadsDrawnOneByOne) {
    std::vector<D3DCOLOR> noise(32 * 32);
    // An odd factor maps different indices to different 32 bit values, so no two texels are alike
    // and sampling the wrong one shows.
    for (uint32_t i = 0; i < noise.size(); ++i)
        noise[i] = i * 2654435761u;
    const auto texture = test::makeTexture(device, 32, noise);
    const d3d::SpriteQuad quads[] = {
        {{1, 1, 12, 20}, {5, 7, 0}}, {{13, 2, 30, 15}, {12, 10, 0}}, {{0, 21, 9, 32}, {40, 3, 0}}};

    // One scale that shrinks, one that keeps the size and one that magnifies, as the filtering
    // differs between them.
    for (float scale : {0.5f, 1.0f, 3.0f}) {
        clear();
        sprite->Begin(D3DXSPRITE_ALPHABLEND);
        sprite->SetTransform(scalingMatrix(scale, scale, 1));
        for (const d3d::SpriteQuad& quad : quads)
            sprite->Draw(texture, &quad.source, nullptr, &quad.position, 0xc0ffff80);
        // Captured before End, so the quads still queued have to reach the frame here, ahead of
        // the clear that follows.
        const DecodedImage oneByOne = frame();

        clear();
        // Still within the same Begin, so the transform and the states are those of the quads
        // above and only the way of sending differs.
        static_cast<d3d::Sprite&>(*sprite).drawRun(*texture, quads, 0xc0ffff80);
        sprite->End();
        EXPECT_TRUE(frame().pixels == oneByOne.pixels) << "at scale " << scale;
        // Keeps the comparison from passing on two empty frames.
        EXPECT_GT(test::countDrawn(oneByOne, {0, 0, 200, 200}), 80);
    }
}

/// A quad as a sprite draws it, sent as a draw of its own: the states that a sprite sets, then its strip.
void drawAlone(IDirect3DDevice9* device, IDirect3DTexture9* texture, const RECT& source, Vec3 position,
               float scale, D3DCOLOR colour) {
    // Blending and alpha test are not set here: the callers choose them, so that both ways of
    // drawing share them.
    for (const auto& [type, value] : {std::pair{D3DRS_CULLMODE, uint32_t{D3DCULL_NONE}},
                                      {D3DRS_FOGENABLE, 0u},
                                      {D3DRS_LIGHTING, 0u},
                                      {D3DRS_FILLMODE, uint32_t{D3DFILL_SOLID}},
                                      {D3DRS_SHADEMODE, uint32_t{D3DSHADE_GOURAUD}},
                                      {D3DRS_STENCILENABLE, 0u},
                                      {D3DRS_COLORWRITEENABLE, D3DCOLORWRITEENABLE_ALL}})
        device->SetRenderState(type, value);
    for (const auto type : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
        device->SetTextureStageState(0, type, D3DTOP_MODULATE);
    for (const auto type : {D3DTSS_COLORARG1, D3DTSS_ALPHAARG1})
        device->SetTextureStageState(0, type, D3DTA_TEXTURE);
    for (const auto type : {D3DTSS_COLORARG2, D3DTSS_ALPHAARG2})
        device->SetTextureStageState(0, type, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    for (const auto type : {D3DTSS_COLOROP, D3DTSS_ALPHAOP})
        device->SetTextureStageState(1, type, D3DTOP_DISABLE);
    for (const auto type : {D3DSAMP_ADDRESSU, D3DSAMP_ADDRESSV})
        device->SetSamplerState(0, type, D3DTADDRESS_CLAMP);
    for (const auto type : {D3DSAMP_MAGFILTER, D3DSAMP_MINFILTER, D3DSAMP_MIPFILTER})
        device->SetSamplerState(0, type, D3DTEXF_LINEAR);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->SetTexture(0, texture);

    const D3DSURFACE_DESC desc = texture->desc();
    struct Corner {
        Vec3 position;
        float rhw;
        D3DCOLOR colour;
        Vec2 uv;
    };
    std::vector<Corner> strip;
    // Top left, top right, bottom left, bottom right: the order in which a strip of four vertices
    // makes two triangles.
    for (const auto& [x, y] : {std::pair{source.left, source.top},
                               {source.right, source.top},
                               {source.left, source.bottom},
                               {source.right, source.bottom}}) {
        const Vec3 offset{static_cast<float>(x - source.left), static_cast<float>(y - source.top), 0};
        // The half pixel comes off after the scaling, so it stays half a pixel at any scale. A
        // corner at (10, 4) with scale 2.5 goes to (25, 10) and then to (24.5, 9.5).
        strip.push_back(
            {transformCoord(position + offset, scalingMatrix(scale, scale, 1)) - Vec3{0.5f, 0.5f, 0},
             1,
             colour,
             {static_cast<float>(x) / static_cast<float>(desc.Width),
              static_cast<float>(y) / static_cast<float>(desc.Height)}});
    }
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip.data(), sizeof(Corner));
}

TEST_F(Sprites, QueuedQuadsGiveThePixelsOfQuadsDrawnOneByOneInFewerDraws) {
    std::vector<D3DCOLOR> noise(32 * 32), other(32 * 32);
    for (uint32_t i = 0; i < noise.size(); ++i) {
        noise[i] = i * 2654435761u;
        other[i] = (i * 40503u) ^ 0x80ff00ffu;
    }
    const auto first = test::makeTexture(device, 32, noise), second = test::makeTexture(device, 32, other);
    struct Step {
        // Borrowed: `first` and `second` keep the textures alive for the whole test.
        IDirect3DTexture9* texture;
        RECT source;
        Vec3 position;
        float scale;
        D3DCOLOR colour;
        bool additive = false;  ///< The game turns on additive blending before this quad.
    };
    // Overlapping, so that the order shows; magnified and not, with colours of their own; then another
    // texture, and a change of state between two quads.
    const Step steps[] = {
        {first, {1, 1, 12, 20}, {5, 7, 0}, 1, 0xffffffff},
        {first, {13, 2, 30, 15}, {9, 10, 0}, 1, 0x80ff8040},
        {first, {0, 21, 9, 32}, {10, 4, 0}, 2.5f, 0xff40ff40},
        {first, {3, 3, 29, 29}, {20, 6, 0}, 2.5f, 0xc08080ff},
        {second, {0, 0, 32, 32}, {50, 30, 0}, 1, 0xffffffff},
        {second, {5, 5, 20, 20}, {60, 40, 0}, 1, 0xff00ffff},
        {second, {0, 0, 16, 16}, {55, 35, 0}, 1, 0xffff00ff, true},
        {second, {8, 8, 30, 30}, {58, 38, 0}, 1, 0x80ffffff},
    };
    const auto drawn = [&](bool queued) {
        clear();
        sprite->Begin(D3DXSPRITE_DONOTSAVESTATE);
        // Nothing is restored after a pass begun with D3DXSPRITE_DONOTSAVESTATE, so the blending
        // that the previous pass turned on has to be turned off here.
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
        for (const Step& step : steps) {
            // The blending stays on until the pass ends, so the last step is additive too, though
            // it does not ask for it.
            if (step.additive) {
                device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
                device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
                device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
            }
            sprite->SetTransform(scalingMatrix(step.scale, step.scale, 1));
            if (queued)
                sprite->Draw(step.texture, &step.source, nullptr, &step.position, step.colour);
            else
                drawAlone(device, step.texture, step.source, step.position, step.scale, step.colour);
        }
        sprite->End();
        DecodedImage image = frame();
        // The image is taken first, then Present closes the frame whose draws are read below.
        device->Present();
        return std::pair{image, backendFrameCounts().draws};
    };

    // Closes the frame of the preparations, so that the first pass counts only its own draws.
    device->Present();
    const auto [single, singleDraws] = drawn(false);
    const auto [queued, queuedDraws] = drawn(true);
    EXPECT_EQ(singleDraws, std::size(steps));
    // The eight steps pair up: two plain, two magnified, two with the second texture, two
    // additive. Changes of colour, position or source do not split a run.
    EXPECT_EQ(queuedDraws, 4u) << "a texture, a state and the sharp filter each start a run";
    EXPECT_TRUE(queued.pixels == single.pixels);
    EXPECT_GT(test::countDrawn(single, {0, 0, 120, 120}), 1500);

    // Each quad sent by itself, as a run of one, gives the same pixels again.
    clear();
    sprite->Begin(D3DXSPRITE_DONOTSAVESTATE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    for (const Step& step : steps) {
        // The blend factors of the passes above are still set, so turning blending on is enough.
        if (step.additive)
            device->SetRenderState(D3DRS_ALPHABLENDENABLE, true);
        sprite->SetTransform(scalingMatrix(step.scale, step.scale, 1));
        sprite->Draw(step.texture, &step.source, nullptr, &step.position, step.colour);
        // Sends the quad at once, before the next one can join it.
        sprite->Flush();
    }
    sprite->End();
    EXPECT_TRUE(frame().pixels == single.pixels);
}

// The draw log names each kind of draw once, as the game asked for it: queued quads as the strips they
// were drawn as.
TEST_F(Sprites, TheDrawLogNamesEachKindOfDrawOnceAsItWasAskedFor) {
    if (testing::UnitTest::GetInstance()->test_to_run_count() > 1)
        GTEST_SKIP() << "run it alone, as ctest does: the log is switched on at the first draw";
    // Has to come before the first draw, which is when the log is switched on.
    os::setEnvironment("VANTOREL_DRAW_LOG", "1");
    const auto texture = test::makeTexture(device, 2, {0xffff0000, 0xff00ff00, 0x800000ff, 0x00ffffff});
    // Two frames of three equal quads repeat one kind of draw, so a log that wrote a line per
    // quad, per run or per frame would be found out.
    for (int frame = 0; frame < 2; ++frame) {
        clear();
        sprite->Begin(D3DXSPRITE_ALPHABLEND);
        for (const float x : {10.0f, 30.0f, 50.0f}) {
            const Vec3 position{x, 20, 0};
            sprite->Draw(texture, nullptr, nullptr, &position, 0xffffffff);
        }
        sprite->End();
        device->Present();
    }
    const std::string log = test::logText();
    const auto count = [&log](std::string_view line) {
        size_t found = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++found;
        return found;
    };
    // The fvf is in hexadecimal: 144 is D3DFVF_XYZRHW (0x004), D3DFVF_DIFFUSE (0x040) and
    // D3DFVF_TEX1 (0x100) together, the format in which drawAlone sends its strip.
    EXPECT_EQ(count("draw: fvf 144 decl 0 effect 0 | s0 c4(2,0) a4(2,0) | s1 c1 a1 | tex 1 fmt 21 | blend 1 "
                    "5/6 op1 atest 1 f5 ref0 | z 1/1 light 0 fog 0 tf ffffffff cull 1"),
              1u)
        << log;
    // No line of another kind may be there either.
    EXPECT_EQ(count("draw: "), 1u) << log;
}

TEST_F(Sprites, WhatCouldTellThatQuadsAreQueuedSendsThemFirst) {
    const auto texture = test::makeTexture(device, 2, {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000});
    clear();
    sprite->Begin(0);
    sprite->draw(texture, 0, 0);
    D3DLOCKED_RECT locked;
    // The first quad may still be queued. Unless it is sent before the texels change, it comes out
    // green instead of red.
    ASSERT_EQ(texture->LockRect(0, locked), S_OK);
    // The pitch is in bytes and may be more than two texels, so the rows are stepped through a
    // byte pointer.
    for (uint32_t y = 0; y < 2; ++y)
        std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch), 2,
                    0xff00ff00);
    texture->UnlockRect(0);
    sprite->draw(texture, 4, 0);
    sprite->draw(texture, 8, 0);
    const D3DRECT over{8, 0, 10, 2};
    // Clears exactly the pixels of the quad at x = 8. If that quad were sent only afterwards, it
    // would cover the blue again.
    device->Clear(1, &over, D3DCLEAR_TARGET, 0xff0000ff, 1, 0);
    // Stays queued until the capture, as End comes only after the frame is taken.
    sprite->draw(texture, 12, 0);

    const DecodedImage image = frame();
    EXPECT_THAT(image.at(1, 1), IsAbout(0xff0000)) << "drawn before the lock";
    EXPECT_THAT(image.at(5, 1), IsAbout(0x00ff00));
    EXPECT_THAT(image.at(9, 1), IsAbout(0x0000ff)) << "drawn before the clear";
    EXPECT_THAT(image.at(13, 1), IsAbout(0x00ff00)) << "drawn before the capture";
    sprite->End();
}

TEST_F(Sprites, ALargeMostlyClearPictureIsDrawnOnlyWhereItShows) {
    // A picture clear but for a few noisy spots, over a noisy background: drawn as one sprite, only near
    // the spots; as a run of one quad, whole. Both must give the same pixels. Two spots end on the last
    // texels before clear squares, where the filter reaches across.
    constexpr uint32_t side = 512;
    std::vector<D3DCOLOR> noise(64 * 64), spots(side * side, 0x00ffffff);
    for (uint32_t i = 0; i < noise.size(); ++i)
        noise[i] = i * 2654435761u | 0xff000000;
    // Each spot is 11 texels wide and 9 high. The one from column 117 ends at column 127 and the
    // one from row 183 at row 191, just before the multiples 128 and 192 of 64.
    for (const auto& [left, top] : {std::pair{3u, 5u}, {117u, 40u}, {300u, 183u}, {450u, 500u}})
        for (uint32_t y = top; y < top + 9; ++y)
            for (uint32_t x = left; x < left + 11; ++x)
                spots[y * side + x] = (x * 7919u + y * 104729u) * 2654435761u;
    const auto background = test::makeTexture(device, 64, noise);
    const auto picture = test::makeTexture(device, side, spots);
    const d3d::SpriteQuad whole[] = {{{0, 0, side, side}, {37, 21, 0}}};

    for (float scale : {0.9f, 1.0f, 1.45f}) {
        const auto drawn = [&](bool asRun) {
            clear();
            sprite->Begin(0);
            // 64 texels times 16 and 12 make 1024 by 768 pixels of background.
            sprite->SetTransform(scalingMatrix(16, 12, 1));
            sprite->draw(background, 0, 0);
            sprite->End();
            sprite->Begin(D3DXSPRITE_ALPHABLEND);
            sprite->SetTransform(scalingMatrix(scale, scale, 1));
            if (asRun)
                static_cast<d3d::Sprite&>(*sprite).drawRun(*picture, whole, 0xe0ffffff);
            else
                sprite->draw(picture, whole[0].position.x, whole[0].position.y, 0xe0ffffff);
            sprite->End();
            return frame();
        };
        const DecodedImage run = drawn(true);
        // Ends the frame of the run, so that the count below holds only the draws of the single
        // sprite's pass.
        device->Present();
        const DecodedImage single = drawn(false);
        device->Present();
        // The background and a picture drawn whole would make two draws, so more than two means
        // that the picture was split.
        EXPECT_GT(backendFrameCounts().draws, 2u) << "the picture is drawn in parts at scale " << scale;
        EXPECT_TRUE(single.pixels == run.pixels) << "at scale " << scale;
    }
}

TEST_F(Sprites, TextIsAlignedAndClipped) {
    // At 20 pixels the em is 17.9: "H" advances 13, and inks from 1.5 to 11.4 and from 12.3 above
    // the baseline, which lies at 16.
    EXPECT_EQ(drawnArea(written("HH")), (RECT{11, 13, 34, 26}));
    // Two advances of 13 start the text at 400 - 26 = 374, so the ink runs from 375.5 to 398.4.
    // With a line height of 20 the baseline is at 80 + 16 = 96.
    EXPECT_EQ(drawnArea(written("HH", {10, 10, 400, 100}, DT_RIGHT | DT_BOTTOM)), (RECT{375, 83, 398, 96}));
    // One "H" is centred at (113 - 13) / 2 = 50. Two lines of 20 start at (140 - 40) / 2 = 50,
    // which puts the baselines at 66 and 86.
    EXPECT_EQ(drawnArea(written("H\nH", {0, 0, 113, 140}, DT_CENTER | DT_VCENTER)), (RECT{51, 53, 61, 86}));
    // The default clips at the right and bottom edges of the area; DT_NOCLIP gives the full ink
    // again.
    EXPECT_EQ(drawnArea(written("HH", {10, 10, 30, 22})), (RECT{11, 13, 30, 22}));
    EXPECT_EQ(drawnArea(written("HH", {10, 10, 30, 22}, DT_NOCLIP)), (RECT{11, 13, 34, 26}));
}

TEST_F(Sprites, NarrowTextIsUtf8OrElseWindows1252) {
    const DecodedImage wide = written(u"Jürgen €");
    EXPECT_TRUE(written("J\xc3\xbcrgen \xe2\x82\xac").pixels == wide.pixels);
    // The byte fc cannot occur in UTF-8, so the whole string is read as Windows-1252, where fc is
    // "ü" and 80 is "€".
    EXPECT_TRUE(written("J\xfcrgen \x80").pixels == wide.pixels);
    // One letter off must show, or the equalities above would prove nothing.
    EXPECT_FALSE(written("Jurgen \x80").pixels == wide.pixels);
}

TEST_F(Sprites, GlyphsOverflowIntoFurtherPages) {
    D3DXFONT_DESCA desc{};
    desc.Height = 200;
    D3DXCreateFontIndirectA(device, desc, font);
    const RECT area{0, 0, 1024, 768};
    const DecodedImage alone = written("W", area);
    // Drawn only for its side effect: ten more large glyphs to be stored between the "W" and the
    // text that mixes both.
    written("ABCDEFGHIJ", area);
    const DecodedImage mixed = written("WJW", area);
    // The first "W" of the mixed text stands where it stood alone, so within that area the counts
    // must agree.
    EXPECT_EQ(test::countDrawn(mixed, drawnArea(alone)), test::countDrawn(alone, area));
    EXPECT_EQ(test::countDrawn(mixed, area),
              2 * test::countDrawn(alone, area) + test::countDrawn(written("J", area), area));
}

/// Clear but for a few single texels strewn over it, each of a colour of its own.
std::vector<D3DCOLOR> strewnTexels() {
    constexpr uint32_t side = 128;
    std::vector<D3DCOLOR> texels(side * side);
    // The clear texels keep varied colours under an alpha of 0, so a filter that lets them through
    // gives a visible difference.
    for (uint32_t i = 0; i < texels.size(); ++i)
        texels[i] = (i * 2654435761u) & 0x00ffffff;
    // The steps are odd and the side is a power of two, so the 24 dots fall on different columns
    // and rows, starting at (11, 7) and (48, 60). Setting the alpha bits leaves the colour as it
    // was.
    for (uint32_t dot = 0; dot < 24; ++dot)
        texels[((dot * 53 + 7) % side) * side + (dot * 37 + 11) % side] |= 0xff000000;
    return texels;
}

TEST_F(Sprites, ARunOfMostlyClearQuadsIsShadedOnlyNearWhatTheyShowAndGivesThePixelsOfTheWholeQuads) {
    const auto texture = test::makeTexture(device, 128, strewnTexels());
    struct Step {
        RECT source;
        Vec3 position;
        float scale;
    };
    // The whole picture, at its size and larger; overlapping parts of it; one drawn smaller.
    const Step steps[] = {
        {{0, 0, 128, 128}, {20, 20, 0}, 1},      {{0, 0, 128, 128}, {60, 100, 0}, 1.5f},
        {{10, 20, 100, 90}, {300, 40, 0}, 1},    {{40, 0, 128, 64}, {330, 60, 0}, 1},
        {{0, 0, 128, 128}, {500, 100, 0}, 0.6f}, {{3, 40, 70, 128}, {600, 300, 0}, 2},
    };
    const auto drawn = [&](bool queued) {
        clear(0xff204060);
        // The states are set by hand because drawAlone sets no blending; this way both passes
        // blend alike.
        sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_DONOTSAVESTATE);
        // As the sprite blends.
        for (const auto& [type, value] : {std::pair{D3DRS_ALPHABLENDENABLE, 1u},
                                          {D3DRS_ALPHATESTENABLE, 1u},
                                          {D3DRS_ALPHAFUNC, uint32_t{D3DCMP_GREATER}},
                                          {D3DRS_ALPHAREF, 0u},
                                          {D3DRS_SRCBLEND, uint32_t{D3DBLEND_SRCALPHA}},
                                          {D3DRS_DESTBLEND, uint32_t{D3DBLEND_INVSRCALPHA}}})
            device->SetRenderState(type, value);
        for (const Step& step : steps) {
            sprite->SetTransform(scalingMatrix(step.scale, step.scale, 1));
            if (queued)
                sprite->Draw(texture, &step.source, nullptr, &step.position, 0xffffffff);
            else
                drawAlone(device, texture, step.source, step.position, step.scale, 0xffffffff);
        }
        sprite->End();
        DecodedImage image = frame();
        device->Present();
        return image;
    };

    device->Present();
    const DecodedImage alone = drawn(false);
    EXPECT_EQ(backendFrameCounts().trimmed, 0u);
    // Sent alone, each quad is exactly one draw, and nothing is trimmed.
    EXPECT_EQ(backendFrameCounts().draws, std::size(steps));
    const DecodedImage queued = drawn(true);
    EXPECT_EQ(backendFrameCounts().trimmed, 1u);
    EXPECT_GT(backendFrameCounts().draws, 3u) << "the clear texels between are left out";
    EXPECT_TRUE(queued.pixels == alone.pixels);
    // The background is not black, so its colour is passed for the count; without enough visible
    // dots the equality would mean little.
    EXPECT_GT(test::countDrawn(alone, {0, 0, 1024, 768}, {0x20, 0x40, 0x60, 255}), 300);
}

}  // namespace
}  // namespace vantorel
