/*
 * Fills the list of forbidden words from a file and masks them in chat text in place. Loading
 * first empties both rings and makes new textures for their lines and inputs, then takes the
 * bracketed words in file order until it meets "End". Afterwards censor runs the whole list over a
 * text, while hasBadWord stops at the first word it finds; both rest on censor_word, which matches
 * case exactly.
 */
#include "client/game/chat/curse_filter.h"

#include "client/engine/ui/text_helpers.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/hud/text_texture.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/state/graphics.h"
#include "os/text_reader.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr size_t longestWord = 127;

/// Copies the text between a line's first '[' and the ']' after it.
constexpr ClientFunction<0x4a2790, void(char* out, const char* text)> client_4a2790;

void makeTexture(ChatLine& line) {
    // Releasing first lets the rings be set up again without holding on to the old textures.
    // Render targets have to live in the default pool, whose resources must be released before a
    // device reset.
    safeRelease(line.texture);
    D3DXCreateTexture(theDevice.get(), textTextureWidth, textTextureHeight, 1, D3DUSAGE_RENDERTARGET,
                      D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, line.texture);
}

void initRing(ChatRing& ring) {
    clearChat(ring);
    for (ChatLine& line : ring.lines)
        makeTexture(line);
    makeTexture(ring.input);
}

}  // namespace

void loadCurseList(Chat& chat) {
    chat.capacity = chatLineCount;
    initRing(chat.main);
    initRing(chat.messenger);

    const std::optional<Bytes> file = readGameFile(curseListPath);
    if (!file)
        log("chat: %s is missing, so nothing is censored", curseListPath);
    readCurseWords(chat, file ? asText(*file) : "");
}

void readCurseWords(Chat& chat, std::string_view content) {
    chat.curseWords.clear();
    // The client reads 254 characters at a time, so a longer line counts as several.
    constexpr size_t longestPiece = 254;
    LineReader lines(content);
    while (const auto line = lines.next()) {
        // A line of 600 characters makes pieces at 0, 254 and 508. The test for 0 gives an empty
        // line one piece as well.
        for (size_t at = 0; at == 0 || at < line->size(); at += longestPiece) {
            char piece[longestPiece + 1] = {};
            line->substr(at, longestPiece).copy(piece, longestPiece);
            char bracketed[longestPiece + 1] = {};
            client_4a2790(bracketed, piece);
            const std::string_view word = bracketed;
            if (word == "End")
                return;
            chat.curseWords.push_back(word.substr(0, longestWord));
        }
    }
}

bool censor_word(std::string_view word, std::span<char> text) {
    const auto length = static_cast<size_t>(std::ranges::find(text, '\0') - text.begin());
    bool found = false;
    size_t matched = 0, start = 0;
    // A character that breaks a match is not tried again as the start of another.
    for (size_t i = 0; i < length; ++i) {
        // The size test comes first for the sake of an empty word: it has no character to compare,
        // so it matches nothing.
        if (matched == word.size() || text[i] != word[matched]) {
            matched = 0;
            continue;
        }
        if (matched == 0)
            start = i;
        if (++matched == word.size()) {
            // The mask is as long as the word, so the text keeps its length and its terminator
            // stays in place.
            std::ranges::fill(text.subspan(start, word.size()), '*');
            found = true;
            matched = 0;
        }
    }
    return found;
}

void censor(const Chat& chat, std::span<char> text) {
    for (const stdStringValue& word : chat.curseWords)
        censor_word(word.view(), text);
}

bool hasBadWord(Chat& chat, std::span<char> text) {
    return std::any_of(chat.curseWords.begin(), chat.curseWords.end(),
                       [&](const stdStringValue& word) { return censor_word(word.view(), text); });
}

}  // namespace vantorel
