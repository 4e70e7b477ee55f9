#include "client/engine/effects/animated_textures.h"

#include "client/engine/effects/rows.h"

#include "client/engine/assets/text_assets.h"
#include "client/engine/render/device_states.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/runtime/trace.h"
#include "client/state/app.h"

namespace vantorel {
namespace {

constexpr size_t nameLength = 9;
constexpr KoreanText allLoaded{0x6bc8d4, u"애니메이션 텍스쳐 로드 완료 \n"};

/// The blending that the entries set last; it is set again only when an entry asks for another.
constexpr Global<AnimatedBlend> lastBlend{0x9e5630};

/// Track 9 and above have two-digit folders: T010, T011 and so on.
std::string framePath(const std::string& picture) {
    const int32_t track = app().mapIndex;
    return format(track > 8 ? "./Media/Model/T0%d/%s" : "./Media/Model/T00%d/%s", track + 1, picture.c_str());
}

/// The number after a line's label, as "%s %d" reads it; 0 for a line without one.
int32_t labelledNumber(const char* line) {
    char label[256];
    int32_t number = 0;
    crt::sscanf(line, "%s %d", label, &number);
    return number;
}

/// `line` is the entry's first, and a line that closes the entry follows its frames. False when the file
/// ends before the last frame.
bool readEntry(RevealedLines& file, const char* line, AnimatedTexture& entry) {
    const int32_t listedFrames = labelledNumber(line);
    int32_t values[4];
    for (int32_t& value : values) {
        if (!(line = file.next()))
            return false;
        value = labelledNumber(line);
    }
    entry.blend = AnimatedBlend{values[0]};
    entry.play = AnimatedPlay{values[1]};
    entry.interval = static_cast<uint32_t>(values[2]);
    entry.motion = TextureMotion{values[3]};
    if (!(line = file.next()))
        return false;
    char label[256];
    crt::sscanf(line, "%s %f", label, &entry.speed);

    for (int32_t i = 0; i < listedFrames; ++i) {
        if (!(line = file.next()))
            return false;
        char picture[256] = {};
        crt::sscanf(line, "%s", picture);
        if (i == 0)
            setText(entry.name.units, std::string_view(picture).substr(0, nameLength));
        // The entry has room for 10 textures; the frames listed beyond them are read past, as writing
        // them would overrun the entry into the next.
        if (std::cmp_less(i, std::size(entry.frames)))
            loadEffectTexture(framePath(picture).c_str(), entry.frames[entry.frameCount++]);
    }
    return file.next() != nullptr;
}

bool isEnd(const char* line) {
    char word[256] = {};
    crt::sscanf(line, "%s", word);
    return std::string_view(word) == "End";
}

void releaseFrames(AnimatedTexture& entry) {
    for (auto& frame : entry.frames)
        safeRelease(frame);
}

void clearEntry(AnimatedTexture& entry) {
    releaseFrames(entry);
    entry = {};
}

void stepFrame(AnimatedTexture& entry) {
    if (entry.play == AnimatedPlay::Loop) {
        entry.frame = (entry.frame + 1) % entry.frameCount;
    } else if (entry.play == AnimatedPlay::BackAndForth) {
        // The first frame is shown twice at its turn, the last once.
        entry.backwards |= entry.frame == entry.frameCount - 1;
        if (entry.backwards && entry.frame == 0)
            entry.backwards = false;
        else
            entry.frame += entry.backwards ? -1 : 1;
    }
}

}  // namespace

void initListAnimatedTextures(AnimatedTextures& list) {
    resetPool(list);
}

void loadAnimatedTextures(AnimatedTextures& list) {
    list.count = 0;
    std::ranges::for_each(list.entries, releaseFrames);
    std::ranges::fill(entriesOf(list), AnimatedTexture{});
    const std::string path = format("./Media/Model/MCD/AniTex%d.xxx", app().mapIndex);
    RevealedLines file(path.c_str());
    if (!file.opened())
        return;

    // The list ends at "End"; a file that ends without it ends it too.
    for (const char* line; list.count < list.capacity && (line = file.next()) && !isEnd(line);) {
        AnimatedTexture& entry = list.entries[list.count];
        entry.active = readEntry(file, line, entry);
        if (!entry.active) {
            log("effects: %s ends inside an entry", path.c_str());
            return clearEntry(entry);
        }
        ++list.count;
    }
    traceConsole(allLoaded.get());
}

void useAnimatedTexture(AnimatedTextures& list, const char* name) {
    const auto entries = entriesOf(list);
    const auto entry = std::ranges::find(entries, std::string_view(name),
                                         [](const AnimatedTexture& each) { return each.name.view(); });
    if (entry == entries.end() || !entry->active)
        return;

    // An entry without frames is not stepped: the loop would take the remainder by 0.
    if (entry->frameCount > 1 && takeStep(entry->steppedAt, entry->interval))
        stepFrame(*entry);
    if (entry->speed != 0) {
        const Matrix motion = textureMotionMatrix(entry->motion, entry->moved += entry->speed);
        theDevice->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        theDevice->SetTransform(D3DTS_TEXTURE0, motion);
    } else {
        resetTextureTransform();
    }

    if (entry->blend != *lastBlend) {
        if (entry->blend == AnimatedBlend::Normal)
            setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ZWRITEENABLE, true}});
        else if (entry->blend == AnimatedBlend::Additive)
            setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}, {D3DRS_ZWRITEENABLE, false}});
        *lastBlend = entry->blend;
    }
    theDevice->SetTexture(0, entry->frames[entry->frame]);
}

void describeAnimatedTextures(ImageBuilder& image) {
    image.text(allLoaded);
}

}  // namespace vantorel
