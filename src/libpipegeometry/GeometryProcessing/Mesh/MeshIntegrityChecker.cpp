/*
 * Looks for defects in a triangle mesh: triangles of edges without a face, faces whose corner
 * numbers are all apart, and neighbouring faces folded onto each other. The constructor prepares
 * the connectivity and two lists of face keys, one in face order and one sorted, and the checks
 * only read them. A key is the ascending triple of zero-based vertex indexes, while its text form
 * counts from one. checkIntegrity runs the checks in turn, logs the findings through the describe
 * methods and returns the kinds of problem found.
 */
#include "MeshIntegrityChecker.h"

#include "libpipegeometry/core/ErrorSite.h"
#include "libpipegeometry/core/Settings.h"
#include "libpipegeometry/core/TorvikError.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

namespace Tavrin::Torvik::PipeGeometry::Mesh {

namespace {

// Logs "Completed N%" at most once per whole percent of a walk over the edges.
class EdgeProgress
{
public:
    explicit EdgeProgress(std::size_t total) : m_total(total) { }

    // Returns 0 for "nothing new to report", which lets callers use the result directly as a
    // condition. With 4 edges the calls give 0, 25, 50, 75.
    int next()
    {
        const int percent = static_cast<int>(static_cast<float>(m_processed++)
                                             / static_cast<float>(m_total) * 100.f);
        if (percent > m_lastPercent) {
            m_lastPercent = percent;
            return percent;
        }
        return 0;
    }

private:
    std::size_t m_total;
    std::size_t m_processed = 0;
    int m_lastPercent = 0;
};

Vector3 minus(const Vector3 &a, const Vector3 &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 cross(const Vector3 &a, const Vector3 &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vector3 &a, const Vector3 &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

template<typename Range, typename Describe>
std::string joined(const Range &range, const char *separator, Describe describe)
{
    std::string text;
    for (const auto &item : range) {
        if (!text.empty())
            text += separator;
        text += describe(item);
    }
    return text;
}

// The key of the triangle; TriangularFace's error when two corners are one vertex.
FaceKey makeFaceKey(VertexIndex a, VertexIndex b, VertexIndex c)
{
    if (a == b || a == c || b == c)
        TriangularFace{a, b, c};
    // Sorting makes the key independent of winding and first corner: 7, 2, 5 and 5, 7, 2 both
    // become {2, 5, 7}.
    FaceKey key{a.value(), b.value(), c.value()};
    std::sort(key.begin(), key.end());
    return key;
}

FaceKey makeFaceKey(const TriangularFace &face)
{
    const std::vector<VertexIndex> &v = face.getVertices();
    return makeFaceKey(v[0], v[1], v[2]);
}

// "a-b-c" of OBJ numbers back to a key; nothing for any other text.
std::optional<FaceKey> parseStrHash(const std::string &text)
{
    FaceKey key{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < 3; ++k) {
        std::size_t used = 0;
        // A key is compared as text, so "01" is not the number 1.
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))
            || text[at] == '0')
            return std::nullopt;
        // stoull stops at the first non-digit and reports the length it used, which moves the
        // position to the separator. A number too large for it throws and counts as unreadable
        // text.
        try {
            key[k] = std::stoull(text.substr(at), &used);
        } catch (const std::exception &) {
            return std::nullopt;
        }
        if (key[k] == 0)
            return std::nullopt;
        key[k] -= 1;
        at += used;
        if (k < 2) {
            if (at >= text.size() || text[at] != '-')
                return std::nullopt;
            ++at;
        }
    }
    // Text left over or numbers out of order can't come from strHashOf, so they match no face:
    // "3-6-8" becomes {2, 5, 7}, but "8-3-6" is rejected.
    if (at != text.size() || !std::is_sorted(key.begin(), key.end()))
        return std::nullopt;
    return key;
}

// The inverse of parseStrHash; the two must keep the same offset of one and the same separator, or
// getOverlappingFaces would no longer find the faces it looks up.
std::string strHashOf(const FaceKey &key)
{
    return fmt::format("{}-{}-{}", key[0] + 1, key[1] + 1, key[2] + 1);
}

// The text is returned only if throwIfThrowOnError comes back. checkIntegrity avoids this path by
// describing non-empty lists only.
std::string noneOr(const char *message)
{
    throwIfThrowOnError(message, 3);
    return "(none)";
}

} // namespace

MeshIntegrityChecker::MeshIntegrityChecker(const Object3D &object)
    : m_object(object), m_connectivity(object)
{
    buildFaceHashIndex();
}

MeshIntegrityChecker::~MeshIntegrityChecker() = default;

// m_faceHashes keeps the order of the faces, so a position in it is a face number; getFaceIndex
// and describeFace depend on that. Binary search needs sorted keys, hence the separate sorted
// copy. Both have to be filled before any check runs.
void MeshIntegrityChecker::buildFaceHashIndex()
{
    m_faceHashes.reserve(m_object.faces.size());
    for (const TriangularFace &face : m_object.faces)
        m_faceHashes.push_back(makeFaceKey(face));
    m_sortedFaceKeys = m_faceHashes;
    std::sort(m_sortedFaceKeys.begin(), m_sortedFaceKeys.end());
}

bool MeshIntegrityChecker::hasFaceKey(const FaceKey &key) const
{
    return std::binary_search(m_sortedFaceKeys.begin(), m_sortedFaceKeys.end(), key);
}

std::set<MeshIntegrityProblems> MeshIntegrityChecker::checkIntegrity() const
{
    SPDLOG_INFO("Checking mesh integrity...");
    std::set<MeshIntegrityProblems> problems;
    // Nothing else is checked in this case, so the result holds this one problem.
    if (m_object.vertices.size() < 3) {
        SPDLOG_WARN("Not enough vertices to create a single face: {}", m_object.vertices.size());
        return {MeshIntegrityProblems::NotEnoughVertices};
    }

    const std::vector<MissingFace> missing = getMissingFaces();
    if (!missing.empty()) {
        SPDLOG_WARN("Number of missing faces: {}", missing.size());
        SPDLOG_WARN("Missing faces (C++ indexing of vertices): {}", describeMissingFaces(missing));
        problems.insert(MeshIntegrityProblems::MissingFaces);
    }
    SPDLOG_DEBUG("Checked missing faces.");

    // This check compares vertex numbers, not positions, so it is limited to objects whose
    // numbering comes from a helix scan.
    if (m_object.source == ObjectSource::HelixScan) {
        const std::set<std::uint64_t> overlapping = getFacesWithEdgesOverlappingVertices();
        if (!overlapping.empty()) {
            SPDLOG_WARN("Number of missing faces with edges overlapping vertices: {}",
                        overlapping.size());
            SPDLOG_WARN("Faces with edges overlapping vertices (Index and StrHash): {}",
                        describeFacesWithEdgesOverlappingVertices(overlapping));
            problems.insert(MeshIntegrityProblems::FacesWithEdgesOverlappingVertices);
        }
        SPDLOG_DEBUG("Checked faces with edges overlapping vertices.");
    }

    const std::vector<OverlappingFacesEntry> folded = getOverlappingFaces();
    if (!folded.empty()) {
        SPDLOG_WARN("Number of overlapping faces: {}", folded.size());
        SPDLOG_WARN("Overlapping faces (Indexes and StrHashes): {}",
                    describeOverlappingFaces(folded));
        problems.insert(MeshIntegrityProblems::OverlappingFaces);
    }
    SPDLOG_DEBUG("Checked overlapping faces.");

    if (problems.empty())
        SPDLOG_INFO("The mesh is integral.");
    return problems;
}

// Two ends of an edge and a common neighbour are joined by three edges, so they should form a
// face; if no face has that key, the triangle is reported. With faces 0-1-2, 0-1-3 and 0-2-3, edge
// 1-2 has the common neighbours 0 and 3, and 1-2-3 is missing. A gap with more than three sides
// and no diagonal edge isn't detected this way.
std::vector<MissingFace> MeshIntegrityChecker::getMissingFaces() const
{
    SPDLOG_TRACE("Checking missing faces...");
    std::vector<MissingFace> result;
    std::unordered_set<FaceKey, FaceKeyHash> reported;
    std::vector<VertexIndex> common;
    common.reserve(20);
    EdgeProgress progress(m_connectivity.edges.size());
    for (const Edge &edge : m_connectivity.edges) {
        if (const int percent = progress.next())
            SPDLOG_TRACE("Completed {}%", percent);
        // The edges come from the same tables, so both ends have neighbours and the call doesn't
        // throw for them. It also clears the buffer, which is reused from edge to edge.
        m_connectivity.getCommonNeighbors(edge, common);
        for (const VertexIndex &c : common) {
            FaceKey hash;
            try {
                hash = makeFaceKey(edge.first, edge.second, c);
            } catch (const TorvikError &error) {
                const std::string message = fmt::format(
                        "Error trying to check for a missing face #{}-#{}-#{} : {}.",
                        edge.first.value(), edge.second.value(), c.value(), error.what());
                SPDLOG_ERROR(message);
                throwIfThrowOnError(message, 3);
                SPDLOG_WARN("{} Check skipped.", "[FB]");
                continue;
            }
            // The same gap turns up again from its other two edges; the set of reported keys lets
            // it through once.
            if (hasFaceKey(hash) || !reported.insert(hash).second)
                continue;
            result.push_back({edge.first, edge.second, c});
        }
    }
    return result;
}

std::set<std::uint64_t> MeshIntegrityChecker::getFacesWithEdgesOverlappingVertices() const
{
    std::set<std::uint64_t> result;
    // Subtracts the smaller from the larger because the unsigned difference would wrap around
    // otherwise.
    const auto apart = [](std::uint64_t a, std::uint64_t b) {
        return (a > b ? a - b : b - a) != 1;
    };
    for (std::uint64_t i = 0; i < m_object.faces.size(); ++i) {
        const std::vector<VertexIndex> &v = m_object.faces[i].getVertices();
        const std::uint64_t p = toObjIndex(v[0]);
        const std::uint64_t q = toObjIndex(v[1]);
        const std::uint64_t r = toObjIndex(v[2]);
        // One pair of consecutive numbers is enough to pass: 4, 5, 20 is accepted, while 4, 9, 20
        // is listed.
        if (apart(p, q) && apart(p, r) && apart(q, r))
            result.insert(i);
    }
    return result;
}

std::vector<OverlappingFacesEntry> MeshIntegrityChecker::getOverlappingFaces() const
{
    // The cosine falls as the angle grows, so an angle below the minimum shows as a cosine above
    // this limit. A minimum of 10 degrees gives about 0.985; faces 5 degrees apart have 0.996 and
    // are reported.
    const float limit = std::cos(settings.MinFacesDihedralAngleInDegrees * 3.1415927f / 180.f);
    std::vector<OverlappingFacesEntry> result;
    std::vector<VertexIndex> common;
    common.reserve(20);
    const auto lookUp = [](VertexIndex a, VertexIndex b, VertexIndex c) -> std::optional<FaceKey> {
        try {
            return makeFaceKey(a, b, c);
        } catch (const TorvikError &error) {
            const std::string message =
                    fmt::format("Error trying to look-up for a face #{}-#{}-#{} : {}.", a.value(),
                                b.value(), c.value(), error.what());
            SPDLOG_ERROR(message);
            throwIfThrowOnError(message, 3);
            SPDLOG_WARN("{} Returning dummy value.", "[FB]");
            return std::nullopt;
        }
    };
    EdgeProgress progress(m_connectivity.edges.size());
    for (const Edge &edge : m_connectivity.edges) {
        if (const int percent = progress.next())
            SPDLOG_TRACE("Completed {}%", percent);
        m_connectivity.getCommonNeighbors(edge, common);
        for (std::size_t i = 0; i < common.size(); ++i) {
            const std::optional<FaceKey> h1 = lookUp(edge.first, edge.second, common[i]);
            if (!h1 || !hasFaceKey(*h1))
                continue;
            // Starting at i + 1 visits each pair of faces on this edge once and never pairs a face
            // with itself.
            for (std::size_t j = i + 1; j < common.size(); ++j) {
                const std::optional<FaceKey> h2 = lookUp(edge.first, edge.second, common[j]);
                if (!h2 || !hasFaceKey(*h2))
                    continue;
                const float x = computeDihedralCosine(edge, common[i], common[j]);
                // Written as a negation so that NaN is skipped too; a triangle without area gives
                // 0/0 as its cosine.
                if (!(limit < x))
                    continue;
                std::uint64_t f1 = 0;
                std::uint64_t f2 = 0;
                try {
                    f1 = getFaceIndex(strHashOf(*h1));
                    f2 = getFaceIndex(strHashOf(*h2));
                } catch (const TorvikError &error) {
                    SPDLOG_ERROR(error.what());
                    if (settings.ThrowOnError)
                        throw;
                    SPDLOG_WARN("{} Skipping this pair of edges.", "[FB]");
                    continue;
                }
                // Puts the smaller face number first, whichever neighbour led to it. The angle is
                // stored in radians.
                const std::uint64_t lo = std::min(f1, f2);
                const std::uint64_t hi = std::max(f1, f2);
                const bool known = std::any_of(result.begin(), result.end(), [&](const auto &e) {
                    return e.first == lo && e.second == hi;
                });
                if (!known)
                    result.push_back({lo, hi, std::acos(x)});
            }
        }
    }
    return result;
}

// Searches the unsorted list from the front, because only there does the position equal the face
// number; of several faces with the same key the first is returned. The cost grows with the number
// of faces, unlike hasFace. Unreadable text and an unknown face end in the same exception.
std::uint64_t MeshIntegrityChecker::getFaceIndex(const std::string &strHash) const
{
    const std::optional<FaceKey> key = parseStrHash(strHash);
    const auto found =
            key ? std::find(m_faceHashes.begin(), m_faceHashes.end(), *key) : m_faceHashes.end();
    if (found == m_faceHashes.end())
        throw TorvikError(fmt::format("A face <{}> was not found.", strHash), 3);
    return static_cast<std::uint64_t>(found - m_faceHashes.begin());
}

// Finds a face only if computeStrHash writes the ascending, one-based form that parseStrHash
// accepts.
std::uint64_t MeshIntegrityChecker::getFaceIndex(const TriangularFace &face) const
{
    return getFaceIndex(face.computeStrHash());
}

// Two equal corners already fail while the temporary face is built, before any search.
std::uint64_t MeshIntegrityChecker::getFaceIndex(VertexIndex a, VertexIndex b, VertexIndex c) const
{
    return getFaceIndex(TriangularFace{a, b, c});
}

// Unreadable text gives false here, where getFaceIndex throws.
bool MeshIntegrityChecker::hasFace(const std::string &strHash) const
{
    const std::optional<FaceKey> key = parseStrHash(strHash);
    return key && hasFaceKey(*key);
}

// Each cross product is perpendicular to the edge and to one face, and both start from the same
// edge vector, so the winding of the faces has no influence. For an edge along x with c at (0, 1,
// 0), d at (0, -1, 0) gives -1, a flat surface, and d at (0, 0, 1) gives 0, a right angle. A value
// near 1 means that the faces lie on each other.
float MeshIntegrityChecker::computeDihedralCosine(const Edge &edge, VertexIndex c,
                                                  VertexIndex d) const
{
    const Vector3 &a = m_object.vertices[edge.first.value()];
    const Vector3 e = minus(m_object.vertices[edge.second.value()], a);
    const Vector3 u = cross(e, minus(m_object.vertices[c.value()], a));
    const Vector3 w = cross(e, minus(m_object.vertices[d.value()], a));
    return dot(u, w) / (std::sqrt(dot(w, w)) * std::sqrt(dot(u, u)));
}

// The key lists the vertices in ascending order, but the positions follow the face's own corner
// order, so the two needn't correspond one to one. A face number out of range throws through at().
std::string MeshIntegrityChecker::describeFace(std::uint64_t face) const
{
    const TriangularFace &triangle = m_object.faces.at(face);
    return strHashOf(m_faceHashes.at(face)) + " = "
           + joined(triangle.getVertices(), " ; ", [&](const VertexIndex &vertex) {
                 return m_object.vertices[vertex.value()].toString();
             });
}

std::string MeshIntegrityChecker::describeMissingFaces(const std::vector<MissingFace> &faces) const
{
    if (faces.empty())
        return noneOr("No missing faces.");
    // Vertex numbers count from zero here, unlike the one-based keys in describeFace.
    return joined(faces, " / ", [&](const MissingFace &face) {
        return joined(face, "-", [&](const VertexIndex &vertex) {
            return fmt::format("{} ({})", vertex.value(),
                               m_object.vertices[vertex.value()].toString());
        });
    });
}

std::string MeshIntegrityChecker::describeFacesWithEdgesOverlappingVertices(
        const std::set<std::uint64_t> &faces) const
{
    if (faces.empty())
        return noneOr("No faces with overlapping edges.");
    return joined(faces, " / ", [&](std::uint64_t face) {
        return fmt::format("{}({})", face, describeFace(face));
    });
}

std::string MeshIntegrityChecker::describeOverlappingFaces(
        const std::vector<OverlappingFacesEntry> &entries) const
{
    if (entries.empty())
        return noneOr("No overlapping faces.");
    return joined(entries, " / ", [&](const OverlappingFacesEntry &entry) {
        std::ostringstream degrees;
        // Converts the stored radians to whole degrees: 0.0873 is printed as 5.
        degrees << std::round(entry.angle * 180.f / 3.1415927f);
        return fmt::format("{}-{} = {}* ({}|{})", entry.first, entry.second, degrees.str(),
                           describeFace(entry.first), describeFace(entry.second));
    });
}

} // namespace Tavrin::Torvik::PipeGeometry::Mesh
