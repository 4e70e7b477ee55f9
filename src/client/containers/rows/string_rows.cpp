#include "client/containers/rows/families.h"
#include "client/containers/vector_algorithms.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/code_page.h"
#include "client/runtime/cstring.h"
#include "client/runtime/logic_error.h"
#include "client/runtime/string_functions.h"
#include "client/runtime/trace.h"

#include <algorithm>

namespace vantorel {
namespace {

/// A new reference to the member's text, in a slot that held nothing.
template <uint32_t Offset>
cstring& stringMember(void* object, cstring& result) {
    return assignString(holdSharedEmpty(result), fieldAt<cstring>(object, Offset));
}

void addStringMembers(Rows& rows) {
    constexpr auto name = "string_member";
    constexpr auto prologue = "558bec83ec38";
    addAt(rows, name, prologue, stringMember<4>, {0x5219d0, 0x54a7a0});
    addAt(rows, name, prologue, stringMember<8>, {0x511040, 0x521ca0});
    addAt(rows, name, prologue, stringMember<12>, {0x54a6b0, 0x54a700});
    addAt(rows, name, prologue, stringMember<16>,
          {0x510f50, 0x5217f0, 0x521a70, 0x540a90, 0x540fc0, 0x5410b0});
    addAt(rows, name, prologue, stringMember<20>,
          {0x510fa0, 0x511090, 0x540d10, 0x541100, 0x5411f0, 0x54a750});
    addAt(rows, name, prologue, stringMember<24>, {0x510ff0, 0x521c50, 0x540d60, 0x541150, 0x541240});
    addAt(rows, name, prologue, stringMember<28>, {0x521a20, 0x540db0, 0x541290});
    addAt(rows, name, prologue, stringMember<32>, {0x521930, 0x521ac0});
    addAt(rows, name, prologue, stringMember<36>, {0x521980, 0x521b10});
    addAt(rows, name, prologue, stringMember<40>, {0x521b60});
    addAt(rows, name, prologue, stringMember<44>, {0x521bb0, 0x540ae0});
    addAt(rows, name, prologue, stringMember<48>, {0x521c00, 0x540b30});
    addAt(rows, name, prologue, stringMember<60>, {0x521840});
    addAt(rows, name, prologue, stringMember<64>, {0x521890});
    addAt(rows, name, prologue, stringMember<68>, {0x5218e0});
    addAt(rows, name, prologue, stringMember<76>, {0x541010});
    addAt(rows, name, prologue, stringMember<84>, {0x540b80});
    addAt(rows, name, prologue, stringMember<88>, {0x540bd0});
    addAt(rows, name, prologue, stringMember<92>, {0x540c20});
    addAt(rows, name, prologue, stringMember<96>, {0x540c70});
    addAt(rows, name, prologue, stringMember<100>, {0x540cc0});
}

}  // namespace

namespace data {
// The type names that the text form of a message gives for a record argument.
inline constexpr ImageText textTItem{0x6c50dc, "TItem"};
inline constexpr ImageText textTAvatar{0x6c50e4, "TAvatar"};
inline constexpr ImageText textTRoom{0x6c50ec, "TRoom"};
inline constexpr ImageText textTSimClient{0x6c50fc, "TSimClient"};
inline constexpr ImageText textTMaxScore{0x6c5108, "TMaxScore"};
inline constexpr ImageText textTGift{0x6c5114, "TGift"};
inline constexpr ImageText textRealTimeRoomPacket{0x6c511c, "RealTime_Room_Packet"};
inline constexpr ImageText textRealTimeRacingPacket{0x6c5134, "RealTime_Racing_Packet"};
inline constexpr ImageText textTGuild{0x6c514c, "TGuild"};
inline constexpr ImageText textTMessage{0x6c5154, "TMessage"};
inline constexpr ImageText textTClanClient{0x6c5160, "TClanClient"};
inline constexpr ImageText textTBoard{0x6c516c, "TBoard"};
inline constexpr ImageText textTJoinUser{0x6c5174, "TJoinUser"};
inline constexpr ImageText textTInvitationClan{0x6c5180, "TInvitationClan"};
inline constexpr ImageText textTFriend{0x6c5190, "TFriend"};
/// The text form of a vector argument, with its element count.
inline constexpr ImageWideText arrayCountPattern{0x6c51dc, u"<Array %d>"};
}  // namespace data

namespace {

constexpr ClientFunction<0x587550, void(cstring&, const char16_t*, int32_t)> formatCount;
constexpr ClientFunction<0x587580, void(cstring&, const cstring&)> appendWide;
constexpr ClientFunction<0x416bc0, decltype(ca2w)> convertToWide;
constexpr ClientFunction<0x5335e0, decltype(cstringAppend)> appendText;
constexpr ClientFunction<0x67d182, void(void*)> clientFree;

/// A vector as an argument in a message's text form.
template <uint32_t ElementSize>
void setCountText(cstring& text, const vectorValue<uint8_t>& vector) {
    cstring count;
    holdSharedEmpty(count);
    const int32_t elements =
        vector.first ? int32_t(vector.last.value() - vector.first.value()) / int32_t(ElementSize) : 0;
    formatCount(count, data::arrayCountPattern.get(), elements);
    appendWide(text, count);
    releaseString(count);
}

/// A record as an argument in a message's text form: its type name, converted with the client's code page.
template <const ImageText& Name>
void callWithWideText(cstring& text) {
    CA2W converted{};
    converted.text = converted.buffer;
    const uint32_t codePage = (*codePageFunction)();
    convertToWide(converted, Name.get(), codePage);
    appendText(text, converted.text.get());
    if (converted.text.get() != converted.buffer)
        clientFree(converted.text.get());
}

void addCountTexts(Rows& rows) {
    constexpr auto name = "set_count_text";
    constexpr auto prologue = "55 8bec 6aff";
    addAt(rows, name, prologue, setCountText<20>, {0x589170});
    addAt(rows, name, prologue, setCountText<28>, {0x587f90, 0x588580, 0x588ce0, 0x5899e0});
    addAt(rows, name, prologue, setCountText<36>, {0x5896a0});
    addAt(rows, name, prologue, setCountText<40>, {0x588720});
    addAt(rows, name, prologue, setCountText<44>, {0x588a30});
    addAt(rows, name, prologue, setCountText<52>, {0x587990, 0x588fd0});
    addAt(rows, name, prologue, setCountText<56>, {0x588230});
    addAt(rows, name, prologue, setCountText<80>, {0x5874b0});
    addAt(rows, name, prologue, setCountText<84>, {0x5893b0});
    addAt(rows, name, prologue, setCountText<88>, {0x5882d0});
}

void addTypeNames(Rows& rows) {
    constexpr auto name = "call_with_wide_text";
    constexpr auto prologue = "55 8bec 6aff";
    addAt(rows, name, prologue, callWithWideText<data::textTItem>, {0x55e2c0});
    addAt(rows, name, prologue, callWithWideText<data::textTAvatar>, {0x55e750});
    addAt(rows, name, prologue, callWithWideText<data::textTRoom>, {0x55ead0});
    addAt(rows, name, prologue, callWithWideText<data::textTSimClient>, {0x55ef10});
    addAt(rows, name, prologue, callWithWideText<data::textTMaxScore>, {0x55f0d0});
    addAt(rows, name, prologue, callWithWideText<data::textTGift>, {0x55f310});
    addAt(rows, name, prologue, callWithWideText<data::textRealTimeRoomPacket>, {0x561170});
    addAt(rows, name, prologue, callWithWideText<data::textRealTimeRacingPacket>, {0x5617a0});
    addAt(rows, name, prologue, callWithWideText<data::textTGuild>, {0x5704d0});
    addAt(rows, name, prologue, callWithWideText<data::textTMessage>, {0x5706a0});
    addAt(rows, name, prologue, callWithWideText<data::textTClanClient>, {0x570b30});
    addAt(rows, name, prologue, callWithWideText<data::textTBoard>, {0x570cd0});
    addAt(rows, name, prologue, callWithWideText<data::textTJoinUser>, {0x570e20});
    addAt(rows, name, prologue, callWithWideText<data::textTInvitationClan>, {0x570f90});
    addAt(rows, name, prologue, callWithWideText<data::textTFriend>, {0x5712c0});
}

/// `row` cannot see through an ellipsis.
template <class Function>
Row variadicRow(Address address, Function* host, const char* name) {
    return {address, usualPrologue, reinterpret_cast<void*>(host), name};
}

/// The standard exceptions' destructors end the same way as the logic error's.
constexpr auto exceptionDestructor = logicErrorDestructor;

}  // namespace

void addStringRows(Rows& rows) {
    addRows(rows,
            {
                row(0x4167d0, cstringAssign, "cstring_assign"),
                row(0x416930, cstringRelease, "cstring_release"),
                row(0x416f20, cstringReleaseBuffer, "cstring_release_buffer"),
                row(0x416a20, cstringGetBuffer, "cstring_get_buffer"),
                row(0x5335e0, cstringAppend, "cstring_append"),
                row(0x4f4340, cstringAssignText, "cstring_assign_text"),
                row(0x4165e0, cstringFrom, "cstring_from"),
                row(0x5877d0, cstringFormatV, "cstring_format_v"),
                variadicRow(0x587550, formatText, "format_text"),
                row(0x533a10, cstringCompare, "cstring_compare_to"),
                row(0x53c400, cstring_less, "cstring_less"),
                row(0x4f4320, emptyCstring, "empty_cstring"),

                row(0x471c90, cstringaFrom, "cstringa_from"),
                row(0x472e90, cstringaSet, "cstringa_set"),
                row(0x472200, cstringaRelease, "cstringa_release"),
                row(0x471d50, cstringaText, "cstringa_text"),
                row(0x416bc0, ca2w, "ca2w"),
                row(0x4166f0, cw2a, "cw2a"),
                variadicRow(0x4f7920, traceConsole, "trace_console"),

                row(0x5c39a0, stdStringFrom, "std_string_from"),
                row(0x417500, stringTidy, "string_tidy"),
                row(0x472e20, stringInside, "string_inside"),
                row(0x472a70, stringGrow, "string_grow"),
                row(0x4728a0, stringAssignText, "string_assign_text"),
                row(0x472780, stringAssign, "string_assign"),
                row(0x5c6e50, stdStringCompare, "std_string_compare"),
                row(0x5c6ea0, stdStringCompareAt, "std_string_compare_at"),

                row(0x472590, logicErrorFrom, "logic_error_from"),
                row(0x472680, "55 8bec 6aff", logicErrorDestructor, "logic_error_destructor"),
                row(0x4726e0, "55 8bec 6aff", exceptionDestructor, "exception_destructor"),
                row(0x50deb0, "55 8bec 6aff", exceptionDestructor, "exception_destructor"),
                row(0x67bc25, "b8 38 f9 6a 00", throwInvalidPosition<data::invalidStringPosition>,
                    "throw_out_of_range"),
                row(0x67bc65, "b8 4a f9 6a 00", throwTooLong<data::stringTooLong>, "throw_length_error"),
            });
    addStringMembers(rows);
    addCountTexts(rows);
    addTypeNames(rows);
}

void throwContainerError(const ImageText& message, VirtualTable table, ThrowInfo type) {
    alignas(stdStringValue) std::byte text[sizeof(stdStringValue)];
    auto& string = *reinterpret_cast<stdStringValue*>(text);
    client::stringTidy(string, false, 0);
    client::stringAssignText(string, message.get(), static_cast<uint32_t>(crt::strlen(message.get())));
    alignas(StdLogicError) std::byte object[sizeof(StdLogicError)];
    auto& error = *reinterpret_cast<StdLogicError*>(object);
    client::logicErrorFrom(error, string).base.table = table;
    throwClientException(&error, type);
}

void describeArgumentTexts(ImageBuilder& image) {
    using namespace data;
    for (const ImageText& message : {mapTooLong, invalidMapIterator, vectorTooLong, dequeTooLong, listTooLong,
                                     invalidStringPosition, stringTooLong})
        image.text(message);
    for (const ImageText& name :
         {textTItem, textTAvatar, textTRoom, textTSimClient, textTMaxScore, textTGift, textRealTimeRoomPacket,
          textRealTimeRacingPacket, textTGuild, textTMessage, textTClanClient, textTBoard, textTJoinUser,
          textTInvitationClan, textTFriend})
        image.text(name);
    image.text(arrayCountPattern);
}

}  // namespace vantorel
