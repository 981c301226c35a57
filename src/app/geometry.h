#pragma once

#include "engine/core/math.h"

#include <map>
#include <memory>
#include <vector>

namespace AppTools {

namespace Math::TwoD {

/// y = inclination * x + constant. An upright line has an infinite inclination.
struct StraightLineEuation {
    engine::Vec2 pointOnLine1, pointOnLine2;
    float inclination, constant;

    StraightLineEuation(engine::Vec2 first, engine::Vec2 second);
    static StraightLineEuation Create(engine::Vec2 first, engine::Vec2 second) { return {first, second}; }

    float GetYcoordinate(float x) const { return inclination * x + constant; }
    float GetXcoordinate(float y) const { return (y - constant) / inclination; }
};

/// A Bezier curve of any degree.
class NBezierEquation {
public:
    explicit NBezierEquation(std::vector<engine::Vec2> controlPoints) : points(std::move(controlPoints)) {}

    int N() const { return int(points.size()) - 1; }
    const std::vector<engine::Vec2>& Points() const { return points; }
    void setPoints(std::vector<engine::Vec2> controlPoints) { points = std::move(controlPoints); }

    /// `t` is not clamped.
    engine::Vec2 Lerp(float t) const;
    /// Along the straight segment from point `index` to the next.
    engine::Vec2 LerpUnitLinear(int index, float t) const;

private:
    std::vector<engine::Vec2> points;
};

}  // namespace Math::TwoD

namespace Isometric {

struct CellIndex {
    int x = 0, y = 0;
    bool operator==(const CellIndex&) const = default;
};

CellIndex TwoDToIso(engine::Vec2 world, engine::Vec2 origin, engine::Vec2 cellSize);
engine::Vec2 IsoTo2D(CellIndex cell, engine::Vec2 origin, engine::Vec2 cellSize);

}  // namespace Isometric

/// The extent between two points on either side of the origin.
inline float getWidth(engine::Vec2 first, engine::Vec2 second) { return std::abs(first.x) + std::abs(second.x); }
inline float getHeight(engine::Vec2 first, engine::Vec2 second) { return std::abs(first.y) + std::abs(second.y); }

}  // namespace AppTools

namespace qel::Struct::Grid {

class Cell {
public:
    enum class State { EMPTY, FULL };
    enum class Neighbor { LEFT_TOP, LEFT_BOTTOM, RIGHT_TOP, RIGHT_BOTTOM, UP, DOWN };
    using Neighbors = std::map<Neighbor, std::weak_ptr<Cell>>;

    engine::Vec3 centerPos;
    float width = 0, height = 0;

    static std::shared_ptr<Cell> Create(engine::Vec3 top, float width, float height, State state);

    engine::Vec3 TopPos() const { return topPos; }
    void setTopPos(engine::Vec3 top);
    State CellState() const { return cellState; }
    const Neighbors& NeighborCell() const { return m_neighborCell; }
    void SetNeighbor(Neighbor direction, const std::shared_ptr<Cell>& cell) { m_neighborCell[direction] = cell; }

private:
    engine::Vec3 topPos;
    State cellState = State::EMPTY;
    Neighbors m_neighborCell;
};

}  // namespace qel::Struct::Grid
