#include "wire/fields.h"

namespace vantorel::wire {

void put(ByteWriter& out, Compact number) {
    out.append(CompactBytes(number.value).bytes());
}

void put(ByteWriter& out, ByteSpan bytes) {
    put(out, PackedList<uint8_t>(bytes));
}

void get(ByteReader& in, Compact& number) {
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
    if (in.holds(count.value, itemSize))
        return in.take(static_cast<size_t>(count.value) * itemSize);
    in.fail();
    return {};
}

}  // namespace vantorel::wire
