/*
 * Writes and reads the fields of varying length: compact integers, text and counted lists. Text
 * and lists are read through getCounted, which turns a count into a view of the reader's bytes, so
 * characters are copied only when text is decoded. Failure is kept in the reader rather than
 * returned, so callers check it after the last field.
 */
#include "wire/fields.h"

#include "os/text.h"

namespace vantorel::wire {
namespace {

enum class TextKind : uint8_t { narrow = 1, wide = 2 };

}  // namespace

std::u16string Text::decoded() const {
    if (!wide)
        return toUtf16(asText(units));
    std::u16string text(units.size() / 2, u'\0');
    ByteReader(units).readArray(std::span(text));
    return text;
}

void put(ByteWriter& out, Text text) {
    out.write(text.wide ? TextKind::wide : TextKind::narrow);
    // Wide text counts units, not bytes: 6 bytes go out with a count of 3.
    put(out, Compact{static_cast<int64_t>(text.units.size() / (text.wide ? 2 : 1))});
    out.append(text.units);
}

void get(ByteReader& in, Text& text) {
    text.wide = in.read<TextKind>() != TextKind::narrow;
    text.units = getCounted(in, text.wide ? 2 : 1);
}

void put(ByteWriter& out, Compact number) {
    out.append(CompactBytes(number.value).bytes());
}

void put(ByteWriter& out, ByteSpan bytes) {
    put(out, PackedList<uint8_t>(bytes));
}

void get(ByteReader& in, Compact& number) {
    // A copy of the reader looks ahead, so the reader itself moves only by the size decoded.
    const auto decoded = decodeCompact(ByteReader(in).rest());
    if (!decoded)
        return in.fail();
    in.skip(decoded->size);
    number.value = decoded->value;
}

void get(ByteReader& in, bool& flag) {
    flag = in.read<uint8_t>() != 0;
}

ByteSpan getCounted(ByteReader& in, size_t itemSize) {
    Compact count;
    get(in, count);
    // The count is still a signed number from the wire; holds has to pass before the cast and the
    // multiplication.
    if (in.holds(count.value, itemSize))
        return in.take(static_cast<size_t>(count.value) * itemSize);
    in.fail();
    return {};
}

}  // namespace vantorel::wire
