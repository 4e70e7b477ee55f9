#pragma once

// Direct3D's fixed-function pipeline and the skin effect, written out as GLSL ES 3.00.

#include <string>

#include "client/platform/gl/program_key.h"

namespace vantorel::gl {

std::string vertexShaderText(const ProgramKey& key);
std::string fragmentShaderText(const ProgramKey& key);

/// The text with the stage's number in place of every '$'.
inline std::string forStage(std::string text, uint32_t stage) {
    for (char& character : text)
        if (character == '$')
            character = static_cast<char>('0' + stage);
    return text;
}

/// The text once for every stage in use.
inline std::string forEveryStage(const ProgramKey& key, const std::string& text) {
    std::string all;
    for (uint32_t stage = 0; stage < key.stageCount; ++stage)
        all += forStage(text, stage);
    return all;
}

}  // namespace vantorel::gl
