// Sample messages built from the stated form of their fields, with no help from the codecs.
#pragma once

#include "os/bytes.h"

#include <map>
#include <string>

namespace vantorel::test {

/// Each record's fields in wire order, as WIDTH@OFFSET; the width of a text is "t".
extern const std::map<std::string_view, std::string_view> recordForms;

/// Makes fields whose values all differ.
struct SampleWriter {
    ByteWriter out;
    uint8_t next = 2;

    /// Blank-separated fields: a width, "t", "flag", a record's name, or "[" one of these "]" for an array.
    void add(std::string_view forms);
};

}  // namespace vantorel::test
