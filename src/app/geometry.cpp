/*
 * Works out points on lines and Bezier curves, converts between plane positions and isometric
 * cells, and builds grid cells whose centre follows from their top.
 */
#include "app/geometry.h"

#include "engine/core/numbers.h"

using namespace engine;

namespace AppTools {

namespace Math::TwoD {

// The slope is declared before the constant, so it is ready when the constant needs it. Points (0,
// 1) and (2, 5) give slope 2 and constant 1.
StraightLineEuation::StraightLineEuation(Vec2 first, Vec2 second)
    : pointOnLine1(first),
      pointOnLine2(second),
      inclination((second.y - first.y) / (second.x - first.x)),
      constant(first.y - inclination * first.x) {}

Vec2 NBezierEquation::Lerp(float t) const {
    const int n = N();
    Vec2 sum;
    float binomial = 1;
    for (int index = 0; index <= n; ++index) {
        // The binomial factor is carried from term to term: for four points it runs 1, 3, 3, 1.
        sum += points[index] * (binomial * std::pow(1 - t, float(n - index)) * std::pow(t, float(index)));
        binomial = binomial * float(n - index) / float(index + 1);
    }
    return sum;
}

Vec2 NBezierEquation::LerpUnitLinear(int index, float t) const {
    // Throws unless both ends exist, so the last valid index is N() - 1.
    return mix(points.at(index), points.at(index + 1), clamp01(t));
}

}  // namespace Math::TwoD

Isometric::CellIndex Isometric::TwoDToIso(Vec2 world, Vec2 origin, Vec2 cellSize) {
    const float across = (world.x - origin.x) / (cellSize.x / 2);
    const float down = std::abs(world.y - origin.y) / (cellSize.y / 2);
    // With origin (0, 0) and cells of 2 by 1, the point (1, -0.5) gives across 1 and down 1, hence
    // cell {1, 0}.
    return {toInt(std::floor((across + down) / 2)), toInt(std::floor((down - across) / 2))};
}

Vec2 Isometric::IsoTo2D(CellIndex cell, Vec2 origin, Vec2 cellSize) {
    return {cellSize.x * float(cell.x - cell.y) / 2 + origin.x, cellSize.y * float(cell.x + cell.y) / 2 - origin.y};
}

}  // namespace AppTools

namespace qel::Struct::Grid {

std::shared_ptr<Cell> Cell::Create(Vec3 top, float width, float height, State state) {
    auto cell = std::make_shared<Cell>();
    cell->width = width;
    cell->height = height;
    cell->cellState = state;
    // Needs the height set first: top y 10 and height 4 put the centre at y 8.
    cell->setTopPos(top);
    using enum Neighbor;
    // Gives each direction an entry, so a lookup finds an empty link rather than no key.
    for (const auto direction : {LEFT_TOP, LEFT_BOTTOM, RIGHT_TOP, RIGHT_BOTTOM, UP, DOWN}) {
        cell->SetNeighbor(direction, nullptr);
    }
    return cell;
}

void Cell::setTopPos(Vec3 top) {
    topPos = top;
    centerPos = top - Vec3(0, height / 2);
}

}  // namespace qel::Struct::Grid
