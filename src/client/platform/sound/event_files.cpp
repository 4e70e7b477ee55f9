#include "client/platform/sound/event_files.h"

#include <algorithm>

namespace vantorel::sndx {
namespace {

constexpr uint16_t mostInstances = 16;
constexpr uint32_t longestSampleName = 64;
constexpr size_t rpmMaximumOffset = 16;

constexpr size_t bankHeaderSize = 24;
constexpr uint32_t pcm16Mode = 0x10;

struct InstanceRecord {
    float start;
    float width;
    uint32_t unread1[3];
    uint32_t pitchFollowsRpm;
    float pitchReference;
    uint32_t unread2[3];
    float volume;
    float fadeIn;
    float fadeOut;
    uint32_t unread3[2];
};
static_assert(sizeof(InstanceRecord) == 60);

struct SampleHeader {
    uint16_t size;
    char name[30];
    uint32_t frames;
    uint32_t dataSize;
    uint32_t unread1[2];
    uint32_t mode;
    int32_t frequency;
    uint16_t unread2[3];
    uint16_t channels;
};
static_assert(sizeof(SampleHeader) == 64);

/// A name as the event file stores it: counted, with its terminator.
std::string storedName(std::string_view name) {
    ByteWriter writer;
    writer.write(static_cast<uint32_t>(name.size() + 1)).writeText(name, name.size() + 1);
    return std::string(asText(writer.bytes()));
}

Instance readInstance(ByteReader& reader) {
    const auto nameSize = reader.read<uint32_t>();
    if (nameSize < 1 || nameSize > longestSampleName)
        reader.fail();
    const std::string_view name = reader.readText(nameSize);
    const auto record = reader.read<InstanceRecord>();
    return {std::string(name), record.start,  record.width,   record.pitchReference,
            record.volume,     record.fadeIn, record.fadeOut, record.pitchFollowsRpm != 0};
}

std::optional<Layer> readLayer(ByteSpan file, std::string_view name) {
    const std::string mark = storedName(name);
    ByteReader reader(file);
    reader.skip(asText(file).find(mark));
    reader.skip(mark.size() + 2);
    reader.skip(reader.read<uint32_t>());
    Layer layer{std::vector<Instance>(std::min(reader.read<uint16_t>(), mostInstances)), name == "onload"};
    reader.skip(2);
    for (Instance& instance : layer.instances)
        instance = readInstance(reader);
    return reader.ok() ? std::optional(std::move(layer)) : std::nullopt;
}

/// What lies beyond the end of the file reads as 0.
SampleHeader sampleHeaderAt(ByteSpan file, size_t offset) {
    SampleHeader header{};
    std::memcpy(&header, file.data() + offset, std::min(sizeof header, file.size() - offset));
    return header;
}

std::string sampleKey(const SampleHeader& header) {
    std::string_view name(header.name, sizeof header.name);
    name = name.substr(0, name.find('\0'));
    return std::string(name.size() > 4 ? name.substr(0, name.find('.')) : name);
}

/// Null for another encoding, or for less than one frame.
SharedSample decodePcm(const SampleHeader& header, ByteSpan data) {
    const size_t count = std::min(size_t{header.frames} * header.channels, data.size() / sizeof(int16_t));
    if (!(header.mode & pcm16Mode) || header.channels == 0 || count < header.channels)
        return nullptr;
    Sample sample{std::vector<float>(count), header.channels, header.frequency};
    ByteReader reader(data);
    for (float& value : sample.values)
        value = reader.read<int16_t>() / 32768.0f;
    return std::make_shared<Sample>(std::move(sample));
}

}  // namespace

std::optional<EventFile> readEventFile(ByteSpan file) {
    EventFile event;
    for (const char* name : {"onload", "offload"}) {
        std::optional<Layer> layer = readLayer(file, name);
        if (!layer)
            return std::nullopt;
        event.layers.push_back(std::move(*layer));
    }
    ByteReader range(file);
    range.skip(asText(file).rfind(storedName("rpm")));
    range.skip(rpmMaximumOffset);
    if (const auto maximum = range.read<float>(); maximum > 1)
        event.maxRpm = maximum;
    return event;
}

SampleBank readSampleBank(ByteSpan file) {
    ByteReader data(file);
    if (asText(data.take(4)) != "FSB3")
        return {};
    const auto count = data.read<uint32_t>();
    const auto headersSize = data.read<uint32_t>();
    data.skip(bankHeaderSize - data.position() + headersSize);

    SampleBank bank;
    size_t offset = bankHeaderSize;
    for (uint32_t i = 0; i < count && offset < file.size(); ++i) {
        const SampleHeader header = sampleHeaderAt(file, offset);
        // Read again for each of up to 4 billion samples, such a header would stall the load.
        if (header.size == 0)
            break;
        const ByteSpan bytes = data.take(header.dataSize);
        if (!data.ok())
            break;  // The data of every later sample lies beyond the end as well.
        if (SharedSample sample = decodePcm(header, bytes))
            bank[sampleKey(header)] = std::move(sample);
        offset += header.size;
    }
    return bank;
}

}  // namespace vantorel::sndx
