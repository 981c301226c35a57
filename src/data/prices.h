#pragma once

#include <algorithm>

#include "data/master.h"

/// Price n of a `parameter` row, counted from 1. The last price of the row holds for all further purchases.
inline int risingPrice(int parameterId, int n, RepeatedRow keep) {
    constexpr int Columns = 15;
    int column = std::clamp(n, 1, Columns);
    while (column > 1 && parameterInt(parameterId, column, keep) == 0) --column;
    return parameterInt(parameterId, column, keep);
}
