#include "larkmoor/netlib/transport/reliable_frames.h"

#include "wire/fields.h"

namespace vantorel::larkmoor::Tolva {

void CCompressedFrameNumbers::AddSortedNumber(FrameNumber number) {
    if (!m_ranges.empty() && number - m_ranges.end()[-1].last <= 1)
        m_ranges.end()[-1].last = number;
    else
        m_ranges.Add({number, number});
}

bool CCompressedFrameNumbers::Contains(FrameNumber number) const {
    return std::ranges::any_of(m_ranges,
                               [&](Elem range) { return number - range.first <= range.last - range.first; });
}

ByteSpan ReliableUdpFrame::Write(ByteWriter& out) const {
    out.clear();
    out.write(wire::MessageType::reliableUdpFrame).write(type);
    if (type == Type::data) {
        wire::put(out.write(number), data);
        return out.bytes();
    }
    wire::put(out, wire::Compact{acknowledged.m_ranges.GetCount()});
    for (const auto [first, last] : acknowledged.m_ranges) {
        out.write(first != last).write(first);
        if (first != last)
            out.write(last);
    }
    return out.write(number).write(receiveRate).bytes();
}

bool ReliableUdpFrame::Read(ByteReader& in) {
    in.read(type);
    if (type == Type::data) {
        in.read(number);
        wire::get(in, data);
        return in.ok();
    }
    if (type != Type::ack)
        return false;

    wire::Compact count;
    wire::get(in, count);
    if (!in.holds(count.value, sizeof(bool) + sizeof(FrameNumber)))
        return false;
    acknowledged.m_ranges.SetCount(static_cast<int32_t>(count.value));
    for (auto& [first, last] : acknowledged.m_ranges) {
        const bool isRange = in.read<uint8_t>() != 0;
        in.read(first);
        last = isRange ? in.read<FrameNumber>() : first;
    }
    return in.read(number) && in.read(receiveRate);
}

}  // namespace vantorel::larkmoor::Tolva
