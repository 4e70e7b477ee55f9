#include "sample_game/patcher/indexed_bitmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace vantorel::sample {
namespace {

/// Blue, green and red.
using Rgb = std::array<uint8_t, 3>;

struct Tally {
    Rgb colour;
    int pixels;
};

/// Colours that share one palette entry.
struct Cluster {
    explicit Cluster(std::span<Tally> colours) : members(colours) {
        for (size_t channel = 0; channel < mean.size(); ++channel) {
            double pixels = 0, sum = 0, squares = 0;
            for (const auto& [colour, count] : members) {
                pixels += count;
                sum += double(count) * colour[channel];
                squares += double(count) * colour[channel] * colour[channel];
            }
            mean[channel] = uint8_t(std::lround(sum / pixels));
            if (const double spread = squares - sum * sum / pixels; spread > error) {
                error = spread;
                widest = channel;
                middle = sum / pixels;
            }
        }
    }

    std::span<Tally> members;
    Rgb mean{};
    double error = 0;  ///< Of the widest channel.
    size_t widest = 0;
    double middle = 0;
};

Rgb rgbOf(Color color) {
    const auto level = [](float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    return {level(color.b), level(color.g), level(color.r)};
}

/// Halves the worst cluster until there are enough, or every colour has its own.
std::vector<Cluster> clustersOf(std::span<Tally> colours, size_t most) {
    std::vector<Cluster> clusters{Cluster(colours)};
    while (clusters.size() < most) {
        Cluster& worst = *std::ranges::max_element(clusters, {}, &Cluster::error);
        if (worst.members.size() == 1)
            break;
        const auto isLow = [&](const Tally& tally) { return tally.colour[worst.widest] < worst.middle; };
        const std::span<Tally> high = std::ranges::partition(worst.members, isLow);
        worst = Cluster(worst.members.first(worst.members.size() - high.size()));
        clusters.emplace_back(high);
    }
    return clusters;
}

constexpr uint32_t fileHeaderSize = 14;
constexpr uint32_t infoHeaderSize = 40;

int rowBytes(int width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

/// The header of the pixels, with `rows` rows of pixels and mask together.
void writeInfoHeader(ByteWriter& file, const Canvas& canvas, int rows, int bitsPerPixel,
                     uint32_t pixelBytes) {
    file.write(infoHeaderSize).write(int32_t(canvas.width())).write(int32_t(rows));
    file.write(uint16_t(1)).write(uint16_t(bitsPerPixel)).zeros(4).write(pixelBytes).zeros(16);
}

struct Indexed {
    Bytes palette;
    Bytes rows;  ///< From the bottom up.
};

Indexed indexed(const Canvas& canvas, int bitsPerPixel) {
    std::map<Rgb, int> counts;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            ++counts[rgbOf(canvas.pixel(x, y))];
    std::vector<Tally> colours;
    for (const auto& [colour, pixels] : counts)
        colours.push_back({colour, pixels});

    const size_t paletteSize = size_t(1) << bitsPerPixel;
    Indexed result{Bytes(4 * paletteSize), {}};
    std::map<Rgb, size_t> indexOf;
    for (size_t index = 0; const Cluster& cluster : clustersOf(colours, paletteSize)) {
        std::ranges::copy(cluster.mean, &result.palette[4 * index]);
        for (const Tally& member : cluster.members)
            indexOf[member.colour] = index;
        ++index;
    }

    const int stride = rowBytes(canvas.width(), bitsPerPixel);
    result.rows.resize(size_t(stride * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0, bit = 0; x < canvas.width(); ++x, bit += bitsPerPixel)
            result.rows[size_t((canvas.height() - 1 - y) * stride + bit / 8)] |=
                uint8_t(indexOf[rgbOf(canvas.pixel(x, y))] << (8 - bitsPerPixel - bit % 8));
    return result;
}

/// Blue, green, red and, for 32 bits, alpha, from the bottom up.
Bytes directRows(const Canvas& canvas, int bitsPerPixel) {
    const int stride = rowBytes(canvas.width(), bitsPerPixel);
    Bytes rows(size_t(stride * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const Color color = canvas.pixel(x, y);
            const Rgb rgb = rgbOf(color);
            uint8_t* pixel = &rows[size_t((canvas.height() - 1 - y) * stride + x * bitsPerPixel / 8)];
            std::ranges::copy(rgb, pixel);
            if (bitsPerPixel == 32)
                pixel[3] = uint8_t(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255));
        }
    return rows;
}

/// One bit a pixel, set where the picture is clear, from the bottom up.
Bytes maskRows(const Canvas& canvas) {
    const int stride = rowBytes(canvas.width(), 1);
    Bytes rows(size_t(stride * canvas.height()));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.pixel(x, y).a < 0.5f)
                rows[size_t((canvas.height() - 1 - y) * stride + x / 8)] |= uint8_t(0x80 >> (x % 8));
    return rows;
}

}  // namespace

Bytes indexedBitmap(const Canvas& canvas, int bitsPerPixel) {
    const auto [palette, rows] = indexed(canvas, bitsPerPixel);
    const auto pixelsAt = uint32_t(fileHeaderSize + infoHeaderSize + palette.size());
    ByteWriter file;
    file.append(asBytes("BM")).write(uint32_t(pixelsAt + rows.size())).zeros(4).write(pixelsAt);
    writeInfoHeader(file, canvas, canvas.height(), bitsPerPixel, uint32_t(rows.size()));
    return file.append(palette).append(rows).take();
}

Bytes iconImage(const Canvas& canvas, int bitsPerPixel) {
    const auto [palette, colours] =
        bitsPerPixel <= 8 ? indexed(canvas, bitsPerPixel) : Indexed{{}, directRows(canvas, bitsPerPixel)};
    const Bytes mask = maskRows(canvas);
    ByteWriter image;
    writeInfoHeader(image, canvas, 2 * canvas.height(), bitsPerPixel, uint32_t(colours.size() + mask.size()));
    return image.append(palette).append(colours).append(mask).take();
}

}  // namespace vantorel::sample
