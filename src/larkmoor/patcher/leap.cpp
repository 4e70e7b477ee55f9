/*
 * Keeps the remembered login in a file of two 128-byte fields, the scrambled user name and a
 * password field, with the sealed password behind them. Writing leaves the password field zero, so
 * a filled one marks the older form, which reading replaces.
 */
#include "larkmoor/patcher/leap.h"

#include "os/files.h"
#include "os/secrets.h"

namespace vantorel::larkmoor {
namespace {

constexpr const char* fileName = "Leap";
constexpr size_t fieldSize = longestCredential + 1;
/// No UTF-8 text holds it, so no character is scrambled into a terminator.
constexpr char scrambleByte = '\xfb';

std::string readField(ByteReader& reader) {
    const std::string_view scrambled = reader.readText(fieldSize);
    // A text that fills all 128 bytes has no terminator and counts as empty.
    return scrambled.size() < fieldSize ? ScrambleLeapField(scrambled) : "";
}

std::string unsealed(ByteSpan blob) {
    const auto plain = blob.empty() ? std::nullopt : os::unprotectBytes(blob);
    return plain ? std::string(asText(*plain)) : "";
}

}  // namespace

std::string ScrambleLeapField(std::string_view text) {
    std::string scrambled(text);
    for (char& character : scrambled)
        character ^= scrambleByte;
    return scrambled;
}

Credentials ReadLeap(const std::string& gameFolder) {
    const std::string path = os::resolvePath(gameFolder, fileName);
    const Bytes file = os::readFile(path).value_or(Bytes());
    ByteReader reader(file);
    // Braced initialisers run from left to right, so the user's field is read before the
    // password's.
    Credentials credentials{.user = readField(reader), .password = readField(reader)};
    if (!credentials.password.empty()) {
        // A password that an older version left in the clear is sealed at once.
        WriteLeap(gameFolder, credentials);
        return credentials;
    }
    // The sealed part begins at byte 256; a file no longer than that has none.
    if (file.size() > 2 * fieldSize)
        credentials.password = unsealed(ByteSpan(file).subspan(2 * fieldSize));
    return credentials;
}

bool WriteLeap(const std::string& gameFolder, const Credentials& credentials) {
    if (credentials.user.empty())
        return false;
    ByteWriter file;
    file.writeText(ScrambleLeapField(credentials.user), fieldSize);
    if (!credentials.password.empty()) {
        file.zeros(fieldSize);
        file.append(os::protectBytes(asBytes(credentials.password)).value_or(Bytes()));
    }
    return os::replacePrivateFile(os::resolvePath(gameFolder, fileName), file.bytes());
}

}  // namespace vantorel::larkmoor
