#include "os/fonts.h"

namespace vantorel::os {

// The windows of these programs are drawn by the programs themselves, with the faces they carry.
std::optional<Bytes> systemFontFile(const std::string&, int32_t, int32_t) {
    return std::nullopt;
}

}  // namespace vantorel::os
