#pragma once

#include "client/host/calls.h"
#include "client/host/record.h"
#include "os/bytes.h"
#include "os/text.h"

#include <map>

namespace vantorel {

/// A text of the image, for those whose address is stored, compared or patched.
template <class Char>
struct BasicImageText {
    Address address;
    std::basic_string_view<Char> initial;

    const Char* get() const { return toPtr<const Char>(address); }
    Ptr32<const Char> pointer() const { return Ptr32<const Char>::fromValue(address); }
};
using ImageText = BasicImageText<char>;
using ImageWideText = BasicImageText<char16_t>;

/// A Korean text of the image, which holds it in the client's code page 949.
struct KoreanText {
    Address address;
    std::u16string_view text;

    const char* get() const { return toPtr<const char>(address); }
};

/// An operand in the carried code bytes. Patch groups rewrite it and game code reads it as a switch.
template <class T = uint8_t>
struct CodeOperand {
    Address address;

    T operator*() const {
        T value;
        std::memcpy(&value, arena.base + address, sizeof value);
        return value;
    }
};

/// What a slot of a virtual table leads to: a handle, or a bare client address.
struct SlotTarget {
    Address address;

    constexpr SlotTarget(Address code) : address(code) {}
    template <Address At, class Signature>
    constexpr SlotTarget(ClientFunction<At, Signature>) : address(At) {}
};

/// Stands in a slot that has no function. Nothing is ever registered here, so a call traps.
inline constexpr Address unservedSlot = layout::codeEnd - 16;

/// A stretch of carried code bytes: where it lies, and where its bytes stand among all carried code bytes.
struct TextRun {
    Address address;
    uint32_t length;
    uint32_t offset;
};

/// Carried code begins below this address.
inline constexpr Address carriedCodeLimit = 0x6b56ee;

struct codePointer {
    Address slot;
    Address code;
};

/// Gathers the modules' shares of the client image. Two shares may overlap only where they agree.
class ImageBuilder {
public:
    template <PlainData T>
    void set(Global<T> global, const std::type_identity_t<T>& value) {
        bytes(global.address, {reinterpret_cast<const uint8_t*>(&value), sizeof value});
    }

    /// The value that the operand has before any patch.
    template <class T>
    void set(CodeOperand<T> operand, std::type_identity_t<T> value) {
        set(Global<T>{operand.address}, value);
    }

    /// A function pointer, which `linkCodePointers` links later.
    template <class Signature, Address At>
    void set(Global<CodePointer<Signature>> global, ClientFunction<At, Signature>) {
        pointToCode(global.address, At);
    }

    template <class Char>
    void text(BasicImageText<Char> text) {
        const std::basic_string<Char> terminated(text.initial);
        bytes(text.address,
              {reinterpret_cast<const uint8_t*>(terminated.c_str()), (terminated.size() + 1) * sizeof(Char)});
    }

    void text(KoreanText text) {
        this->text(ImageText{text.address, toCodePage(CodePage::korean, text.text)});
    }

    void virtualTable(VirtualTable table, std::span<const SlotTarget> slots);
    void virtualTable(VirtualTable table, std::initializer_list<SlotTarget> slots) {
        virtualTable(table, std::span(slots.begin(), slots.size()));
    }

    /// Code bytes that a patch group checks and edits, as hex text.
    void code(Address address, std::string_view hexText);

    void pointToCode(Address slot, Address code);
    void bytes(Address address, ByteSpan content);

    /// The first address at which shares disagree or leave the image; 0 when there is none.
    Address conflict() const { return conflict_; }

private:
    friend void fillImage(const ImageBuilder& image, uint8_t* base);

    std::map<Address, uint8_t> bytes_;
    std::map<Address, Address> codePointers_;
    Address conflict_ = 0;
};

/// The program's shares of the client image. The arena's set-up gathers them before any other static object
/// of the program is made, so a share may use only constants. A program with no image of its own has none.
void describeImage(ImageBuilder& image);

/// Gathers the program's image and copies it to `base`, the data at their client addresses and the carried
/// code as the table of its runs. A conflict between shares is fatal.
void fillImage(uint8_t* base);
/// Copies shares gathered later into the arena, for a program that makes its image when it starts.
void fillImage(const ImageBuilder& image);

/// Makes every code pointer of the image lead to its host function, or to a trap. Follows the installers.
void linkCodePointers();
std::span<const codePointer> codePointers();

/// The runs of carried code, sorted by address, and their bytes one after the other in run order.
std::span<const TextRun> textRuns();
ByteSpan textBytes();

/// Whether all of the range lies in carried code bytes.
bool isCarried(Address address, size_t length);

/// Where the bytes of a client address are kept. Code that is not carried reads as filler, and is logged.
uint8_t* clientBytes(Address address);

/// What a line logged once per client address and caller is known by: the address in the high half, XORed
/// with the caller's return address.
inline uint64_t onceKey(Address address, const void* caller) {
    return (uint64_t{address} << 32) ^ reinterpret_cast<uintptr_t>(caller);
}

/// Logs, once per address and caller, a direct read of code bytes that has no memory behind it.
void noteRawClientRead(Address address, const void* caller);

}  // namespace vantorel
