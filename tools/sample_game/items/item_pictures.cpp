/*
 * Draws the flat pictures that go with the items and saves each under the path built for it. The
 * picture functions return a Canvas and leave the saving to writeItemPictures(), except
 * writeWords(), which saves a whole set for one language. Frames and variants differ only by the
 * seed or progress passed in, so a run gives the same pictures each time. writeWordGame() stands
 * apart: it writes one tile mesh, a face for each letter and a word list.
 */
#include "sample_game/items/items.h"

#include "os/text.h"
#include "sample_game/effects/glow.h"
#include "sample_game/kit/mesh_builder.h"
#include "sample_game/ui/theme.h"

namespace vantorel::sample {
namespace {

constexpr std::string_view languageLetters = "KENDI";

Canvas iceWall(Color tint) {
    Canvas canvas(128, 128);
    const Point centre = canvas.box().centre();
    const Shape crystal = Shape::star(centre, 44, 60, 6);
    canvas.fill(crystal, Paint::radial(centre, 60, {{0, white.withAlpha(0.9f)}, {1, tint.withAlpha(0.85f)}}));
    canvas.outline(crystal, 4, tint.darker(0.3f));
    for (int arm = 0; arm < 6; ++arm) {
        // The half step puts the arms at 30, 90, 150 degrees and so on. Each forks 28 from the
        // centre, with two twigs that lean 0.9 radians off its direction.
        const float angle = (static_cast<float>(arm) + 0.5f) * pi / 3;
        const Point fork = polar(centre, 28, angle);
        canvas.line(centre, polar(centre, 48, angle), 4, white);
        canvas.polyline({polar(fork, 13, angle - 0.9f), fork, polar(fork, 13, angle + 0.9f)}, 3, white);
    }
    return canvas;
}

/// It ends a quarter above the picture's foot, where the struck car is.
Canvas bolt(uint32_t seed) {
    constexpr int kinks = 14;
    Canvas canvas(128, 512);
    std::vector<Point> path;
    for (int kink = 0; kink <= kinks; ++kink) {
        const auto along = static_cast<float>(kink);
        // Stepping 1.7 through the noise takes each kink past at least one lattice point, so
        // neighbours differ sharply. The result shifts the path by up to 22 pixels to either side.
        const float sway = (smoothNoise({along * 1.7f, 0.5f}, seed) - 0.5f) * 44;
        // The last point has no sway and lies at (64, 384), so every seed strikes the same spot:
        // 384 is three quarters of 512.
        path.push_back({64 + (kink == kinks ? 0 : sway), 12 + along * 372 / kinks});
    }
    const auto fadingUpwards = [&](Color colour) {
        return Paint::linear({0, 0}, {0, 140}, {{0, colour.withAlpha(0)}, {1, colour}});
    };
    // From wide and faint to narrow and white: each stroke lies over the one before, so the core
    // must come last.
    canvas.polyline(path, 6, fadingUpwards(rgb(0x4060ff, 0.12f)));
    canvas.polyline(path, 2.5f, fadingUpwards(rgb(0x70b0ff, 0.3f)));
    canvas.polyline(path, 1, fadingUpwards(white));
    return canvas;
}

/// Twinkles that fly apart; `progress` runs from 0 to 1.
Canvas sparkle(float progress) {
    Canvas canvas(256, 256);
    const Canvas star = twinkle(32, theme::sun);
    const float size = 10 * (1 - progress * 0.6f);
    for (int ray = 0; ray < 9; ++ray) {
        // Rays start 16 from the centre and head for 50, quickly at first because of the root. Odd
        // rays stay at 0.65 of that, which makes two rings. Adding `progress` to the angle turns
        // them as they fly.
        const float reach = (16 + 34 * std::sqrt(progress)) * (ray % 2 == 0 ? 1 : 0.65f);
        const Point at = polar(canvas.box().centre(), reach, static_cast<float>(ray) * 2 * pi / 9 + progress);
        canvas.blit(star, Box{at.x - size / 2, at.y - size / 2, size, size}, 1 - progress * progress);
    }
    return canvas;
}

struct WordArt {
    Color colour;
    // The order must match `languageLetters` without its first letter, as writeWords() finds the
    // column by subtracting one.
    const char* texts[4];  ///< English, Dutch, German, Italian.
};

constexpr WordArt words[] = {
    {theme::sky, {"FROZEN!", "IJSKOUD!", "EISKALT!", "GELO!"}},
    {theme::sun, {"BUMP!", "BOEM!", "RUMMS!", "BUM!"}},
    {theme::green, {"NICE!", "MOOI!", "SUPER!", "BENE!"}},
    {theme::pink, {"OOPS!", "OEPS!", "HOPPLA!", "OPS!"}},
    {theme::sun, {"ZAP!", "ZAP!", "ZACK!", "ZAP!"}},
    {theme::teal, {"BLOCKED!", "GEBLOKT!", "GEBLOCKT!", "PARATO!"}},
    {theme::orange, {"BOOM!", "KNAL!", "BUMM!", "BOOM!"}},
    {theme::pale, {"MISS", "MIS", "DANEBEN", "MANCATO"}},
    {theme::green, {"DODGED!", "ONTWEKEN!", "GLÜCK!", "SCHIVATO!"}},
};
constexpr const char* everybody[] = {"ALL", "ALLEN", "ALLE", "TUTTI"};

/// The fonts have no Korean letters, so Korean shows the English words.
void writeWords(const Folder& folder, size_t language) {
    const char letter = languageLetters[language];
    // K, at 0, shares column 0 with E, at 1. Every later letter lies one column before its index:
    // D, at 3, uses column 2.
    const size_t column = language == 0 ? 0 : language - 1;
    // The number in the file name is the word's place in `words`, from M01 to M09, so inserting or
    // moving an entry renames the pictures after it.
    for (int number = 1; const WordArt& word : words) {
        Canvas canvas(256, 128);
        theme::heading(canvas, word.texts[column], canvas.box().centre(), 84, Align::Centre, word.colour,
                       224);
        canvas.save(folder, format("Media/Effect/WordEffect/[%c]M%02d.png", letter, number++));
    }
    Canvas notice(128, 32);
    notice.text(everybody[column], {2, 9},
                {.size = 15, .paint = theme::sun, .align = Align::Left, .outlineWidth = 1});
    notice.save(folder, format("Media/Interface/[%c]NoticeAll.png", letter));
}

}  // namespace

void writeItemPictures(const Folder& folder) {
    iceWall(theme::sky).save(folder, "Media/Effect/ATF.png");
    iceWall(theme::green).save(folder, "Media/Effect/ATF_MyTeam.png");
    radialGlow(64, {{0, white}, {0.3f, rgb(0xffb030, 0.4f)}, {1, rgb(0xff4000, 0)}})
        .save(folder, "Media/Effect/jetflare05.png");
    // Six seeds become two bolts of three frames: index 4 gives lightning2frame2, drawn with seed
    // 5.
    for (uint32_t index = 0; index < 6; ++index)
        bolt(index + 1).save(
            folder, format("Media/Effect/Lightning/lightning%uframe%u.PNG", index / 3 + 1, index % 3 + 1));
    // Dividing by 13 rather than 12 stops progress at 12/13, so the last frame still shows its
    // twinkles at about 0.15 opacity.
    for (int frame = 0; frame < 13; ++frame)
        sparkle(static_cast<float>(frame) / 13)
            .save(folder, format("Media/Effect/Gameitem/Eft_ITU_Getitem%d.png", frame));
    for (size_t language = 0; language < languageLetters.size(); ++language)
        writeWords(folder, language);
}

void writeWordGame(const Folder& folder) {
    MeshBuilder tile;
    // One mesh serves the whole alphabet. It names the face for A; the loop below writes that one
    // and the other 25 beside it.
    tile.useMaterial("A.tga");
    tile.box({0, 40, 0}, {60, 60, 60});
    folder.write("Media/Model/AlphaBet/AlphaBet.x", tile.toXFile());
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        Canvas face(64, 64, theme::orange);
        theme::heading(face, {&letter, 1}, face.box().centre(), 52);
        face.save(folder, format("Media/Model/AlphaBet/%c.tga", letter));
    }
    // The content is plain text in spite of the extension: a word and its meaning in brackets on
    // each line, then a line with End and empty brackets.
    folder.write(
        "ntword.dll",
        "kart [A small racing car]\ncoin [It pays for weapons]\ndrift [A slide through a bend]\nEnd []\n");
}

}  // namespace vantorel::sample
