#include "client/engine/assets/text_assets.h"

#include "client/host/game_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace vantorel {

RevealedLines::RevealedLines(const char* path) : file_(crt::fopen(gamePath(path).c_str(), "rt")) {}

RevealedLines::~RevealedLines() {
    if (file_)
        crt::fclose(file_);
}

const char* RevealedLines::next(int32_t room) {
    char line[longestLine + 2];
    room = std::clamp<int32_t>(room, 1, sizeof line);
    if (ended_ || !file_ || !crt::fgets(line, room, file_)) {
        ended_ = true;
        return nullptr;
    }
    return client::client_4f9f60(line, static_cast<int32_t>(std::strlen(line)));
}

bool RevealedLines::holds(int64_t count) const {
    if (!file_ || count < 0)
        return false;
    // Measured against the whole file: in text mode the runtime's ftell can miscount a file whose lines end
    // without a carriage return.
    return count <= crt::filelength(crt::fileno(file_));
}

}  // namespace vantorel
