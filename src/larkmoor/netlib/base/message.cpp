#include "larkmoor/netlib/base/message.h"

#include "larkmoor/netlib/base/library_objects.h"
#include "larkmoor/netlib/base/locks.h"
#include "larkmoor/netlib/base/settings.h"

#include <algorithm>
#include <new>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr uint8_t testSplitter = 0xfe;
constexpr uint8_t wideTextKind = 2;

}  // namespace

struct CMessage::SharedByteArray {
    /// Marks the holders that the pool made, so that a stray pointer handed back is refused.
    static constexpr uint16_t poolTag = 0x7a11;

    uint16_t tag = poolTag;
    /// Owned; made on the shared heap when the holder is first handed out.
    ByteArray* bytes = nullptr;
    int32_t references = 0;
    SharedByteArray* nextFree = nullptr;
};

/// Keeps the arrays of finished messages with their memory, so that steady traffic allocates nothing.
class CMessage::Pool {
public:
    static SharedByteArray* AllocSharedByteArray() {
        const CriticalSectionLock lock(Lock());
        SharedByteArray* holder = m_firstFree;
        if (holder) {
            m_firstFree = std::exchange(holder->nextFree, nullptr);
        } else {
            // Holders are never given back before the process ends.
            void* node = CProcHeap::Alloc(sizeof(SharedByteArray));
            if (!node)
                throw Exception(u"Memory allocation failure!");
            holder = new (node) SharedByteArray;
        }
        if (!holder->bytes) {
            CLookasideAllocator* allocator = CLookasideAllocator::GetMessageHolderAllocator();
            void* block = allocator ? allocator->Alloc(sizeof(ByteArray)) : nullptr;
            if (!block) {
                FreeLocked(holder);
                throw Exception(u"Memory allocation failure!");
            }
            holder->bytes = new (block) ByteArray;
        }
        holder->bytes->m_growPolicy = GrowPolicy::fast;
        holder->bytes->m_minCapacity = std::max(holder->bytes->m_minCapacity, 128);
        return holder;
    }

    static void FreeSharedByteArray(SharedByteArray* array) {
        const CriticalSectionLock lock(Lock());
        array->bytes->SetCount(0);
        if (array->tag != SharedByteArray::poolTag || array->nextFree)
            ThrowInvalidArgument();
        FreeLocked(array);
    }

    /// The nodes alone: their byte arrays lived on the heaps, which the process has ended before.
    static void ReleaseFreeNodes() {
        CriticalSection& pool = Lock();
        const bool locked = pool.LockIfValid();
        for (SharedByteArray* node = std::exchange(m_firstFree, nullptr); node;)
            CProcHeap::Free(std::exchange(node, node->nextFree));
        if (locked)
            pool.Unlock();
    }

private:
    static CriticalSection& Lock() { return GetGuardLocks().holderPool; }
    static void FreeLocked(SharedByteArray* array) { array->nextFree = std::exchange(m_firstFree, array); }

    /// Constant and trivially destroyed: the free nodes are let go in their turn among the library's
    /// objects at exit.
    static inline constinit SharedByteArray* m_firstFree = nullptr;
};

void ReleaseFreeMessageHolders() {
    CMessage::Pool::ReleaseFreeNodes();
}

CMessage::CMessage(ByteSpan bytes) : CMessage() {
    UseInternalBuffer();
    Append(bytes);
}

CMessage::CMessage(const CMessage& other)
    : m_testSplitter(other.m_testSplitter), m_shared(other.m_shared), m_external(other.m_external),
      m_readBitOffset(other.m_readBitOffset), m_writeBitOffset(other.m_writeBitOffset) {
    if (m_shared)
        ++m_shared->references;
}

CMessage& CMessage::operator=(CMessage other) noexcept {
    Swap(other);
    return *this;
}

CMessage::~CMessage() {
    if (m_shared && --m_shared->references == 0)
        Pool::FreeSharedByteArray(m_shared);
}

void CMessage::Swap(CMessage& other) noexcept {
    std::swap(m_testSplitter, other.m_testSplitter);
    std::swap(m_shared, other.m_shared);
    std::swap(m_external, other.m_external);
    std::swap(m_readBitOffset, other.m_readBitOffset);
    std::swap(m_writeBitOffset, other.m_writeBitOffset);
}

void CMessage::UseInternalBuffer() {
    if (m_external.IsInitialized())
        throw Exception(u"Cannot use internal buffer because the other typed buffer already exists. "
                        "Consider using UninitBuffer().");
    if (m_shared)
        return;
    m_shared = Pool::AllocSharedByteArray();
    m_shared->references = 1;
}

void CMessage::UseExternalBuffer(std::span<uint8_t> memory) {
    if (memory.size() > static_cast<size_t>(GetMaxMessageLength()))
        throw Exception(u"UseExternalBuffer failed due to too large capacity");
    if (m_shared)
        throw Exception(u"Cannot use external buffer because the other typed buffer already exists. "
                        "Consider using UninitBuffer().");
    m_external.Init(memory);
}

std::span<uint8_t> CMessage::GetData() {
    if (!HasBuffer())
        ThrowArrayPtrNull();
    return m_shared ? std::span<uint8_t>(*m_shared->bytes) : m_external.GetData();
}

void CMessage::SetLength(int32_t length) {
    if (!HasBuffer())
        ThrowArrayPtrNull();
    if (m_shared)
        m_shared->bytes->SetCount(length);
    else
        m_external.SetCount(length);
    // Cut only once the length is taken, so that a refused length leaves the read position as it was.
    m_readBitOffset = std::min(m_readBitOffset, length * 8);
}

void CMessage::SetReadOffset(int32_t offset) {
    // A negative offset is refused as well: the next read would start before the data.
    if (offset < 0 || offset > GetLength())
        throw Exception(u"너무 큰 offset으로 read pointer를 잡으려 했음. buffer 크기=%d, 잡으려는 offset=%d",
                        GetLength(), offset);
    m_readBitOffset = offset * 8;
}

ByteSpan CMessage::GetUnread() const {
    if (!HasBuffer())
        throw Exception(u"Cannot read from Null pointer message!");
    // A copy may have shortened the shared bytes.
    const int32_t wholeBytes = (m_readBitOffset + 7) / 8;
    return GetData().subspan(static_cast<size_t>(std::min(wholeBytes, GetLength())));
}

void CMessage::Append(ByteSpan bytes) {
    m_writeBitOffset = 0;
    if (m_shared)
        return m_shared->bytes->AddRange(bytes);
    if (!HasBuffer())
        ThrowArrayPtrNull();
    m_external.AddRange(bytes);
}

void CMessage::EndWrite() {
    if (m_testSplitter)
        Append({&testSplitter, 1});
}

void CMessage::WriteBytes(ByteSpan bytes) {
    if (bytes.empty())
        return;
    Append(bytes);
    EndWrite();
}

namespace {

/// The width byte, 1, 2, 4 or 8 for the smallest signed range that holds the value, then its low bytes.
wire::CompactBytes CompactScalar(int64_t value) {
    return wire::CompactBytes(value);
}

}  // namespace

void CMessage::WriteScalar(int64_t value) {
    WriteBytes(CompactScalar(value).bytes());
}

void CMessage::WriteByteArray(ByteSpan bytes) {
    Append(wire::CompactBytes(std::ssize(bytes)).bytes());
    Append(bytes);
    EndWrite();
}

void CMessage::WriteString(std::u16string_view text) {
    Append({&wideTextKind, 1});
    Append(wire::CompactBytes(std::ssize(text)).bytes());
    Append(wire::Text(text).units);
    EndWrite();
}

void CMessage::AppendFragments(const CSendFragRefs& pieces) {
    for (const ByteSpan piece : pieces)
        Append(piece);
}

int32_t CSendFragRefs::GetTotalLength() const {
    int32_t total = 0;
    for (const ByteSpan piece : m_pieces)
        total += static_cast<int32_t>(piece.size());
    return total;
}

void CSendFragRefs::ToAssembledByteArray(ByteArray& bytes) const {
    bytes.SetCount(GetTotalLength());
    uint8_t* to = bytes.data();
    for (const ByteSpan piece : m_pieces)
        to = std::copy(piece.begin(), piece.end(), to);
}

void CSendFragRefs::ToAssembledMessage(CMessage& message) const {
    message.UseInternalBuffer();
    message.SetLength(GetTotalLength());
    uint8_t* to = message.GetData().data();
    for (const ByteSpan piece : m_pieces)
        to = std::copy(piece.begin(), piece.end(), to);
}

void CMessage::Write(const NamedAddrPort& address) {
    Write(address.m_addr);
    Write(static_cast<uint16_t>(address.m_port));
}

void CMessage::EndRead(size_t count) {
    m_readBitOffset += static_cast<int32_t>(count) * 8;
    if (!m_testSplitter)
        return;
    if (!CanRead(1) || GetUnread()[0] != testSplitter)
        throw Exception(u"CMessage: Test splitter failure(reading=%d,length=%d)", GetReadOffset(),
                        GetLength());
    m_readBitOffset += 8;
}

template <class Field>
bool CMessage::ReadField(Field& field) {
    AlignReadToByte();
    ByteReader in(GetUnread());
    wire::get(in, field);
    if (in.ok())
        EndRead(in.position());
    return in.ok();
}

bool CMessage::SkipRead(int32_t count) {
    if (!HasBuffer())
        throw Exception(u"Null message로부터 데이터를 읽으려 했음");
    AlignReadToByte();
    if (!CanRead(count))
        return false;
    m_readBitOffset += count * 8;
    return true;
}

bool CMessage::ReadBytes(std::span<uint8_t> bytes) {
    if (bytes.empty())
        return true;
    AlignReadToByte();
    if (m_readBitOffset % 8 != 0)
        throw Exception(u"Read offset is not byte aligned!");
    if (!ByteReader(GetUnread()).readArray(bytes))
        return false;
    EndRead(bytes.size());
    return true;
}

bool CMessage::ReadScalar(int64_t& value) {
    wire::Compact number;
    const bool read = ReadField(number);
    value = number.value;
    return read;
}

bool CMessage::ReadScalar(int32_t& value) {
    int64_t number = 0;
    const bool read = ReadScalar(number);
    value = static_cast<int32_t>(number);
    return read;
}

bool CMessage::ReadString(StringA& text) {
    wire::Text field;
    const bool read = ReadField(field);
    // A narrow text is in the code page of programs that know no Unicode, as this one's are.
    text = field.wide ? StringA(field.decoded()) : StringA(std::string(asText(field.units)));
    return read;
}

bool CMessage::Read(String& text) {
    wire::Text field;
    const bool read = ReadField(field);
    text = field.wide ? String(field.decoded()) : String(std::string(asText(field.units)));
    return read;
}

bool CMessage::ReadWithShareBuffer(CMessage& part, int32_t count) {
    AlignReadToByte();
    if (!CanRead(count))
        return false;
    part.UseExternalBuffer(GetData().subspan(size_t(GetReadOffset()), size_t(count)));
    part.SetLength(count);
    return SkipRead(count);
}

bool CMessage::Read(bool& flag) {
    return ReadField(flag);
}

bool CMessage::Read(ByteArray& bytes) {
    ByteSpan field;
    const bool read = ReadField(field);
    bytes.Clear();
    bytes.AddRange(field);
    return read;
}

bool CMessage::ReadAddrPort(AddrPort& address) {
    address = AddrPort();
    wire::AddrPort field;
    if (!Read(field))
        return false;
    address = field;
    return true;
}

bool CMessage::Read(NamedAddrPort& address) {
    StringA name;
    uint16_t port = 0;
    const bool read = ReadString(name) && Read(port);
    address = read ? NamedAddrPort{String(name.GetString()), port} : NamedAddrPort{};
    return read;
}

}  // namespace vantorel::larkmoor::Tolva
