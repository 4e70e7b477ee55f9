/*
 * Checks the raw memory that resetLobbyLists leaves in the lobby. The memory is first filled with
 * 0xab, so a word that the reset passes over cannot read as the expected value. A table of
 * offsets, extended by loops over the repeated rows, is then read back, which ties this test to
 * the exact layout of Lobby.
 */
#include "client/game/lobby/lobby_frame.h"
#include "lobby_fixture.h"

#include <cstring>

namespace vantorel::test {
namespace {

/// One word or byte of the lists' headers and sample rows, by its place in the lobby.
struct Word {
    uint32_t at;
    int32_t value;
    uint32_t size = 4;
};

// A single byte is widened without sign, so an untouched one reads 171. Any other size is read as
// four bytes.
int32_t read(const Lobby& lobby, const Word& word) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&lobby);
    if (word.size == 1)
        return bytes[word.at];
    int32_t value = 0;
    std::memcpy(&value, bytes + word.at, sizeof value);
    return value;
}

TEST_F(InLobby, TheListsStartWithTheirHeadersAndTheSampleRows) {
    Lobby& lists = lobby();
    // The fill ends where the last block checked ends, at 118888.
    std::memset(static_cast<void*>(&lists), 0xab, 88888 + 30000);
    resetLobbyLists(lists);

    std::vector<Word> words = {
        {3380, 1},   {3384, 1},   {5768, 0},    {5772, 0},    {5776, 0},  {5780, 1},  {5784, 1},   {6060, 1},
        {6064, 1},   {8108, 0},   {8112, 1, 1}, {8113, 1, 1}, {8128, 1},  {8132, 1},  {12472, -1}, {42476, 1},
        {42480, 1},  {42484, -1}, {42488, 1},   {42492, 1},   {48620, 0}, {48624, 0}, {48616, 0},  {48628, 0},
        {48880, -1}, {48904, -1}, {48916, -1},  {48928, -1},  {48968, 7}, {49068, 0}, {49072, 1},  {49076, 1},
        {88880, 1},  {88884, 1},  {200, 22},    {220, 1},     {224, 100}, {232, 10},  {236, 5},    {240, 5},
        {8, 0, 1},   {136, 0, 1}, {244, 0, 1},
    };
    for (uint32_t at = 5748; at < 5768; at += 4)
        words.push_back({at, 0});
    for (uint32_t at = 49036; at < 49064; at += 4)
        words.push_back({at, 0});
    for (uint32_t i = 0; i < 10; ++i)
        words.push_back({48640 + 12 * i, -1});
    for (uint32_t k = 0; k < 6; ++k) {
        words.push_back({500 + 408 * k, 1, 1});
        // Only the first of the six rows holds 1: offset 885 has 1, offset 1293 has 0.
        words.push_back({885 + 408 * k, k == 0, 1});
    }
    for (uint32_t k = 0; k < 5; ++k)
        words.push_back({3388 + 472 * k, 0, 1});
    for (uint32_t k = 0; k < 5; ++k)
        words.push_back({6068 + 408 * k, 1, 1});
    for (uint32_t k = 0; k < 8; ++k)
        words.push_back({8136 + 408 * k, 1, 1});
    for (uint32_t k = 0; k < 12; ++k) {
        words.push_back({12476 + 300 * k, 1, 1});
        // The value grows by 200 a row, so the last row, k = 11, holds 2200 at offset 16040.
        words.push_back({12740 + 300 * k, int32_t(200 * k)});
    }
    // Stops short of 88880 and 88884, which the table expects to be 1; the zeros go on from 88888.
    for (uint32_t at = 49080; at < 88880; at += 4)
        words.push_back({at, 0});
    for (uint32_t at = 88888; at < 88888 + 30000; at += 4)
        words.push_back({at, 0});
    for (const Word& word : words)
        EXPECT_EQ(read(lists, word), word.value) << "at +" << word.at;
}

}  // namespace
}  // namespace vantorel::test
