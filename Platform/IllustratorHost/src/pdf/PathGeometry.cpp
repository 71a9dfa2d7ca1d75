/*
 * Computes the bounding box of an outline. A cubic curve reaches its extremes at its ends or where
 * one coordinate turns, so OutlineBounds collects the end points and the points at the turns into
 * one extent. It follows the current point through the segments, because a curve's first point is
 * not stored with it.
 */
#include "pdf/PathGeometry.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

class Extent {
public:
    void Add(AIRealPoint p)
    {
        // The first point replaces the zero rectangle, which would otherwise pull the origin into
        // the bounds.
        if (empty_) {
            rect_ = {p.h, p.v, p.h, p.v};
            empty_ = false;
        }
        rect_ = {std::min(rect_.left, p.h), std::max(rect_.top, p.v), std::max(rect_.right, p.h),
                 std::min(rect_.bottom, p.v)};
    }
    AIRealRect Rect() const { return rect_; }

private:
    AIRealRect rect_{};
    bool empty_ = true;
};

// The parameters in (0, 1) where one coordinate of the cubic curve p0 p1 p2 p3 turns.
std::vector<double> Turns(double p0, double p1, double p2, double p3)
{
    // Half the derivative: a t^2 + b t + c.
    const double a = -p0 + 3 * p1 - 3 * p2 + p3;
    // The three coefficients are the derivative's divided by 3, which leaves the roots in place.
    // For 0, 1, 1, 0 they are a = 0, b = -2 and c = 1, so the curve turns at t = 0.5, where it
    // reaches 0.75 and not the control points' 1.
    const double b = 2 * (p0 - 2 * p1 + p2);
    const double c = p1 - p0;
    std::vector<double> roots;
    // Without a square term the formula below would divide by zero.
    if (a == 0) {
        if (b != 0) {
            roots.push_back(-c / b);
        }
    } else if (const double d = b * b - 4 * a * c; d >= 0) {
        roots.push_back((-b + std::sqrt(d)) / (2 * a));
        roots.push_back((-b - std::sqrt(d)) / (2 * a));
    }
    // The ends are left to the caller, which adds them anyway. Written as a negation, the test
    // drops a NaN too.
    std::erase_if(roots, [](double t) { return !(t > 0 && t < 1); });
    return roots;
}

AIRealPoint PointAt(AIRealPoint p0, AIRealPoint p1, AIRealPoint p2, AIRealPoint p3, double t)
{
    const double u = 1 - t;
    const auto at = [&](double a, double b, double c, double d) {
        return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
    };
    return {at(p0.h, p1.h, p2.h, p3.h), at(p0.v, p1.v, p2.v, p3.v)};
}

} // namespace

AIRealRect OutlineBounds(const std::vector<PathSegment>& outline)
{
    Extent extent;
    AIRealPoint current{};
    AIRealPoint start{}; // of the subpath, where a close leaves the current point
    for (const PathSegment& segment : outline) {
        // A close carries no point of its own; adding its zero point would stretch the bounds to
        // the origin.
        if (segment.kind == PathSegment::Kind::Close) {
            current = start;
            continue;
        }
        if (segment.kind == PathSegment::Kind::MoveTo) {
            start = segment.to;
        }
        if (segment.kind == PathSegment::Kind::CurveTo) {
            std::vector<double> turns =
                Turns(current.h, segment.control1.h, segment.control2.h, segment.to.h);
            const std::vector<double> vertical =
                Turns(current.v, segment.control1.v, segment.control2.v, segment.to.v);
            turns.insert(turns.end(), vertical.begin(), vertical.end());
            // A turn in one coordinate is added as a whole point. It lies on the curve, so it
            // cannot make the bounds too large.
            for (double t : turns) {
                extent.Add(PointAt(current, segment.control1, segment.control2, segment.to, t));
            }
        }
        extent.Add(segment.to);
        current = segment.to;
    }
    return extent.Rect();
}

} // namespace sim
