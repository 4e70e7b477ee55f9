/*
 * Reads the input as a model and aborts when an index or a material number points past the end of
 * its list.
 */
#include <algorithm>
#include <cstdlib>

#include "client/platform/mesh/x_model.h"
#include "support/client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    const auto model = xfile::readModel(asText({data, size}));
    const auto reaches = [](const std::vector<uint32_t>& numbers, size_t end) {
        // An empty list has no largest number, so it reaches nothing.
        return !numbers.empty() && std::ranges::max(numbers) >= end;
    };
    if (model && (reaches(model->indices, model->vertices.size()) ||
                  reaches(model->attributes, model->materials.size())))
        std::abort();
    return 0;
}
