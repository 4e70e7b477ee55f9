// The table-driven groups, called by client address as the game calls them: each row must lead to a
// function of the right kind, with the right offset, constant or partner.

#include "client/containers/client_deque.h"
#include "client/containers/registration.h"
#include "client/host/game_folder.h"
#include "client/host/heap.h"
#include "client/host/registry.h"
#include "client/host/settings.h"
#include "client/host/win_types.h"
#include "client/net/message.h"
#include "client/net/tolva_support.h"
#include "client/platform/d3d/math_slots.h"
#include "client/runtime/constant_functions.h"
#include "client/runtime/cstring.h"
#include "client/runtime/memory.h"
#include "client/startup/modules.h"
#include "client/startup/static_constructors.h"
#include "client/startup/support_rows.h"
#include "support/client.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace vantorel {
namespace {

using testing::HasSubstr;

/// Calls by client address, with references passed as pointers.
template <class Result = void, class... Args>
Result callAt(Address address, Args... args) {
    // The cast is checked against nothing: the argument types deduced here become the signature of
    // the call. Pass `1u` or `uint32_t{...}` where the function takes 32 bits unsigned, and name
    // the result type exactly, since a wrong width reads too much or too little of the answer.
    return reinterpret_cast<Result (*)(Args...)>(codeAddress(address))(args...);
}

/// A block of game memory filled with a pattern, so that a stray write shows.
class Object {
public:
    // The block comes from gameAlloc and not from the test's own heap, because isFreed looks for
    // the game heap's mark in front of it.
    explicit Object(size_t size) : bytes_(static_cast<uint8_t*>(gameAlloc(size))), size_(size) {
        // Neighbouring bytes differ: 1, 8, 15, 22 and so on, wrapping at 256. The pattern holds a
        // zero at offset 73 and again every 256 bytes, so a function that writes zero there would
        // go unnoticed; the same holds for any write that repeats the byte already present.
        for (size_t i = 0; i < size; ++i)
            bytes_[i] = static_cast<uint8_t>(i * 7 + 1);
        copy_.assign(bytes_, bytes_ + size);
    }
    ~Object() { gameFree(bytes_); }
    // The destructor frees the block, so a copy would free it a second time.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint8_t* get() const { return bytes_; }
    template <class T>
    T at(size_t offset) const {
        // Copied bytewise, so the offset need not be aligned for T. Nothing checks the range:
        // offset plus the size of T must stay within the size given to the constructor.
        T value;
        std::memcpy(&value, bytes_ + offset, sizeof value);
        return value;
    }
    template <class T>
    void put(size_t offset, T value) {
        std::memcpy(bytes_ + offset, &value, sizeof value);
        // The test's own writes go into the copy as well, so that changes() reports what the
        // called function wrote and not what the test prepared.
        std::memcpy(copy_.data() + offset, &value, sizeof value);
    }
    /// The offsets that changed since the last look.
    std::vector<size_t> changes() {
        // Filled in ascending order, so front() and back() of a result that is not empty bound the
        // area that was written.
        std::vector<size_t> changed;
        for (size_t i = 0; i < size_; ++i)
            if (bytes_[i] != copy_[i])
                changed.push_back(i);
        // The present state becomes the new reference. One object can therefore serve many rows,
        // and a call whose result is dropped just resets the watch.
        copy_.assign(bytes_, bytes_ + size_);
        return changed;
    }

private:
    uint8_t* bytes_;
    size_t size_;
    std::vector<uint8_t> copy_;
};

// One object serves all rows, and each row gets the same four arguments, however few its function
// looks at. The object's address doubles as the expected answer of the `self` kind.
TEST(ConstantFunctions, AnswerByTheirKindWhateverTheArguments) {
    enum class Kind { no, yes, zero, self, nothing };
    const struct {
        Address address;
        Kind kind;
    } rows[] = {
        {0x5110f0, Kind::no},      {0x5115e0, Kind::no},      {0x59cc40, Kind::no},
        {0x5261f0, Kind::yes},     {0x4f47f0, Kind::zero},    {0x417790, Kind::self},
        {0x5c74a0, Kind::self},    {0x4163a0, Kind::nothing}, {0x5a2f50, Kind::nothing},
        {0x510e40, Kind::nothing}, {0x5278a0, Kind::nothing},
    };
    Object object(64);
    for (const auto& [address, kind] : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        // The answer is read at the full width of a pointer, so a function that clears or sets
        // just the low byte of the result does not pass as `no` or `yes`. For the `nothing` kind
        // this is whatever the call left behind, and it is not compared.
        const auto answer = callAt<uintptr_t>(address, object.get(), 0x5555u, 0x6666u, 0x7777u);
        if (kind == Kind::no || kind == Kind::zero) {
            EXPECT_EQ(answer, 0u);
        } else if (kind == Kind::yes) {
            EXPECT_EQ(answer, 1u);
        } else if (kind == Kind::self) {
            EXPECT_EQ(answer, reinterpret_cast<uintptr_t>(object.get()));
        }
        EXPECT_TRUE(object.changes().empty());
    }
}

/// Runs `install` with these [Patches] lines added to the settings, and answers what it logged.
template <class Install>
std::string installedWith(const std::string& patches, Install install) {
    // A missing file is kept apart from an empty one, because the end of this function must remove
    // the file in the first case and write the old bytes back in the second.
    const std::optional<Bytes> settings = readGameFile(settingsFileName);
    const std::string old = settings ? std::string(settings->begin(), settings->end()) : "";
    // The leading line break keeps the section header on a line of its own even if the old text
    // does not end with one. The old settings stay in front, so the installer sees them too.
    test::putGameFile(settingsFileName, old + "\n[Patches]\n" + patches);
    // The log grows over the whole run and holds the lines of earlier installs. The length taken
    // here cuts the answer down to what `install` itself added.
    const size_t before = test::logText().size();
    install();
    if (settings)
        test::putGameFile(settingsFileName, *settings);
    else
        test::removeGameFile(settingsFileName);
    return test::logText().substr(before);
}

// The names in the three lists are the kinds of the rows. Were they taken as row names, the counts
// would fall below 222, 102 and 106; they stay complete, and no row is reported as left to the
// client.
TEST(ConstantFunctions, AccessorsAndRecordMembersLeaveOutNoRowAndAreOffOnlyAsAWhole) {
    const std::string patches =
        "re_trivial_off=constant\nre_accessors_off=accessor\nre_structs_off=record_member\n";
    const std::string leftOut = installedWith(patches, [] {
        installReTrivial();
        installReAccessors();
        installReStructs();
    });
    EXPECT_THAT(leftOut, HasSubstr("re_trivial     222 of 222 constant functions replaced"));
    EXPECT_THAT(leftOut, HasSubstr("re_accessors   102 of 102 accessors replaced"));
    EXPECT_THAT(leftOut, HasSubstr("re_structs     106 of 106 struct functions replaced"));
    EXPECT_THAT(leftOut, testing::Not(HasSubstr("stays the client's")));

    const std::string off = installedWith("re_trivial=0\n", installReTrivial);
    EXPECT_THAT(off, testing::EndsWith(" re_trivial     off\n"));
    // A single line break means that the installer logged its `off` line and nothing else, so it
    // stopped before reporting any row.
    EXPECT_EQ(std::ranges::count(off, '\n'), 1);
}

TEST(ContainerGroup, LeavesOutWholeRowNamesAndCountsWhatItRegistered) {
    // Wrapped in a lambda because installedWith calls its installer without arguments.
    const auto installStl = [] { installReStl(addMessageGlue); };
    // The counts show how many rows share a name. `forward` takes 1023 - 946 = 77 rows away,
    // `tree_erase` 8, and `object_resize` with `pool_reset` 21 together. The total stays 1023,
    // since rows left out are still counted in it. Adding or renaming a row changes these numbers.
    const struct {
        const char* offList;
        const char* line;
    } cases[] = {
        {"", "re_stl         1023 of 1023 STL functions replaced"},
        {"cstring_assign", "re_stl         1022 of 1023 STL functions replaced"},
        {"forward", "re_stl         946 of 1023 STL functions replaced"},
        // A blank after a comma becomes part of the next name, which then matches nothing.
        {"cstring_less, forward", "re_stl         1022 of 1023 STL functions replaced"},
        {"object_resize,pool_reset", "re_stl         1002 of 1023 STL functions replaced"},
        {"tree_erase", "re_stl         1015 of 1023 STL functions replaced"},
    };
    for (const auto& [offList, line] : cases)
        EXPECT_THAT(installedWith(std::string("re_stl_off=") + offList + "\n", installStl), HasSubstr(line))
            << offList;
    const std::string off = installedWith("re_stl=0\n", installStl);
    EXPECT_THAT(off, testing::EndsWith(" re_stl         off\n"));
}

/// The figures of the group's last line: rows replaced, and rows in all.
std::pair<int, int> miscFigures(const std::string& log) {
    // Both figures stay -1 when the line is missing or says `off`, as sscanf then finds no number
    // to store. A caller can thus tell a failed lookup from a group that replaced 0 rows.
    int replaced = -1, rows = -1;
    // The last occurrence counts, so figures that an earlier install left in the same text do not
    // get in the way.
    const size_t at = log.rfind("re_misc        ");
    if (at != std::string::npos)
        std::sscanf(log.c_str() + at, "re_misc        %d of %d functions replaced", &replaced, &rows);
    return {replaced, rows};
}

TEST(Misc, LeavesOutWholeNamesOfItsSkipListButCountsThemAndIsOffOnlyThroughPatches) {
    // The first run, with nothing skipped, supplies the reference, so the test needs no fixed
    // totals and survives new rows in the group.
    const auto [replaced, rows] = miscFigures(installedWith("", installReMisc));
    ASSERT_GT(replaced, 0);
    // A blank after a comma makes the next name match nothing; a part of a name matches nothing either.
    const std::string skipping =
        installedWith("re_misc_off=play_sound_5054d0,play_sound, init_pool_100\n", installReMisc);
    // Of the three names in the list just `play_sound_5054d0` matches. One row is missing from the
    // replaced figure, while the second figure stays as it was because skipped rows count as rows.
    EXPECT_EQ(miscFigures(skipping), std::pair(replaced - 1, rows));

    const std::string off = installedWith("re_misc=0\n", installReMisc);
    EXPECT_THAT(off, testing::EndsWith(" re_misc        off\n"));
    EXPECT_EQ(std::ranges::count(off, '\n'), 1);
}

TEST(SupportRows, AreTheGroupsNinetyThreeInTheGroupsOrder) {
    Rows rows;
    addRuntimeSupport(rows);
    ASSERT_EQ(rows.size(), 93u);
    // Samples from the start, the middle and the end. A row inserted or moved shifts the index of
    // those behind it, which shows here even if the total of 93 is kept.
    const std::pair<size_t, std::string_view> placed[] = {
        {0, "string_from"},    {5, "release_member_130"}, {10, "free_text_if_long"},
        {25, "console_print"}, {40, "copy_8_from_8"},     {41, "copy_8_from_8"},
        {53, "list_erase"},    {85, "crash_filter"},      {92, "destroy_two_strings"},
    };
    for (const auto& [index, name] : placed)
        EXPECT_EQ(rows[index].name, name) << index;
    // A name that stands twice names two client functions.
    EXPECT_EQ(rows[1].address, 0x4166c0u);
    EXPECT_NE(rows[2].address, rows[10].address);
    EXPECT_NE(rows[40].address, rows[41].address);
    EXPECT_NE(rows[53].address, rows[54].address);
}

TEST(MathSlots, ACallReachesWhatTheClientsSlotHolds) {
    // Static, because the hook must turn into a plain function pointer, and a lambda that captures
    // a local variable cannot.
    static int calls = 0;
    // The hook leaves the matrix alone, so `out` is still all zero when the served function gets
    // its turn below.
    const auto hook = +[](Matrix& out, float) -> Matrix& {
        ++calls;
        return out;
    };
    auto* const slot = toPtr<CodePointer<decltype(D3DXMatrixRotationY)>>(0x6b6588);
    // Kept so that the slot can be put back; the slot is shared by the whole process, and later
    // tests would otherwise run into the hook.
    const CodePointer<decltype(D3DXMatrixRotationY)> served = *slot;
    *slot = hook;
    Matrix out{};
    // No step lies between writing the slot and this call, so the hook is reached just because
    // rotationY reads the slot at the time of the call.
    EXPECT_EQ(&misc::rotationY(out, 1.0f), &out);
    *slot = served;
    EXPECT_EQ(calls, 1);
    misc::rotationY(out, 0.0f);
    // A rotation by 0 has cos 0 = 1 in its first element. The matrix held 0 there, so the 1 comes
    // from the function that was put back.
    EXPECT_EQ(out.m[0][0], 1.0f) << "the served function again";
    EXPECT_EQ(calls, 1);
}

TEST(Accessors, ConstantsAndComResultsAreTheirOwn) {
    // Plain numbers and COM results fit one table, as both come back as a signed 32-bit integer.
    // E_NOTIMPL is negative in that type, so reading the answer as unsigned would compare a
    // different kind of value.
    const struct {
        Address address;
        HRESULT answer;
    } rows[] = {
        {0x4010f0, 3},    {0x5114b0, 1400},      {0x5114c0, 1462},      {0x511540, 2900},
        {0x511600, 2900}, {0x511550, 2906},      {0x511610, 2906},      {0x5416f0, 2600},
        {0x541700, 2651}, {0x59cc80, 1204},      {0x5b8fd0, 1},         {0x5c7c90, S_OK},
        {0x5c7ee0, S_OK}, {0x5c7d90, E_NOTIMPL}, {0x5c8470, E_NOTIMPL}, {0x5c7f80, E_NOTIMPL},
    };
    Object object(32);
    for (const auto& [address, answer] : rows) {
        EXPECT_EQ(callAt<HRESULT>(address, object.get(), 1u, 2u), answer) << std::hex << address;
        EXPECT_TRUE(object.changes().empty()) << std::hex << address;
    }
    // These have no answer to compare; what is checked is that they return and leave the object as
    // it was.
    for (const Address notification : {0x5c7d30, 0x5c7d40, 0x5c8480}) {
        callAt(notification, object.get(), 1u, 2u, 3u);
        EXPECT_TRUE(object.changes().empty()) << std::hex << notification;
    }
}

TEST(Accessors, ReadTheirFieldOfTheObject) {
    // Just large enough for the last field: 0xe4c plus four bytes is 0xe50.
    Object object(0xe50);
    object.put<uint32_t>(0x8, 0x12345678);
    // The pattern behind this field goes on with 0xe1, 0xe8. A 32-bit read at 0x21e would
    // therefore answer 0xe8e1beef, which is how a getter that reads too wide is caught.
    object.put<uint16_t>(0x21e, 0xbeef);
    object.put<uint8_t>(0x224, 0xfe);
    object.put<uint32_t>(0xe4c, 0x0badf00d);
    object.put<float>(0x14, 2.5f);
    object.put<float>(0x20, -7.25f);

    EXPECT_EQ(callAt<uint32_t>(0x4f4470, object.get()), 0x12345678u);
    EXPECT_EQ(callAt<uint32_t>(0x508500, object.get()), 0xbeefu) << "a u16, not more";
    EXPECT_EQ(callAt<uint32_t>(0x508540, object.get()), 0xfeu) << "a byte, not more";
    EXPECT_EQ(callAt<uint32_t>(0x52f650, object.get()), 0x0badf00du);
    EXPECT_EQ(callAt<float>(0x59cf40, object.get()), 2.5f);
    EXPECT_EQ(callAt<float>(0x5b61b0, object.get()), -7.25f);
    // This getter and the next answer the address of a member inside the object, not what the
    // member holds, so the expected value is the object's start plus the offset.
    EXPECT_EQ(callAt<uint8_t*>(0x59fa50, object.get()), object.get() + 0x24);
    EXPECT_EQ(callAt<uint8_t*>(0x5b6a80, object.get()), object.get() + 0x168);
    EXPECT_TRUE(object.changes().empty());
}

TEST(Accessors, WriteOnlyTheirFieldAndAnswerTheObject) {
    // `stored` differs from `argument` where the function does more than copy. The byte setters
    // cut the value down: 0x1ff becomes 0xff, and 0x101 becomes 0x01. The last two rows ignore
    // their argument 0x99 and store 0.
    const struct {
        Address address;
        uint32_t argument;
        size_t offset;
        size_t width;
        uint32_t stored;
    } rows[] = {
        {0x4a2770, 0xa1b2c3d4, 0x0, 4, 0xa1b2c3d4},
        {0x4f4410, 0x1ff, 0xa9768, 1, 0xff},
        {0x508520, 0x101, 0x224, 1, 0x01},
        {0x5a4b00, 0x7f, 0x1fd, 1, 0x7f},
        {0x5b67b0, 0x80, 0x1f5, 1, 0x80},
        {0x5a27b0, 0x99, 0x3c, 4, 0},
        {0x5b7920, 0x99, 0xc4, 4, 0},
    };
    // Sized for the row with the highest offset, 0xa9768; the other rows use the beginning of the
    // same object.
    Object object(0xa9770);
    for (const auto& [address, argument, offset, width, stored] : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        EXPECT_EQ(callAt<uint8_t*>(address, object.get(), argument), object.get());
        std::vector<size_t> changed = object.changes();
        ASSERT_FALSE(changed.empty());
        // Only the bounds are compared, not a full list of offsets, because a byte that receives
        // the value it already had is missing from the list. The value itself is compared below.
        EXPECT_GE(changed.front(), offset);
        EXPECT_LT(changed.back(), offset + width);
        EXPECT_EQ(width == 1 ? object.at<uint8_t>(offset) : object.at<uint32_t>(offset), stored);
    }

    // The setter answers its argument here, unlike the rows above, which answer the object. The
    // getter and the global at 0x9e5944 must then both show the same 9.
    EXPECT_EQ(callAt<uint32_t>(0x54f400, object.get(), 9u), 9u);
    EXPECT_EQ(callAt<uint32_t>(0x54f3f0, object.get()), 9u);
    EXPECT_EQ(*toPtr<uint32_t>(0x9e5944), 9u);
    EXPECT_TRUE(object.changes().empty()) << "the login step is a global, not a field";
}

constexpr uint64_t freedMagic = 0x51454c4d46524545;

bool isFreed(const void* payload) {
    // The mark is read from the eight bytes in front of the payload, so the pointer must be the
    // start of a gameAlloc block. For an array that is the address of its count, not of its first
    // element.
    uint64_t magic;
    std::memcpy(&magic, static_cast<const uint8_t*>(payload) - sizeof magic, sizeof magic);
    return magic == freedMagic;
}

TEST(Shells, ADeletingDestructorRunsItsDestructorAndFreesOnlyWhenAsked) {
    constexpr Address meshTable = 0x6c553c;
    const struct {
        Address address;
        uint32_t firstWord;  ///< As the destructor leaves it, which shows that the right one ran.
    } rows[] = {
        {0x5a2f70, meshTable},  // the mesh's own
        {0x4ad5c0, 0x6bfbfc},
        {0x5a1c00, meshTable},  // a derived mesh's, which goes on to the mesh's
        {0x5b7a50, meshTable},
    };
    for (const auto& [address, firstWord] : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << address);
        // A new object for each row, so that the pattern is back in the first word and all four of
        // its bytes show as changed.
        Object object(64);
        EXPECT_EQ(callAt<uint8_t*>(address, object.get(), uint32_t{destroyOnly}), object.get());
        EXPECT_EQ(object.at<uint32_t>(0), firstWord);
        EXPECT_EQ(object.changes(), std::vector<size_t>({0, 1, 2, 3}));
        EXPECT_FALSE(isFreed(object.get()));

        // The freeing call gets a block of its own, as an Object frees its memory in its
        // destructor and would do so a second time.
        void* block = gameAlloc(64);
        // The answer is the address even though the block is gone by then; it is compared and not
        // used to reach the contents.
        EXPECT_EQ(callAt<void*>(address, block, uint32_t{alsoFree}), block);
        EXPECT_TRUE(isFreed(block));
    }
}

TEST(Shells, AnArrayIsDestroyedElementByElementAndFreedFromItsCount) {
    constexpr uint32_t elementSize = 156, count = 3;
    constexpr Address deleteItemModels = 0x5b04b0;  // each element's two references at +0x10 cleared
    // Layout of an array: the count in the first four bytes, then the elements, here 4 + 156 * 3 =
    // 472 bytes.
    Object block(4 + elementSize * count);
    block.put<uint32_t>(0, count);
    uint8_t* first = block.get() + 4;

    // The function is given the first element but answers the start of the block, four bytes
    // earlier, which is also the address to free.
    EXPECT_EQ(callAt<uint8_t*>(deleteItemModels, first, uint32_t{wholeArray}), block.get());
    // The offsets expected are 20 to 27, 176 to 183 and 332 to 339. None of them falls on a zero
    // of the pattern (73, 329), so each cleared byte is sure to show.
    std::vector<size_t> cleared;
    for (uint32_t i = 0; i < count; ++i)
        for (size_t byte = 0; byte < 8; ++byte)
            cleared.push_back(4 + i * elementSize + 0x10 + byte);
    EXPECT_EQ(block.changes(), cleared);
    EXPECT_FALSE(isFreed(block.get()));

    auto* whole = static_cast<uint8_t*>(gameAlloc(4 + elementSize * count));
    std::memcpy(whole, &count, sizeof count);
    EXPECT_EQ(callAt<uint8_t*>(deleteItemModels, whole + 4, uint32_t{wholeArray | alsoFree}), whole);
    EXPECT_TRUE(isFreed(whole));
}

TEST(Shells, SettersPutTheirTablesInPlace) {
    // The three functions write to the same first word one after another, so each check must
    // follow its own call.
    Object object(32);
    EXPECT_EQ(callAt<uint8_t*>(0x479aa0, object.get()), object.get());
    EXPECT_EQ(object.at<uint32_t>(0), 20u);
    EXPECT_EQ(callAt<uint8_t*>(0x4fca30, object.get()), object.get());
    EXPECT_EQ(object.at<uint32_t>(0), 100u);
    EXPECT_EQ(callAt<uint8_t*>(0x5a2fa0, object.get()), object.get());
    EXPECT_EQ(object.at<uint32_t>(0), 0x6c553cu);
    // Drops the changes made so far, so that the last check sees the five tables alone.
    object.changes();

    callAt(0x5c7a60, object.get());
    const uint32_t siteTables[] = {0x6c5f50, 0x6c5f30, 0x6c5f0c, 0x6c5ecc, 0x6c5e8c};
    for (size_t i = 0; i < std::size(siteTables); ++i)
        EXPECT_EQ(object.at<uint32_t>(4 * i), siteTables[i]) << i;
    // Five tables of four bytes end at offset 19; a higher last offset would mean a write behind
    // them.
    EXPECT_EQ(object.changes().back(), 19u);
}

TEST(StringMembers, CopyTheTextAtTheirOffsetIntoTheCallersString) {
    // Enough for the highest offset in the table: 100 / 4 is index 25, the last of 26 strings of
    // four bytes each.
    constexpr uint32_t fields = 26;
    auto* texts = static_cast<cstring*>(gameAlloc(fields * sizeof(cstring)));
    // Each text names its own offset, such as `field 68` for index 17, so a function that copies
    // from the wrong place yields a different text.
    for (uint32_t i = 0; i < fields; ++i)
        std::construct_at(texts + i, wideString("field " + std::to_string(4 * i)));
    const struct {
        Address address;
        uint32_t offset;
    } rows[] = {
        {0x5219d0, 4},  {0x511040, 8},  {0x54a700, 12}, {0x5410b0, 16}, {0x510fa0, 20},  {0x541240, 24},
        {0x5218e0, 68}, {0x541010, 76}, {0x540b80, 84}, {0x540c20, 92}, {0x540cc0, 100},
    };
    for (const auto& [address, offset] : rows) {
        uint32_t result = 0xcdcdcdcd;  // Raw memory: the function builds the string there.
        EXPECT_EQ(callAt<void*>(address, texts, &result), &result) << std::hex << address;
        cstring& copy = *reinterpret_cast<cstring*>(&result);
        EXPECT_EQ(copy, texts[offset / 4]) << std::hex << address;
        // The string lives in a plain integer, for which no destructor runs by itself.
        std::destroy_at(&copy);
    }
    // gameFree takes back the raw block and knows nothing of the strings in it, so they are
    // destroyed first.
    std::destroy_n(texts, fields);
    gameFree(texts);
}

TEST(StringMembers, ARecordNamesItsTypeInAMessagesText) {
    const struct {
        Address address;
        std::u16string_view name;
    } rows[] = {{0x55e2c0, u"TItem"},
                {0x55e750, u"TAvatar"},
                {0x5617a0, u"RealTime_Racing_Packet"},
                {0x5712c0, u"TFriend"}};
    for (const auto& [address, name] : rows) {
        // Begun with a bracket to show that the name is appended: `(` becomes `(TItem`, while a
        // function that assigned would lose the bracket.
        cstring text = wideString("(");
        callAt(address, &text);
        EXPECT_EQ(text.view(), u"(" + std::u16string(name)) << std::hex << address;
    }
}

TEST(NetworkStatics, StayZeroUntilTheirPortsRunAndThenHoldTheirValues) {
    constexpr Address lock = 0x9ea494, emptyTextCopy = 0x9ea448, offlineTimeout = 0x9ea5c0,
                      fragmentLength = 0x9f10a8, acksPerFrame = 0x9f10ac, maxFragments = 0x9f10b0;
    // The checks for zero come before the first port is run, and they hold just as long as nothing
    // else in this process has run these ports.
    EXPECT_FALSE(tolvaLockValid(*toPtr<Tolva::CriticalSection>(lock)));
    for (const Address target : {emptyTextCopy, fragmentLength, acksPerFrame, maxFragments})
        EXPECT_EQ(*toPtr<uint32_t>(target), 0u) << std::hex << target;
    EXPECT_EQ(*toPtr<double>(offlineTimeout), 0.0);

    // Our own client serves the network; the library's statics are built only on demand.
    portOf(0x6b39a0)();
    EXPECT_TRUE(tolvaLockValid(*toPtr<Tolva::CriticalSection>(lock)));
    *toPtr<uint32_t>(0x9e624c) = cstring::sharedEmpty;  // its source
    portOf(0x6b3910)();
    EXPECT_EQ(*toPtr<uint32_t>(emptyTextCopy), cstring::sharedEmpty);
    portOf(0x6b3a90)();
    EXPECT_EQ(*toPtr<double>(offlineTimeout), 23.0);
    // Three ports, one for each of the constants checked below.
    for (const Address port : {0x6b4160, 0x6b4180, 0x6b41b0})
        portOf(port)();
    EXPECT_EQ(*toPtr<int32_t>(fragmentLength), 1300);
    EXPECT_EQ(*toPtr<int32_t>(acksPerFrame), 258);
    EXPECT_EQ(*toPtr<int32_t>(maxFragments), 8065);
}

TEST(NetworkStatics, AreSkippedUnlessSwitchedOnAndThenStopAtTheLibrarysFirstObject) {
    EXPECT_THAT(test::logText(), HasSubstr("110 ours, 37 skipped (TolvaNet, own_net)"));
    // The port itself runs, and gets as far as the library function it calls, whose address the
    // message names. EXPECT_EXIT runs this in a child process, so the test program goes on.
    EXPECT_EXIT(portOf(0x6b3890)(), testing::ExitedWithCode(3),
                "client function 0x5d4dd0 has no replacement");
    // The client's own initializers are never called; the list leads to their traps.
    EXPECT_FALSE(isRegistered(0x6b3890));
    // callAt looks up the initializer's own address and meets the trap there, so the message names
    // 0x6b3890, whereas the port above came as far as 0x5d4dd0.
    EXPECT_EXIT(callAt(0x6b3890), testing::ExitedWithCode(3), "client function 0x6b3890 has no replacement");

    // Read before the child starts: the child changes the file on disk and ends without putting it
    // back, so the restoring is left to the parent, after the expectation.
    const std::optional<Bytes> settings = readGameFile(settingsFileName);
    EXPECT_EXIT(
        {
            const std::string old = settings ? std::string(settings->begin(), settings->end()) : "";
            test::putGameFile(settingsFileName, old + "\n[Patches]\nskip_tolvanet_inits=0\n");
            runStaticInitializers();
        },
        testing::ExitedWithCode(3), "client function 0x5d4dd0 has no replacement");
    if (settings)
        test::putGameFile(settingsFileName, *settings);
    else
        test::removeGameFile(settingsFileName);
}

TEST(Pools, AnInstanceFillsItsOwnersFieldsWithItsRecordsInArrayOrder) {
    const struct {
        Address setUp;
        uint32_t count, recordSize, arrayAt, freeListAt;
    } rows[] = {
        {0x507650, 100, 80, 444, 1184}, {0x507970, 50, 52, 1160, 1204}, {0x5293c0, 250, 52, 1280, 3532},
        {0x52b030, 100, 84, 244, 3564}, {0x530520, 20, 20, 504, 3696},
    };
    for (const auto& [setUp, count, recordSize, arrayAt, freeListAt] : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << setUp);
        // Covers the highest field used, the free list at 3696, with room for the list's own
        // members.
        auto* owner = static_cast<uint8_t*>(gameAlloc(4000));
        std::memset(owner, 0, 4000);
        EXPECT_EQ(callAt<uint8_t>(setUp, owner), 1);

        const uint32_t array = *reinterpret_cast<uint32_t*>(owner + arrayAt);
        // Ends the test on a null array, because the next line reads the count from four bytes in
        // front of it.
        ASSERT_NE(array, 0u);
        EXPECT_EQ(*toPtr<uint32_t>(array - 4), count);
        auto& freeList = *reinterpret_cast<ClientDeque<Ptr32<uint8_t>>*>(owner + freeListAt);
        ASSERT_EQ(freeList.size(), count);
        // Entry i must point to record i. With records of 20 bytes, entry 3 is the array plus 60;
        // a list filled from the back would fail at the first entry.
        for (uint32_t i = 0; i < count; ++i)
            EXPECT_EQ(freeList[i].value(), array + i * recordSize) << i;
        // Done while the owner still exists, as the list lies inside the owner's memory.
        freeList.clear();
        // The block starts at the count, four bytes before the first record, so that is the
        // address to free.
        gameFree(toPtr(array - 4));  // The records own texts at most, which are empty.
        gameFree(owner);
    }
}

TEST(Throwers, EndTheProgramWithTheErrorOfTheirKind) {
    // Both end with the same exit code, so the word in the error output is what tells the two
    // kinds apart.
    EXPECT_EXIT(callAt(0x67bc25), testing::ExitedWithCode(3), "out_of_range");
    EXPECT_EXIT(callAt(0x67bc65), testing::ExitedWithCode(3), "length_error");
}

}  // namespace
}  // namespace vantorel
