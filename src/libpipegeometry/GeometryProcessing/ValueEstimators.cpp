/*
 * Fits polynomials by least squares and estimates the value at an angle from nodes given as
 * parallel lists of angles and values. The estimators share NodeRange, which finds the first node
 * past the angle; that node and the one before it are the neighbours they combine. The nodes must
 * be sorted along the direction given by directionSign, ascending for a positive sign and
 * descending for a negative one, because the search stops at the first match.
 */
#include "ValueEstimators.h"

#include "libpipegeometry/core/TorvikError.h"

#include <boost/numeric/ublas/lu.hpp>
#include <boost/numeric/ublas/matrix.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace Tavrin::Torvik::PipeGeometry {

namespace ublas = boost::numeric::ublas;

// Solves the normal equations and returns degree + 1 coefficients, constant term first. For x = 0,
// 1, 2, y = 1, 3, 5 and degree 1 the matrix is [3 3; 3 5] and the right side [9, 13], which gives
// {1, 2}, that is 1 + 2x.
std::vector<float> fitPolynomial(const std::list<float> &x, const std::list<float> &y, int degree)
{
    if (x.size() != y.size())
        throw TorvikError("X and Y vector sizes do not match", 3);
    // Must precede the cast below, where -1 would wrap around to 0 coefficients.
    if (degree < 0)
        throw TorvikError("The polynomial degree must not be negative", 3);
    const std::size_t n = x.size();
    const auto m = static_cast<std::size_t>(degree) + 1;
    ublas::matrix<float> a(n, m);
    std::size_t row = 0;
    for (const float value : x) {
        float power = 1.f;
        for (std::size_t j = 0; j < m; ++j) {
            a(row, j) = power;
            power *= value;
        }
        ++row;
    }
    // Normal equations: float products summed in double.
    ublas::matrix<float> normal(m, m);
    ublas::permutation_matrix<std::size_t> permutation(m);
    ublas::vector<float> right(m);
    for (std::size_t j = 0; j < m; ++j) {
        for (std::size_t l = 0; l < m; ++l) {
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                sum += static_cast<double>(a(i, j) * a(i, l));
            normal(j, l) = static_cast<float>(sum);
        }
        double sum = 0.0;
        std::size_t i = 0;
        for (const float value : y)
            sum += static_cast<double>(a(i++, j) * value);
        right(j) = static_cast<float>(sum);
    }
    // The factors replace the matrix and the row swaps go into permutation, which lu_substitute
    // needs to reorder the right side. Empty input leaves the matrix all zero and so ends here
    // with code 32.
    if (ublas::lu_factorize(normal, permutation) != 0)
        throw TorvikError("The matrix to decompose is singular!", 32);
    // Overwrites right with the coefficients.
    ublas::lu_substitute(normal, permutation, right);
    return std::vector<float>(right.begin(), right.end());
}

std::string getInterpolationNodesAsString(const std::list<float> &angles,
                                          const std::list<float> &values)
{
    if (angles.size() != values.size())
        SPDLOG_WARN("Interpolation nodes data mismatch: number of pan angles - {}; number of base "
                    "values - {}.",
                    angles.size(), values.size());
    if (angles.empty() || values.empty())
        return "/none/";
    std::ostringstream text;
    text << std::fixed;
    auto value = values.begin();
    // Stops at the shorter list, so after a mismatch only complete pairs are printed. A node at 10
    // with value 0.5 reads "(a=10.000, v=0.50000)".
    for (auto angle = angles.begin(); angle != angles.end() && value != values.end();
         ++angle, ++value) {
        if (angle != angles.begin())
            text << "; ";
        text << "(a=" << std::setprecision(3) << *angle << ", v=" << std::setprecision(5) << *value
             << ')';
    }
    return text.str();
}

NodeRange::NodeRange(const std::list<float> &nodeAngles, const std::list<float> &nodeValues,
                     float angle, float directionSign)
    : count(nodeAngles.size()),
      angles(nodeAngles.begin(), nodeAngles.end()),
      values(nodeValues.begin(), nodeValues.end())
{
    // Lists out of step are not mended here; only nodes with a value may be ends.
    const std::size_t paired = std::min(angles.size(), values.size());
    for (std::size_t k = 0; k < paired; ++k) {
        // Strictly past, so a node exactly at the angle counts as the left one. With angles 10,
        // 20, 30, a positive sign and angle 20, right is 2. With 30, 20, 10, a negative sign and
        // angle 25, right is 1. When no node lies past the angle, right stays empty.
        if (directionSign * angles[k] > directionSign * angle) {
            right = k;
            break;
        }
    }
}

// Returns the smaller of the two neighbouring values. Outside the nodes it falls back to the
// nearest end value, where the other two estimators return nothing.
template<typename T>
std::optional<T> ImmediateNeighborEstimator<T>::operator()(const std::list<float> &angles,
                                                           const std::list<T> &values,
                                                           float angle) const
{
    const NodeRange range(angles, values, angle, directionSign);
    if (range.count == 0 || range.values.empty()) {
        SPDLOG_TRACE("No nodes - skipping.");
        return std::nullopt;
    }
    if (!range.right)
        return range.values.back();
    if (*range.right == 0)
        return range.values.front();
    // Both indexes are valid: right is above 0 here and was only set to a node that has a value.
    const T left = range.values[*range.right - 1];
    const T rightValue = range.values[*range.right];
    return rightValue < left ? rightValue : left;
}

namespace {

// Both range ends, or nothing after the trace message of the missing one.
template<typename T>
bool hasBothRangeEnds(const NodeRange &range)
{
    if (range.count < 2) {
        SPDLOG_TRACE("Not enough nodes - skipping.");
        return false;
    }
    // An angle exactly at the last node also ends here, while one exactly at the first node
    // passes, because the search is strict.
    if (!range.right) {
        SPDLOG_TRACE("No right range end - skipping.");
        return false;
    }
    if (*range.right == 0) {
        SPDLOG_TRACE("No left range end - skipping.");
        return false;
    }
    return *range.right < range.values.size();
}

} // namespace

// The plain average, whatever the distances: values 2 and 4 give 3 anywhere between their nodes.
template<typename T>
std::optional<T> ImmediateNeighborsMeanEstimator<T>::operator()(const std::list<float> &angles,
                                                                const std::list<T> &values,
                                                                float angle) const
{
    const NodeRange range(angles, values, angle, directionSign);
    if (!hasBothRangeEnds<T>(range))
        return std::nullopt;
    return (range.values[*range.right - 1] + range.values[*range.right]) * 0.5f;
}

// Linear between the neighbours: nodes (10, 1) and (20, 3) at angle 12.5 give 1 + 0.25 * 2 = 1.5.
// With both ends present the weight stays between 0 and 1, so nothing is extrapolated.
template<typename T>
std::optional<T> ImmediateNeighborsInterpolationEstimator<T>::operator()(
        const std::list<float> &angles, const std::list<T> &values, float angle) const
{
    const NodeRange range(angles, values, angle, directionSign);
    if (!hasBothRangeEnds<T>(range))
        return std::nullopt;
    const std::size_t k = *range.right;
    // The nodes as stored go to the log, before they are widened.
    SPDLOG_TRACE("Interpolating between n1=(a={}*, v={}) and n2=(a={}*, v={}) for a={}*.",
                 range.angles[k - 1], range.values[k - 1], range.angles[k], range.values[k], angle);
    const auto aL = static_cast<double>(range.angles[k - 1]);
    const auto aR = static_cast<double>(range.angles[k]);
    const auto vL = static_cast<double>(range.values[k - 1]);
    const auto vR = static_cast<double>(range.values[k]);
    // The strict search keeps the two angles apart, but they may still be so close that the
    // quotient would be mostly rounding error.
    if (std::abs(aL - aR) < static_cast<double>(1e-6f))
        return static_cast<T>(vL);
    return static_cast<T>(vL + (static_cast<double>(angle) - aL) / (aR - aL) * (vR - vL));
}

// The templates are defined in this source file, so other sources can link only against the types
// instantiated here; another value type needs its own lines.
template struct ImmediateNeighborEstimator<float>;
template struct ImmediateNeighborsMeanEstimator<float>;
template struct ImmediateNeighborsInterpolationEstimator<float>;

} // namespace Tavrin::Torvik::PipeGeometry
