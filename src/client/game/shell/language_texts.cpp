/*
 * Fills the game's text table from one file per language. loadLanguageTexts reads English first
 * and the player's language over it, so a text that the second file lacks stays English.
 * readLanguageTexts does the parsing: it takes lines of the form [number] text and skips the
 * others.
 */
#include "client/game/shell/language_texts.h"

#include "client/game/shell/switches.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "os/text_reader.h"

namespace vantorel {
namespace {

constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";

// Turns a backslash followed by n into a line break, looking back at the last character already
// copied. A backslash before another character stays.
std::string withLineBreaks(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == 'n' && result.ends_with('\\'))
            result.back() = '\n';
        else
            result += c;
    }
    return result;
}

bool loadFile(App& game, Language language) {
    const std::optional<Bytes> file = readGameFile(languageFilePath(language));
    if (file)
        readLanguageTexts(game, asText(*file));
    return file.has_value();
}

}  // namespace

std::string languageFilePath(Language language) {
    return format("./Media/Language/[%c]Texts.txt", languageLetter(language, 'E'));
}

void readLanguageTexts(App& game, std::string_view content) {
    // With the mark left in place, the first line would not start with '[' and would be skipped.
    if (content.starts_with(byteOrderMark))
        content.remove_prefix(byteOrderMark.size());
    LineReader lines(content);
    int32_t place = 0;
    while (const std::optional<std::string_view> line = lines.next()) {
        if (!line->starts_with('['))
            continue;
        WordReader words(line->substr(1));
        const int32_t number = words.integer();
        // Without numbering, the place among the lines that start with '[' decides: the third such
        // line gets index 2, whatever its number. The place advances even when the line is then
        // refused or has no text, so later lines do not shift.
        const int32_t index = textsIndexedByNumber() ? number : place++;
        if (!words.ok() || !words.rest().starts_with(']') || index < 0 || index >= languageTextCount) {
            log("language: the line \"%.20s\" names no text", std::string(*line).c_str());
            continue;
        }
        if (const std::string_view text = trim(words.rest().substr(1)); !text.empty())
            game.languageTexts[index] = withLineBreaks(text);
    }
}

bool loadLanguageTexts(App& game) {
    const bool haveEnglish = loadFile(game, Language::English);
    if (game.language != Language::English) {
        // Success here is enough, even if the English file could not be read.
        if (loadFile(game, game.language))
            return true;
        log("language: %s is missing, using English", languageFilePath(game.language).c_str());
        game.language = Language::English;
    }
    return haveEnglish;
}

}  // namespace vantorel
