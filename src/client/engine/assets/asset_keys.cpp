/*
 * Reads the asset key and mask as hex text from the settings, parses each into a cipher block, and
 * falls back to the built-in text when a setting does not parse.
 */
#include "client/engine/assets/asset_keys.h"

#include "client/host/log.h"
#include "client/host/settings.h"

#include <charconv>
#include <optional>

namespace vantorel {
namespace {

std::optional<AesBlock> parseBlock(std::string_view hex) {
    AesBlock block;
    if (hex.size() != 2 * block.size())
        return std::nullopt;
    const char* digits = hex.data();
    for (uint8_t& byte : block) {
        // Both characters must be consumed: "1g" stops after the 1 and is refused.
        if (std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
            return std::nullopt;
        digits += 2;
    }
    return block;
}

AesBlock keySetting(const char* name, const char* fallback) {
    if (const auto block = parseBlock(setting("Keys", name, fallback)))
        return *block;
    log("assets: [Keys] %s is not 32 hex digits; the default is used", name);
    // Dereferenced without a test, so both defaults must themselves be 32 hex digits.
    return *parseBlock(fallback);
}

}  // namespace

AssetKeys readAssetKeys() {
    return {keySetting("asset", defaultAssetKey), keySetting("asset_mask", defaultAssetMask)};
}

}  // namespace vantorel
