/*
 * Paints a track's textures in code and gathers them under the names that the mesh builders pass
 * to useMaterial. Only the banner, with the track's name, and the sky, with its theme, depend on
 * the design; the other tiles come out alike for all tracks. Random detail comes from fixed seeds,
 * or from the theme's zenith colour for the clouds.
 */
#include "sample_game/tracks/track_textures.h"

#include "sample_game/tracks/noise.h"
#include "sample_game/tracks/paint.h"

namespace vantorel::sample {
namespace {

Color grey(float level) {
    return {level, level, level, 1};
}

// Cutting the coordinates to whole numbers gives one value per pixel, the same on each call with
// the same seed.
float speck(Point p, uint32_t seed) {
    return scatter(static_cast<int>(p.x), static_cast<int>(p.y), seed);
}

/// A bright tile of soft patches and fine grain.
Canvas grain(int size, int patches, float patchDepth, float grainDepth) {
    Canvas tile(size, size);
    // The tile spans exactly as many noise cells as the period given to cloudNoise, which lets its
    // edges join when it repeats. Change one and the other must follow.
    const float scale = static_cast<float>(patches) / static_cast<float>(size);
    tile.fill(Paint::shader([&](Point p) {
        return grey(1 - patchDepth * cloudNoise(p * scale, 3, patches) - grainDepth * speck(p, 5));
    }));
    return tile;
}

Canvas ripples() {
    Canvas tile(128, 128);
    tile.fill(Paint::shader([](Point p) {
        // The noise is brightest where it crosses 0.5, which draws thin winding lines; from 0.1
        // away the grey stays at 0.82. The scale makes 128 / 32 = 4 cells, equal to the period.
        const float crest = std::abs(cloudNoise(p * (1 / 32.0f), 9, 4) - 0.5f);
        return grey(1 - 0.18f * smoothStep(0, 0.1f, crest));
    }));
    return tile;
}

Canvas checker() {
    Canvas tile(64, 64, rgb(0xf8f8f8));
    for (const float corner : {0.0f, 32.0f})
        tile.fill(Shape::rectangle({corner, corner, 32, 32}), rgb(0x18181c));
    return tile;
}

/// Arrowheads that point to the top.
Canvas chevrons() {
    Canvas tile(128, 128, grey(0.16f));
    // An arrowhead is 60 tall, so the two cover 6 to 66 and 62 to 122. They don't touch, as the
    // second tip rises into the first one's notch, which ends at 32.
    for (const float tip : {6.0f, 62.0f}) {
        tile.fill(
            Shape::polygon(
                {{64, tip}, {120, tip + 34}, {120, tip + 60}, {64, tip + 26}, {8, tip + 60}, {8, tip + 34}}),
            white);
    }
    return tile;
}

Canvas windows() {
    Canvas tile(128, 128, rgb(0x242848));
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const float life = scatter(column, row, 7);
            // Below 0.45 a pane is dark. Above, the square keeps most lit panes warm: 0.5 gives
            // only a quarter of the way to white.
            const Color pane = life < 0.45f ? rgb(0x343c64) : mix(rgb(0xffc860), rgb(0xf0f8ff), life * life);
            const Box frame{static_cast<float>(column) * 16, static_cast<float>(row) * 16, 16, 16};
            tile.fill(Shape::rectangle(frame.inset(3)), pane);
        }
    }
    return tile;
}

Canvas crowd() {
    constexpr uint32_t shirts[] = {0xe8403c, 0xffc02c, 0x2c90f0, 0x40c060, 0xf8f8f8, 0xb050e0};
    constexpr uint32_t skins[] = {0xffd8b0, 0xe0a878, 0x9c6844};
    Canvas stand(256, 256, rgb(0x4c5470));
    Dice dice(11);
    for (float y = 0; y < 256; y += 32) {
        stand.fill(Shape::rectangle({0, y + 28, 256, 4}), rgb(0x9ca4b8));
        // Bodies span 2 to 14, 18 to 30 and so on up to 254, so nobody is cut at the edge where
        // the grandstand repeats the picture.
        for (float x = 8; x < 256; x += 16) {
            const float top = y + dice.between(2, 7);
            stand.fill(Shape::roundedRectangle({x - 6, top + 9, 12, 15}, 4), rgb(shirts[dice.below(6)]));
            stand.fill(Shape::circle({x, top + 5}, 4.5f), rgb(skins[dice.below(3)]));
        }
    }
    return stand;
}

Canvas banner(std::string_view title) {
    Canvas cloth(1024, 128, rgb(0x182040));
    const Canvas flag = checker();
    for (const int x : {0, 64, 896, 960}) {
        cloth.blit(flag, x, 0);
        cloth.blit(flag, x, 64);
    }
    // The flags leave 768 free between 128 and 896, so a title of at most 720 keeps 24 clear at
    // either end.
    cloth.text(title, cloth.box().centre(), {.size = 96, .slant = 0.2f, .maxWidth = 720});
    return cloth;
}

Canvas sky(const Theme& theme) {
    Canvas dome(1024, 256);
    dome.fill(Paint::shader([&](Point p) {
        // The top row is the zenith and the bottom edge the horizon, evenly spaced in angle as on
        // the dome: row 128 is 45 degrees up.
        const float elevation = (1 - p.y / 256) * pi / 2;
        Color color =
            mix(rgb(theme.horizon), rgb(theme.zenith), std::sqrt(smoothStep(0.02f, 0.8f, elevation)));
        // One seed picks the few star pixels and another their brightness. Stars come before the
        // clouds, so that clouds cover them.
        if (theme.night && speck(p, 13) > 0.996f)
            color = mix(color, white, speck(p, 14) * smoothStep(0.1f, 0.5f, elevation));
        // The clouds lie on a level sheet, so they crowd towards the horizon.
        const float reach = 1.6f * std::cos(elevation) / (std::sin(elevation) + 0.12f);
        // Sampling on a circle makes the left and right edges meet without a seam. The radius
        // grows from 0 at the zenith to about 13 at the horizon, where the added 0.12 prevents a
        // division by zero.
        const float cover = cloudNoise(polar({100, 100}, reach, p.x / 1024 * 2 * pi), theme.zenith);
        return mix(color, rgb(theme.cloud),
                   0.9f * smoothStep(0.53f, 0.68f, cover) * smoothStep(0.03f, 0.2f, elevation));
    }));
    return dome;
}

}  // namespace

TextureSet drawTrackTextures(const TrackDesign& design) {
    TextureSet set;
    set.emplace(textures::plain, Canvas(4, 4, white));
    set.emplace(textures::asphalt, grain(256, 4, 0.14f, 0.16f));
    set.emplace(textures::ground, grain(128, 8, 0.2f, 0.08f));
    set.emplace(textures::ripples, ripples());
    set.emplace(textures::checker, checker());
    set.emplace(textures::chevrons, chevrons());
    set.emplace(textures::windows, windows());
    set.emplace(textures::crowd, crowd());
    set.emplace(textures::banner, banner(design.name));
    set.emplace(textures::sky, sky(themeOf(design.setting)));
    return set;
}

}  // namespace vantorel::sample
