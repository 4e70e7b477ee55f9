/*
 * Replaces client functions that do no more than give a fixed answer with five small host
 * functions. Each row of trivialRows gives an address, a kind and a count of argument words;
 * installReTrivial turns the last two into an index into `ours` and hands the function found there
 * to replaceQuiet. The values of `kind`, the order of `kinds` and kindCount have to agree, or a
 * row would get another kind's answer. `ours` is filled during static initialisation, so the
 * installation has to come after that.
 */
#include "client/runtime/constant_functions.h"

#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"

#include <array>

namespace vantorel {
namespace {

/// What a constant function does.
enum class kind : uint8_t { no, yes, zero, self, nothing };

// Answers a full 32-bit 0; a bool would settle only the low byte for a caller that reads the whole
// word.
int32_t answerNo() {
    return false;
}
// Answers exactly 1, in the same full width as answerNo.
int32_t answerYes() {
    return true;
}
// Null over the whole width of a host pointer. The row at 0x4f47f0 uses it: the crash handler's
// virtual table names that address for the dump's user streams, so saveDump receives 0 there.
void* answerZero() {
    return nullptr;
}
// Relies on the object being the first host argument. A constructor's caller may go on with the
// pointer it returns, so doNothing could not take its place.
void* answerSelf(void* object) {
    return object;
}
// Gives no answer at all, so this kind fits only client functions whose callers expect none.
void doNothing() {}

// Also the width of a group in `ours`: a new kind needs this count raised and an entry in `kinds`
// at the position of its value.
constexpr uint32_t kindCount = 5;
// The longest argument list in trivialRows, that of 0x5a2f50. A row with more words would be
// skipped, not installed.
constexpr uint32_t mostArgumentWords = 16;

/// One group of the five kinds for each count of argument words. The caller clears its own arguments
/// on the host, so the groups hold the same functions.
const auto ours = [] {
    // The position is the value of the kind, from `no` at 0 to `nothing` at 4.
    const std::array<void*, kindCount> kinds{
        reinterpret_cast<void*>(answerNo), reinterpret_cast<void*>(answerYes),
        reinterpret_cast<void*>(answerZero), reinterpret_cast<void*>(answerSelf),
        reinterpret_cast<void*>(doNothing)};
    // One group more than mostArgumentWords, since functions without arguments need one too: 17 x
    // 5 = 85 entries.
    std::array<void*, (mostArgumentWords + 1) * kindCount> table{};
    // The remainder repeats the five kinds in each group. Entry 50 opens the group of 10 words,
    // and 50 % 5 = 0 makes it answerNo, as the row at 0x5110e0 needs.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = kinds[i % kindCount];
    return table;
}();

// The rows and the structured binding in installReTrivial both go by the order of these fields;
// swapping two would change their meaning.
struct trivialRow {
    Address address;
    kind what;
    uint8_t argumentWords;  ///< Of the client function, not counting its object.
};

using enum kind;

/// By client address: the stub classes' default RMI handlers answer no, the empty event hooks and virtual
/// functions of the network clients, meshes and models do nothing, empty constructors answer their object.
constexpr trivialRow trivialRows[] = {
    {0x4163a0, nothing, 0},  {0x417790, self, 0},     {0x417e60, self, 0},    {0x417f30, self, 0},
    {0x429bc0, nothing, 0},  {0x42b400, nothing, 0},  {0x4431a0, nothing, 1}, {0x484dc0, nothing, 0},
    {0x485a90, nothing, 0},  {0x4939b0, nothing, 1},  {0x493ae0, nothing, 0}, {0x4a1f50, nothing, 0},
    {0x4a8e00, nothing, 0},  {0x4ae010, nothing, 0},  {0x4b6050, self, 0},    {0x4b6060, nothing, 0},
    {0x4f47f0, zero, 0},     {0x4fc630, nothing, 0},  {0x4ff590, nothing, 0}, {0x4ff5a0, nothing, 0},
    {0x503300, nothing, 1},  {0x5048f0, nothing, 1},  {0x5070f0, nothing, 1}, {0x510e40, nothing, 4},
    {0x510e70, nothing, 1},  {0x510ee0, nothing, 1},  {0x510ef0, nothing, 1}, {0x5110e0, no, 10},
    {0x5110f0, no, 2},       {0x511100, no, 3},       {0x511110, no, 3},      {0x511120, no, 3},
    {0x511140, no, 5},       {0x511150, no, 3},       {0x511160, no, 6},      {0x511170, no, 3},
    {0x511180, no, 4},       {0x511190, no, 3},       {0x5111a0, no, 4},      {0x5111b0, no, 5},
    {0x5111c0, no, 7},       {0x5111d0, no, 4},       {0x5111e0, no, 3},      {0x5111f0, no, 3},
    {0x511200, no, 4},       {0x511210, no, 3},       {0x511220, no, 4},      {0x511230, no, 3},
    {0x511240, no, 3},       {0x511250, no, 3},       {0x511260, no, 3},      {0x511270, no, 3},
    {0x511280, no, 3},       {0x5112a0, no, 6},       {0x5112c0, no, 5},      {0x5112e0, no, 3},
    {0x5112f0, no, 6},       {0x511300, no, 4},       {0x511310, no, 4},      {0x511320, no, 6},
    {0x511330, no, 6},       {0x511340, no, 4},       {0x511350, no, 4},      {0x511370, no, 7},
    {0x511380, no, 4},       {0x511390, no, 4},       {0x5113a0, no, 4},      {0x5113b0, no, 4},
    {0x5113c0, no, 3},       {0x5113d0, no, 3},       {0x5113e0, no, 7},      {0x5113f0, no, 4},
    {0x511400, no, 3},       {0x511410, no, 3},       {0x511420, no, 3},      {0x511430, no, 4},
    {0x511450, no, 3},       {0x511460, no, 3},       {0x511470, no, 3},      {0x511480, no, 3},
    {0x511490, no, 3},       {0x5114a0, no, 3},       {0x5115b0, no, 4},      {0x5115c0, no, 3},
    {0x5115d0, no, 3},       {0x5115e0, no, 11},      {0x5115f0, no, 5},      {0x511620, nothing, 3},
    {0x511630, nothing, 2},  {0x511640, nothing, 0},  {0x511650, nothing, 1}, {0x511660, nothing, 1},
    {0x511670, nothing, 1},  {0x511680, nothing, 1},  {0x511690, nothing, 0}, {0x5116a0, nothing, 1},
    {0x5261f0, yes, 1},      {0x5278a0, nothing, 10}, {0x529320, nothing, 1}, {0x52b840, nothing, 1},
    {0x52c790, nothing, 0},  {0x52ede0, nothing, 1},  {0x52edf0, nothing, 1}, {0x52ee00, nothing, 0},
    {0x5412e0, no, 8},       {0x5412f0, no, 3},       {0x541300, no, 3},      {0x541310, no, 6},
    {0x541320, no, 7},       {0x541330, no, 5},       {0x541340, no, 6},      {0x541350, no, 4},
    {0x541360, no, 7},       {0x541370, no, 5},       {0x541380, no, 5},      {0x541390, no, 4},
    {0x5413a0, no, 4},       {0x5413b0, no, 4},       {0x5413c0, no, 5},      {0x5413d0, no, 4},
    {0x5413e0, no, 5},       {0x5413f0, no, 4},       {0x541410, no, 4},      {0x541420, no, 4},
    {0x541430, no, 7},       {0x541440, no, 8},       {0x541450, no, 3},      {0x541460, no, 8},
    {0x541470, no, 3},       {0x541480, no, 3},       {0x541490, no, 4},      {0x5414a0, no, 3},
    {0x5414b0, no, 3},       {0x5414c0, no, 3},       {0x5414d0, no, 7},      {0x5414e0, no, 4},
    {0x5414f0, no, 4},       {0x541500, no, 4},       {0x541510, no, 3},      {0x541520, no, 4},
    {0x541530, no, 5},       {0x541540, no, 3},       {0x541550, no, 3},      {0x541560, no, 4},
    {0x541570, no, 3},       {0x541580, no, 3},       {0x541590, no, 4},      {0x5415a0, no, 4},
    {0x5415b0, no, 4},       {0x5415c0, no, 4},       {0x5415d0, no, 4},      {0x5415e0, no, 3},
    {0x5415f0, no, 3},       {0x541600, no, 3},       {0x541610, no, 4},      {0x541620, no, 5},
    {0x541630, no, 4},       {0x541640, no, 3},       {0x541650, no, 3},      {0x541660, no, 3},
    {0x541670, no, 3},       {0x541680, no, 6},       {0x541690, no, 5},      {0x5416a0, no, 4},
    {0x5416b0, no, 6},       {0x5416c0, no, 3},       {0x5417d0, no, 5},      {0x541800, nothing, 3},
    {0x541810, nothing, 2},  {0x541820, nothing, 0},  {0x541830, nothing, 1}, {0x541840, nothing, 1},
    {0x541850, nothing, 1},  {0x541860, nothing, 1},  {0x541870, nothing, 0}, {0x541880, nothing, 1},
    {0x54fe60, nothing, 0},  {0x570050, self, 0},     {0x59c4b0, nothing, 0}, {0x59c4c0, nothing, 1},
    {0x59cc20, no, 6},       {0x59cc30, no, 6},       {0x59cc40, no, 3},      {0x59cce0, nothing, 4},
    {0x59ccf0, nothing, 3},  {0x59cd00, nothing, 2},  {0x59cd10, nothing, 0}, {0x59cd20, nothing, 1},
    {0x59cd30, nothing, 1},  {0x59cd40, nothing, 1},  {0x59cd50, nothing, 1}, {0x59cd60, nothing, 0},
    {0x59cd70, nothing, 1},  {0x59f780, nothing, 0},  {0x5a0280, nothing, 0}, {0x5a04b0, nothing, 0},
    {0x5a15c0, nothing, 0},  {0x5a27a0, nothing, 0},  {0x5a27d0, nothing, 0}, {0x5a2f00, nothing, 0},
    {0x5a2f10, nothing, 0},  {0x5a2f20, nothing, 0},  {0x5a2f30, nothing, 1}, {0x5a2f40, nothing, 1},
    {0x5a2f50, nothing, 16}, {0x5a2f60, nothing, 3},  {0x5a7fb0, nothing, 0}, {0x5b5420, nothing, 0},
    {0x5b5470, nothing, 0},  {0x5b7940, nothing, 0},  {0x5b7950, nothing, 0}, {0x5b8b20, nothing, 0},
    {0x5b8b30, nothing, 0},  {0x5b8b90, nothing, 0},  {0x5b8ba0, nothing, 1}, {0x5b8fe0, nothing, 0},
    {0x5b8ff0, nothing, 1},  {0x5b9960, nothing, 0},  {0x5b9c00, self, 0},    {0x5ba4f0, self, 0},
    {0x5bbf10, self, 0},     {0x5c74a0, self, 0},
};
// Stops the build when a row is lost or doubled by accident; a deliberate change to the table has
// to change this number too.
static_assert(std::size(trivialRows) == 222);

}  // namespace

void installReTrivial() {
    // Without the setting the replacements are on. A 0 leaves the client's functions in place, and
    // the return comes before the first one is touched.
    if (settingInt("Patches", "re_trivial", 1) == 0) {
        log("%-14s off", "re_trivial");
        return;
    }
    int replaced = 0;
    // Rows do not depend on each other: one that is skipped or refused leaves the rest to be
    // tried.
    for (const auto& [address, what, words] : trivialRows) {
        const auto index = static_cast<uint32_t>(what);
        // Keeps the index inside `ours`: the largest that passes is 16 x 5 + 4 = 84, the last of
        // its 85 entries.
        if (words > mostArgumentWords || index >= kindCount)
            continue;
        // One byte pattern goes with the whole table, so a function that needs a different one
        // cannot simply be added as a row. For 0x5261f0, `yes` with 1 word, the index is 1 x 5 + 1
        // = 6, which holds answerYes.
        if (replaceQuiet(address, hex("55 8bec 51 894dfc"), ours[words * kindCount + index]))
            ++replaced;
    }
    // The total counts skipped and refused rows as well, so a gap between the two numbers shows
    // how many kept the client's code. The cast matches %d, which a size_t would not.
    log("%-14s %d of %d constant functions replaced", "re_trivial", replaced,
        static_cast<int>(std::size(trivialRows)));
}

}  // namespace vantorel
