#pragma once

#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// Element by element: how an additive matrix is applied to a bone's.
constexpr Matrix operator+(Matrix sum, const Matrix& other) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            sum.m[row][column] += other.m[row][column];
    return sum;
}

}  // namespace vantorel
