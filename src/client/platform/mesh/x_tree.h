#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace vantorel::xfile {

/// One data object of a .X file. Its texts point into the file's image.
struct Node {
    std::string_view type;
    std::string_view name;
    std::vector<double> numbers;
    std::vector<std::string_view> strings;
    std::vector<Node> children;
    std::vector<std::string_view> references;

    /// The last child of that type, or null.
    const Node* child(std::string_view childType) const;
};

/// The root above the file's top-level objects. Nothing for an unknown header or format, or for
/// objects nested too deeply.
std::optional<Node> readTree(std::string_view image);

}  // namespace vantorel::xfile
