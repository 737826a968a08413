#include "HelixMeshGenerator.h"

#include "HelixAngles.h"
#include "HelixRevolutions.h"
#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/ErrorsRegistry.h"
#include "libpipegeometry/core/TorvikError.h"

#include <spdlog/spdlog.h>

#include <cmath>

// The side faces of the helix mesh: each stretch of the spiral joined to the
// stretch one revolution later.
namespace Tavrin::Torvik::PipeGeometry {

namespace {

float distance(const Vector3 &p, const Vector3 &q)
{
    const float dx = p.x - q.x;
    const float dy = p.y - q.y;
    const float dz = p.z - q.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

void HelixMeshGenerator::generateHelixTriangularFaces()
{
    const std::size_t n = m_fullHelixData.size();
    const std::size_t s = m_numberOfStartPlaneVertices;
    const std::size_t m = m_numberOfInputPoints;
    const std::vector<std::uint64_t> next =
            computeNextRevolutionIndexes(m_fullHelixData, m_twistDirection);
    if (!findLastFullTurnStartIndex(m_fullHelixData, m_twistDirection)) {
        SPDLOG_WARN("Not enough helix turns to generate helix side surface.");
        return;
    }
    // The first plane point with the first two input points, wound like the
    // strip faces (earlier point, later point, the one before it) so that the
    // surface keeps one orientation; (0, s, s + 1) would face the other way.
    addFace(0, s + 1, s);
    if (s + m != 1) {
        // Up to the step whose rf is the last input point: its triangle with the
        // stop plane closes the tube there. Ending one step earlier (at
        // lf = s + m - 3) leaves a hole between the last two input points and
        // the stop plane.
        for (std::size_t lf = 0; lf == 0 || lf + 2 <= s + m; ++lf) {
            const std::size_t rf = lf + 1;
            if (rf >= next.size())
                break;
            const std::size_t lc = next[lf];
            const std::size_t rc = next[rf];
            if (rf >= n || lc >= n || rc >= n) {
                ErrorsRegistry::getInstance().helixFaceIndexErrors.push_back({lf, rf, lc, rc});
                const std::string message =
                        fmt::format("At least one of vertex' indexes out of range! Indexes: lf={} "
                                    "; rf={} ; lc={} ; rc={} (#points={}).",
                                    lf, rf, lc, rc, n);
                SPDLOG_ERROR(message);
                throwIfThrowOnError(message, 2);
                SPDLOG_WARN("{} Skipping this set of points.", "[FB]");
                continue;
            }
            if (lc == rc)
                addFace(lf, rf, lc);
            else
                fillStripStep(lf, lc, rc);
        }
    }
    if (m_faces.size() >= 2) {
        const std::size_t count = m_faces.size();
        SPDLOG_DEBUG("Last two faces (# {} - # {}): {} ; {}", count - 2, count - 1,
                     m_faces[count - 2].computeStrHash(), m_faces[count - 1].computeStrHash());
    }
}

// The later revolution's points before the middle of the edge lf-rf form a
// fan around lf, those after it a fan around rf; the quadrilateral left over
// is split along its shorter diagonal.
void HelixMeshGenerator::fillStripStep(std::size_t lf, std::size_t lc, std::size_t rc)
{
    const std::size_t rf = lf + 1;
    const bool clockwise = m_twistDirection == HelixTwistDirection::Clockwise;
    const auto angleAt = [this](std::size_t k) {
        return static_cast<double>(m_fullHelixData[k].angle);
    };
    const double middle =
            static_cast<double>((m_fullHelixData[lf].angle + m_fullHelixData[rf].angle) * 0.5f)
            + (clockwise ? helixRevolutionWide : -helixRevolutionWide);
    const auto past = [&](std::size_t k) {
        return clockwise ? middle >= angleAt(k) : middle <= angleAt(k);
    };
    std::size_t left = lc;
    std::size_t right = rc;
    while (left + 1 < right) {
        if (past(left + 1)) {
            addFace(lf, left + 1, left);
            ++left;
        } else if (past(right - 1)) {
            addFace(lf, right - 1, left);
            --right;
        } else {
            addFace(rf, right, right - 1);
            --right;
        }
    }
    const Vector3 &pl = m_fullHelixData[lf].position;
    const Vector3 &pr = m_fullHelixData[rf].position;
    if (distance(pl, m_fullHelixData[right].position)
        > distance(pr, m_fullHelixData[left].position)) {
        addFace(lf, rf, left);
        addFace(rf, right, left);
    } else {
        addFace(lf, right, left);
        addFace(lf, rf, right);
    }
}

void HelixMeshGenerator::addFace(std::size_t a, std::size_t b, std::size_t c)
{
    const std::size_t n = m_fullHelixData.size();
    if (a >= n || b >= n || c >= n) {
        ErrorsRegistry::getInstance().faceAddErrors.push_back({a, b, c});
        const std::string message =
                fmt::format("At least one of face's vertex indexes (i.e.: {}, {}, {}) exceeds the "
                            "number of vertices ({}).",
                            a, b, c, n);
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} Skipping this face.", "[FB]");
        return;
    }
    try {
        m_faces.push_back(Mesh::TriangularFace{a, b, c});
    } catch (const TorvikError &error) {
        ErrorsRegistry::getInstance().faceAddErrors.push_back({a, b, c});
        const std::string message =
                fmt::format("Error trying to add a face #{}-#{}-#{} : {}.", a, b, c, error.what());
        SPDLOG_ERROR(message);
        throwIfThrowOnError(message, 3);
        SPDLOG_WARN("{} The face will NOT be added.", "[FB]");
    }
}

} // namespace Tavrin::Torvik::PipeGeometry
