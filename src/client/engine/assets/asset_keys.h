#pragma once

#include "client/engine/assets/aes.h"

namespace vantorel {

/// [Keys] asset and asset_mask: 32 hex digits each.
inline constexpr const char* defaultAssetKey = "5e1c7a93d4086bf2a13f90c6472ed8b5";
inline constexpr const char* defaultAssetMask = "c3692fb1587de40a96d2173c8be5704f";

struct AssetKeys {
    AesBlock key;
    AesBlock mask;
};

/// From the settings file. A value that is not 32 hex digits is logged and gives way to its default.
AssetKeys readAssetKeys();

}  // namespace vantorel
