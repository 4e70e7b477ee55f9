#include "larkmoor/patcher/leap.h"

#include "os/files.h"

namespace vantorel::larkmoor {
namespace {

constexpr const char* fileName = "Leap";
constexpr size_t fieldSize = longestCredential + 1;
/// No UTF-8 text holds it, so no character is scrambled into a terminator.
constexpr char scrambleByte = '\xfb';

std::string readField(ByteReader& reader) {
    const std::string_view scrambled = reader.readText(fieldSize);
    return scrambled.size() < fieldSize ? ScrambleLeapField(scrambled) : "";
}

}  // namespace

std::string ScrambleLeapField(std::string_view text) {
    std::string scrambled(text);
    for (char& character : scrambled)
        character ^= scrambleByte;
    return scrambled;
}

Credentials ReadLeap(const std::string& gameFolder) {
    const Bytes file = os::readFile(os::resolvePath(gameFolder, fileName)).value_or(Bytes());
    ByteReader reader(file);
    return {.user = readField(reader), .password = readField(reader)};
}

bool WriteLeap(const std::string& gameFolder, const Credentials& credentials) {
    if (credentials.user.empty())
        return false;
    ByteWriter file;
    file.writeText(ScrambleLeapField(credentials.user), fieldSize);
    if (!credentials.password.empty())
        file.writeText(ScrambleLeapField(credentials.password), fieldSize);
    return os::replacePrivateFile(os::resolvePath(gameFolder, fileName), file.bytes());
}

}  // namespace vantorel::larkmoor
