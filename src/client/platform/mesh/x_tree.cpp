#include "client/platform/mesh/x_tree.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

#include "client/host/log.h"

namespace vantorel::xfile {
namespace {

constexpr size_t headerSize = 16;
/// Objects are read by recursion: a file nested deeper would overflow the stack and end the game.
constexpr int deepestNesting = 200;

enum class Kind { Name, String, Number, OpenBrace, CloseBrace, End };

struct Token {
    Kind kind;
    std::string_view text = {};
    double value = 0;
};

class Tokens {
public:
    explicit Tokens(std::string_view body) : rest_(body) {}
    virtual ~Tokens() = default;

    /// Keeps answering End after the end of the data.
    virtual Token next() = 0;

protected:
    /// Removes and answers up to `count` bytes.
    std::string_view take(size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::string_view rest_;
};

class TextTokens final : public Tokens {
public:
    using Tokens::Tokens;

    Token next() override {
        skipFiller();
        if (rest_.empty())
            return {Kind::End};
        if (skip('{'))
            return {Kind::OpenBrace};
        if (skip('}'))
            return {Kind::CloseBrace};
        if (skip('"'))
            return {Kind::String, takeThrough('"')};
        if (const auto value = number())
            return {Kind::Number, {}, *value};
        return {Kind::Name,
                takeWhile([](char c) { return !isSeparator(c) && c != '"' && c != '{' && c != '}'; })};
    }

private:
    static bool isSeparator(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == ',' || c == ';'; }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    bool skip(char wanted) { return rest_.starts_with(wanted) && !take(1).empty(); }

    std::string_view takeWhile(auto belongs) {
        return take(static_cast<size_t>(std::ranges::find_if_not(rest_, belongs) - rest_.begin()));
    }

    /// Answers what lies before `last`, which is consumed as well.
    std::string_view takeThrough(char last) {
        const std::string_view text = take(rest_.find(last));
        take(1);
        return text;
    }

    /// Separators, comments and GUIDs.
    void skipFiller() {
        for (;;) {
            takeWhile(isSeparator);
            if (rest_.starts_with('#') || rest_.starts_with("//")) {
                takeThrough('\n');
            } else if (rest_.starts_with('<')) {
                takeThrough('>');
            } else {
                return;
            }
        }
    }

    std::optional<double> number() {
        const char first = rest_.front();
        if (!isDigit(first) && first != '+' && first != '-' && first != '.')
            return std::nullopt;
        // One sign only: "+-1" reads as a name.
        if (first == '+' && rest_.size() > 1 && (rest_[1] == '+' || rest_[1] == '-'))
            return std::nullopt;
        double value = 0;
        const auto [end, error] =
            std::from_chars(rest_.data() + (first == '+'), rest_.data() + rest_.size(), value);
        if (error == std::errc::invalid_argument)
            return std::nullopt;
        take(static_cast<size_t>(end - rest_.data()));
        // Exporters write suffixes such as 1.0f and 1.#QNAN.
        takeWhile([](char c) { return isDigit(c) || isLetter(c) || c == '#'; });
        return value;
    }
};

class BinaryTokens final : public Tokens {
public:
    BinaryTokens(std::string_view body, bool doubles) : Tokens(body), floatType_(doubles ? Double : Float) {}

    Token next() override {
        for (;;) {
            if (listLeft_ > 0)
                return nextInList();
            if (rest_.size() < sizeof(Code))
                return {Kind::End};
            if (const auto token = tokenOf(read<Code>()))
                return *token;
        }
    }

private:
    enum Code : uint16_t {
        TOKEN_NAME = 1,
        TOKEN_STRING = 2,
        TOKEN_INTEGER = 3,
        TOKEN_GUID = 5,
        TOKEN_INTEGER_LIST = 6,
        TOKEN_FLOAT_LIST = 7,
        TOKEN_OBRACE = 10,
        TOKEN_CBRACE = 11,
        TOKEN_TEMPLATE = 31,
    };
    enum NumberType { Integer, Float, Double };

    static constexpr size_t guidSize = 16;

    /// 0 when the value does not fit in the data.
    template <class T>
    T read() {
        T value{};
        if (const std::string_view bytes = take(sizeof value); bytes.size() == sizeof value)
            std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

    void startList(NumberType type) {
        const uint32_t count = read<uint32_t>();
        listType_ = type;
        listLeft_ = std::min<size_t>(count, rest_.size() / (type == Double ? 8 : 4));
    }

    Token nextInList() {
        --listLeft_;
        if (listType_ == Integer)
            return {Kind::Number, {}, static_cast<double>(read<uint32_t>())};
        return {Kind::Number, {}, listType_ == Double ? read<double>() : read<float>()};
    }

    std::optional<Token> tokenOf(Code code) {
        switch (code) {
        case TOKEN_NAME: return Token{Kind::Name, take(read<uint32_t>())};
        case TOKEN_STRING: {
            const Token token{Kind::String, take(read<uint32_t>())};
            take(sizeof(Code));
            return token;
        }
        case TOKEN_INTEGER: return Token{Kind::Number, {}, static_cast<double>(read<uint32_t>())};
        case TOKEN_OBRACE: return Token{Kind::OpenBrace};
        case TOKEN_CBRACE: return Token{Kind::CloseBrace};
        case TOKEN_TEMPLATE: return Token{Kind::Name, "template"};
        case TOKEN_GUID: take(guidSize); break;
        case TOKEN_INTEGER_LIST: startList(Integer); break;
        case TOKEN_FLOAT_LIST: startList(floatType_); break;
        }
        return std::nullopt;
    }

    NumberType floatType_;
    NumberType listType_ = Integer;
    size_t listLeft_ = 0;
};

class TreeReader {
public:
    explicit TreeReader(Tokens& tokens) : tokens_(tokens) {}

    std::optional<Node> readRoot() {
        Node root;
        readBlock(root, next());
        if (tooDeep_)
            return std::nullopt;
        return root;
    }

private:
    Token next() { return tooDeep_ ? Token{Kind::End} : tokens_.next(); }

    /// Reads an object's body, from `token` up to and including its closing brace.
    void readBlock(Node& node, Token token) {
        tooDeep_ |= ++depth_ > deepestNesting;
        while (!tooDeep_ && token.kind != Kind::CloseBrace && token.kind != Kind::End) {
            if (token.kind == Kind::Name) {
                token = readChild(node, token.text);
                continue;
            }
            if (token.kind == Kind::Number)
                node.numbers.push_back(token.value);
            if (token.kind == Kind::String)
                node.strings.push_back(token.text);
            if (token.kind == Kind::OpenBrace)
                readReference(node);
            token = next();
        }
        --depth_;
    }

    /// Answers the token that follows. A name without a body declares a template's member.
    Token readChild(Node& parent, std::string_view type) {
        Node child;
        child.type = type;
        Token token = next();
        if (token.kind == Kind::Name) {
            child.name = token.text;
            token = next();
        }
        if (token.kind != Kind::OpenBrace)
            return token;
        readBlock(child, next());
        if (type != "template")
            parent.children.push_back(std::move(child));
        return next();
    }

    void readReference(Node& node) {
        Token token = next();
        if (token.kind == Kind::Name) {
            node.references.push_back(token.text);
            token = next();
        }
        Node ignored;
        readBlock(ignored, token);
    }

    Tokens& tokens_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

std::optional<Node> readTokens(Tokens&& tokens) {
    return TreeReader(tokens).readRoot();
}

}  // namespace

const Node* Node::child(std::string_view childType) const {
    const auto found = std::find_if(children.rbegin(), children.rend(),
                                    [&](const Node& node) { return node.type == childType; });
    return found == children.rend() ? nullptr : &*found;
}

std::optional<Node> readTree(std::string_view image) {
    if (image.size() < headerSize || !image.starts_with("xof "))
        return std::nullopt;
    const std::string encoding(image.substr(8, 4));
    const std::string_view floatBits = image.substr(12, 4);
    const std::string_view body = image.substr(headerSize);
    if (encoding == "txt ")
        return readTokens(TextTokens(body));
    if (encoding == "bin ")
        return readTokens(BinaryTokens(body, floatBits == "0064"));
    log("D3DX: .X format '%s' (compressed?) not read", encoding.c_str());
    return std::nullopt;
}

}  // namespace vantorel::xfile
