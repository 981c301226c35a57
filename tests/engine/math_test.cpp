#include "engine/core/math.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Math, ColoursAreParsedOrRefused) {
    EXPECT_EQ(Color::parse("#f80"), Color::bytes(255, 136, 0));
    EXPECT_EQ(Color::parse("#10203040"), Color::bytes(16, 32, 48, 64));
    for (const char* bad : {"", "red", "#12", "#12345g", "#-10000"}) EXPECT_ANY_THROW(Color::parse(bad)) << bad;
}

TEST(Math, InverseUndoesAMirroredTurn) {
    const Affine placement = Affine::of({5, -3}, 30, {-2, 0.5f});
    EXPECT_LT((placement.inverse().apply(placement.apply({7, 9})) - Vec2{7, 9}).length(), 1e-4f);
}
