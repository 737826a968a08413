#pragma once

#include "libpipegeometry/libpipegeometry_export.h"

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace Tavrin::Torvik::PipeGeometry {

// Estimates a value at a pan angle from nodes (angles and values in step).
using NodeValueEstimator = std::function<std::optional<float>(
        const std::list<float> &angles, const std::list<float> &values, float angle)>;

// Least-squares polynomial of y over x, constant term first; code 3 for lists
// of different lengths or a negative degree, code 32 for singular normal
// equations (both always thrown).
LIBPIPEGEOMETRY_EXPORT std::vector<float> fitPolynomial(const std::list<float> &x,
                                                        const std::list<float> &y, int degree);
// "(a=angle, v=value); ..." for the log; "/none/" without nodes.
LIBPIPEGEOMETRY_EXPORT std::string getInterpolationNodesAsString(const std::list<float> &angles,
                                                                 const std::list<float> &values);

// The nodes on both sides of an angle: the right end is the first node lying
// beyond it in the direction of the sign, the left end the node before.
struct LIBPIPEGEOMETRY_EXPORT NodeRange
{
    std::size_t count = 0;
    std::optional<std::size_t> right;
    std::vector<float> angles;
    std::vector<float> values;

    NodeRange(const std::list<float> &nodeAngles, const std::list<float> &nodeValues, float angle,
              float directionSign);
};

// The smaller value of the two nodes around the angle, or the nearest end node.
template<typename T>
struct ImmediateNeighborEstimator
{
    float directionSign = 1.f;
    std::optional<T> operator()(const std::list<float> &angles, const std::list<T> &values,
                                float angle) const;
};

// The mean of the two nodes around the angle; nothing at either end.
template<typename T>
struct ImmediateNeighborsMeanEstimator
{
    float directionSign = 1.f;
    std::optional<T> operator()(const std::list<float> &angles, const std::list<T> &values,
                                float angle) const;
};

// Linear interpolation between the two nodes around the angle; nothing at
// either end.
template<typename T>
struct ImmediateNeighborsInterpolationEstimator
{
    float directionSign = 1.f;
    std::optional<T> operator()(const std::list<float> &angles, const std::list<T> &values,
                                float angle) const;
};

extern template struct LIBPIPEGEOMETRY_EXPORT ImmediateNeighborEstimator<float>;
extern template struct LIBPIPEGEOMETRY_EXPORT ImmediateNeighborsMeanEstimator<float>;
extern template struct LIBPIPEGEOMETRY_EXPORT ImmediateNeighborsInterpolationEstimator<float>;

} // namespace Tavrin::Torvik::PipeGeometry
