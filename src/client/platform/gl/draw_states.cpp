/*
 * Turns the full set of states a draw comes with into a flat row of words, which serves both as
 * the key that tells new sets from known ones and as a line of text that a later run can read
 * back. A new set is counted and, when the environment names a file, appended to it as hexadecimal
 * words and a checksum. Reading goes the other way, from line to words to states, and drops what
 * does not check out. Writer and reader share no table of fields, so they must walk the states in
 * the same order.
 */
#include "client/platform/gl/draw_states.h"

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "client/host/frame_work.h"
#include "client/host/log.h"
#include "client/platform/gl/environment.h"
#include "os/text.h"

namespace vantorel::gl {
namespace {

/// Raised when the layout of what a line holds changes, so that files of older builds are left out.
constexpr uint32_t layoutVersion = 1;
// Rounded up to whole words: a key of 41 bytes would take (41 + 3) / 4 = 11.
constexpr size_t keyWords = (sizeof(ProgramKey) + 3) / 4;

/// A set of states as words, compared and hashed as they are.
class Words {
public:
    // Beside the key, a set takes 23 words, one per vertex attribute and six per texture unit,
    // which must fit in the 72; past the capacity, add throws through at().
    static constexpr size_t capacity = keyWords + 72;

    void add(uint32_t word) { words_.at(size_++) = word; }
    void add(bool flag) { add(uint32_t{flag}); }
    void add(float number) { add(std::bit_cast<uint32_t>(number)); }

    std::span<const uint32_t> all() const { return std::span(words_).first(size_); }
    // Compares the unused tail of the array too, which stays zero because words are only ever
    // appended.
    bool operator==(const Words&) const = default;

    /// FNV-1a over the words.
    uint32_t checksum() const {
        uint32_t hash = 2166136261u;
        // Mixes in a whole word at a time, not a byte, so the result differs from the usual
        // bytewise hash of the same data. Recorded lines end in this value, so changing it makes
        // their checksums fail.
        for (const uint32_t word : all())
            hash = (hash ^ word) * 16777619u;
        return hash;
    }

    struct Hash {
        size_t operator()(const Words& words) const { return words.checksum(); }
    };

private:
    std::array<uint32_t, capacity> words_{};
    size_t size_ = 0;
};

/// Reads back what `Words` was given, in the same order; once a word is missing, every later one reads 0.
class Reader {
public:
    explicit Reader(std::span<const uint32_t> words) : words_(words) {}

    uint32_t word() {
        // Running out is remembered instead of reported at once, so statesOf can read straight
        // through and ask whole() at the end.
        if (at_ >= words_.size()) {
            short_ = true;
            return 0;
        }
        return words_[at_++];
    }
    bool flag() { return word() != 0; }
    float number() { return std::bit_cast<float>(word()); }
    /// Whether every word was read, and no more.
    bool whole() const { return !short_ && at_ == words_.size(); }

private:
    std::span<const uint32_t> words_;
    size_t at_ = 0;
    bool short_ = false;
};

// Equal sets must give equal words, and each set gives the same number of them, so that a word's
// place alone tells its meaning. Any change here needs the same change in statesOf and a new
// layoutVersion.
Words wordsOf(const DrawStates& states) {
    Words words;
    std::array<uint32_t, keyWords> key{};
    // Takes the key's bytes as they lie in memory, so reordering its members changes the words
    // even when its size stays the same. The array starts zeroed for the bytes that a last, partly
    // filled word leaves over.
    std::memcpy(key.data(), &states.program, sizeof states.program);
    for (const uint32_t word : key)
        words.add(word);

    // One word per attribute: offset, count and kind (0 float, 1 byte, 2 normalised byte), 0 when absent.
    for (const Attribute& attribute : states.vertices.attributes)
        words.add(attribute.present() ? static_cast<uint32_t>(attribute.offset) << 16 |
                                            static_cast<uint32_t>(attribute.components) << 8 |
                                            (attribute.type == GL_FLOAT ? 0u
                                             : attribute.normalised     ? 2u
                                                                        : 1u)
                                      : 0u);
    words.add(states.vertices.pretransformed);

    const Pipeline& pipeline = states.pipeline;
    // An absent part still writes its words, with default values, behind a flag of 0; the reader
    // must step over them.
    words.add(pipeline.blend.has_value());
    const Pipeline::Blend blend = pipeline.blend.value_or(Pipeline::Blend{});
    for (const GLenum value : {blend.sourceColour, blend.destinationColour, blend.sourceAlpha,
                               blend.destinationAlpha, blend.colourOperation, blend.alphaOperation})
        words.add(uint32_t{value});
    // Needs no flag of its own, since 0 is no GL comparison function and can stand for no depth
    // test.
    words.add(uint32_t{pipeline.depthTest.value_or(0)});
    words.add(pipeline.depthMask);
    words.add(pipeline.stencil.has_value());
    const Pipeline::Stencil stencil = pipeline.stencil.value_or(Pipeline::Stencil{});
    for (const GLuint value :
         {stencil.test, stencil.mask, stencil.onFail, stencil.onDepthFail, stencil.onPass})
        words.add(uint32_t{value});
    words.add(uint32_t{pipeline.stencilMask});
    words.add(pipeline.depthBias.has_value());
    const Pipeline::DepthBias bias = pipeline.depthBias.value_or(Pipeline::DepthBias{});
    words.add(bias.slope);
    words.add(bias.units);
    words.add(pipeline.colourMask);

    for (const std::optional<TextureKind>& texture : states.textures) {
        const TextureKind kind = texture.value_or(TextureKind{});
        words.add(uint32_t{texture.has_value()} | uint32_t{kind.wideByPowerOfTwo} << 1 |
                  uint32_t{kind.highByPowerOfTwo} << 2 | uint32_t{kind.mipmapped} << 3 |
                  uint32_t{kind.opaque} << 4);
        for (const uint32_t value :
             {kind.addressU, kind.addressV, kind.magFilter, kind.minFilter, kind.mipFilter})
            words.add(value);
    }
    words.add(states.target.opaque);
    words.add(static_cast<uint32_t>(states.target.depth));
    return words;
}

/// A key is read back only where each of its flags holds 0 or 1, as a flag can.
bool flagsHold(const ProgramKey& key) {
    // Looks at the byte through memcpy, because reading a bool that holds anything but 0 or 1 is
    // undefined behaviour. The flags are listed by name, so one added to the key must be added
    // here as well.
    const auto flag = [](const bool& value) {
        uint8_t byte = 0;
        std::memcpy(&byte, &value, 1);
        return byte <= 1;
    };
    for (const StageKey& stage : key.stages)
        if (!flag(stage.projected) || !flag(stage.hasTexture))
            return false;
    const bool hold = flag(key.pretransformed) && flag(key.hasNormal) && flag(key.hasDiffuse) &&
                      flag(key.hasSpecular) && flag(key.lighting) && flag(key.colorVertex) &&
                      flag(key.normalizeNormals) && flag(key.localViewer) && flag(key.specularEnable) &&
                      flag(key.fogFromSpecular) && flag(key.rangeFog) && flag(key.sharpSampling) &&
                      flag(key.quadRun);
    // Loops over the stages run up to stageCount, so a larger one would index past the end of the
    // array.
    return hold && key.stageCount <= ProgramKey::maxStages &&
           static_cast<uint8_t>(key.effectMode) <= static_cast<uint8_t>(d3d::Technique::Skinned);
}

// The mirror of wordsOf, word for word. The values are checked before the states are returned, so
// a damaged or foreign row gives nothing rather than a key with impossible values.
std::optional<DrawStates> statesOf(std::span<const uint32_t> words) {
    Reader read(words);
    DrawStates states{};
    std::array<uint32_t, keyWords> key{};
    for (uint32_t& word : key)
        word = read.word();
    std::memcpy(&states.program, key.data(), sizeof states.program);

    for (Attribute& attribute : states.vertices.attributes) {
        const uint32_t word = read.word();
        // For example 0x100402 is offset 16, 4 components, kind 2: four normalised bytes. No
        // components with any other bit set is refused, as an absent attribute is written as plain
        // 0.
        const uint32_t components = word >> 8 & 0xff, kind = word & 0xff;
        if (components > 4 || kind > 2 || (components == 0 && word != 0))
            return std::nullopt;
        if (components != 0)
            attribute = {static_cast<int32_t>(word >> 16), static_cast<int32_t>(components),
                         kind == 0 ? GLenum{GL_FLOAT} : GLenum{GL_UNSIGNED_BYTE}, kind == 2};
    }
    states.vertices.pretransformed = read.flag();

    Pipeline& pipeline = states.pipeline;
    // Braces evaluate their reads from left to right, so Blend's members must be declared in the
    // order in which wordsOf writes them.
    if (read.flag())
        pipeline.blend =
            Pipeline::Blend{read.word(), read.word(), read.word(), read.word(), read.word(), read.word()};
    else
        for (int skipped = 0; skipped < 6; ++skipped)
            read.word();
    if (const GLenum test = read.word(); test != 0)
        pipeline.depthTest = test;
    pipeline.depthMask = read.flag();
    const bool stencil = read.flag();
    Pipeline::Stencil tests{};
    tests.test = read.word();
    tests.mask = read.word();
    tests.onFail = read.word();
    tests.onDepthFail = read.word();
    tests.onPass = read.word();
    if (stencil)
        pipeline.stencil = tests;
    pipeline.stencilMask = read.word();
    const bool biased = read.flag();
    // Read whether or not there is a bias, to keep the later words in step.
    const Pipeline::DepthBias bias{read.number(), read.number()};
    if (biased)
        pipeline.depthBias = bias;
    pipeline.colourMask = read.word();

    for (std::optional<TextureKind>& texture : states.textures) {
        // Bit 0 says whether the unit has a texture and the next four give its shape: 0x19 is a
        // mipmapped, opaque texture with neither side a power of two. The sampling words are read
        // even when bit 0 is clear.
        const uint32_t shape = read.word();
        TextureKind kind{(shape & 2) != 0, (shape & 4) != 0, (shape & 8) != 0, (shape & 16) != 0};
        for (uint32_t* sampling :
             {&kind.addressU, &kind.addressV, &kind.magFilter, &kind.minFilter, &kind.mipFilter})
            *sampling = read.word();
        if (shape & 1)
            texture = kind;
    }
    states.target.opaque = read.flag();
    const uint32_t depth = read.word();
    states.target.depth = static_cast<TargetKind::Depth>(depth);
    // Too few words and too many are both refused here, and the depth kind is checked as the
    // number read, before anyone can use the enumerator cast from it.
    if (!read.whole() || depth > static_cast<uint32_t>(TargetKind::Depth::WithStencil) ||
        !flagsHold(states.program))
        return std::nullopt;
    return states;
}

/// Hexadecimal words and their checksum; nothing for the heading or a line that does not read so.
std::optional<DrawStates> statesOfLine(std::string_view line) {
    std::vector<uint32_t> words;
    for (const std::string_view field : split(line, ' ')) {
        uint32_t word = 0;
        // The whole field must be consumed, so "1g" is refused although its first digit reads, and
        // a number beyond 32 bits comes back as an error.
        const auto [after, error] = std::from_chars(field.data(), field.data() + field.size(), word, 16);
        if (field.empty() || error != std::errc{} || after != field.data() + field.size())
            return std::nullopt;
        words.push_back(word);
    }
    // At least one word and the checksum. The upper limit must come before the words are added
    // below, as a longer line would make add throw.
    if (words.size() < 2 || words.size() > Words::capacity + 1)
        return std::nullopt;
    const uint32_t checksum = words.back();
    words.pop_back();
    Words kept;
    for (const uint32_t word : words)
        kept.add(word);
    // Catches a line that was cut short or altered before its words are given any meaning.
    if (kept.checksum() != checksum)
        return std::nullopt;
    return statesOf(words);
}

void record(const char* path, const DrawStates& states) {
    std::FILE* file = std::fopen(path, "ab");
    if (!file) {
        log("graphics: the sets of draw states cannot be recorded in %s", path);
        return;
    }
    std::string text;
    // Where a file opened for appending starts out is up to the library, so the end is sought
    // before its position is taken as the size. An empty file gets the heading first.
    std::fseek(file, 0, SEEK_END);
    if (std::ftell(file) == 0)
        text = drawStatesHeading() + '\n';
    text += drawStatesLine(states) + '\n';
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

}  // namespace

// True the first time a set is seen in this run. Real draws and rehearsed ones share the one
// table, so a set rehearsed beforehand is not counted again when it is drawn, and rehearse skips a
// set already drawn with.
bool noteDrawStates(const DrawStates& states) {
    static std::unordered_set<Words, Words::Hash> drawn;
    if (!drawn.insert(wordsOf(states)).second)
        return false;
    ++frameWork.drawStatesMade;
    if (const char* recordedIn = environmentText("VANTOREL_RECORD_DRAW_STATES"); recordedIn)
        record(recordedIn, states);
    return true;
}

// Compared as a whole when reading, so a new layoutVersion or a key of another size turns away the
// entire file.
std::string drawStatesHeading() {
    return format("draw states %u %zu", layoutVersion, sizeof(ProgramKey));
}

std::string drawStatesLine(const DrawStates& states) {
    const Words words = wordsOf(states);
    std::string line;
    for (const uint32_t word : words.all())
        line += format("%x ", word);
    return line + format("%x", words.checksum());
}

std::vector<DrawStates> readDrawStates(std::string_view text) {
    std::vector<DrawStates> sets;
    bool heading = true;
    for (std::string_view line : split(text, '\n')) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The exchange makes this test apply to the first line alone. A wrong heading discards
        // everything, while a later line that does not read is left out by itself.
        if (std::exchange(heading, false) && line != drawStatesHeading())
            return {};
        if (const std::optional<DrawStates> states = statesOfLine(line))
            sets.push_back(*states);
    }
    return sets;
}

}  // namespace vantorel::gl
