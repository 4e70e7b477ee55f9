#include "client/containers/string_map.h"

#include "client/runtime/c_runtime.h"
#include "client/runtime/string_functions.h"

#include <vector>

namespace vantorel {
namespace {

using Node = mapNode<stdStringValue, threeStrings>;

constexpr ClientFunction<0x5c6be0, void(Ptr32<Node>&)> treeNext;
constexpr ClientFunction<0x5c6e50, decltype(stdStringCompare)> compare;
constexpr ClientFunction<0x5c39a0, decltype(stdStringFrom)> stringFromText;
constexpr ClientFunction<0x5b5130, stdStringValue&(stdStringValue&, const stdStringValue&, uint32_t position,
                                                   uint32_t count)>
    appendPart;

}  // namespace

stdStringValue stringLookup(const StringMap& map, const stdStringValue& part, int32_t frame) {
    stdStringValue lines;
    const Ptr32<Node> head = map.layout().head;
    if (!head)
        return lines;
    for (Ptr32<Node> node = head->left; !node->isHead; treeNext(node)) {
        const threeStrings& entry = node->entry.second;
        if (entry.frame != frame || compare(entry.part, part) != 0)
            continue;
        // The line's buffer is as long as the line: a buffer of a fixed length would be overrun by a long
        // value.
        std::vector<char> line(entry.property.size() + entry.value.size() + sizeof " \r\n");
        crt::sprintf(line.data(), "%s %s\r\n", entry.property.c_str(), entry.value.c_str());
        stdStringValue text;
        stringFromText(text, line.data());
        appendPart(lines, text, 0, stdStringValue::npos);
    }
    return lines;
}

}  // namespace vantorel
