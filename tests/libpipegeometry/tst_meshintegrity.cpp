/*
 * Hand-built meshes of a few vertices are run through the connectivity tables and the integrity
 * checker, and the results are compared with values worked out by hand. The usual path is objectOf
 * to an Object3D, then a MeshIntegrityChecker, then either a single getter or checkIntegrity,
 * which returns a set of problem kinds and writes its findings to the log. Code uses zero-based
 * vertex and face indices, while textual face keys count vertices from one in ascending order. The
 * global settings are read at call time, so changing them alters what an existing checker reports.
 */
#include "TestSupport.h"

#include "libpipegeometry/GeometryProcessing/Mesh/MeshIntegrityChecker.h"
#include "libpipegeometry/core/Settings.h"

#include <cmath>
#include <stdexcept>

using namespace Tavrin::Torvik;
using namespace Tavrin::Torvik::PipeGeometry::Mesh;
using TestSupport::errorCodeOf;
using TestSupport::LogCapture;

namespace {

// The source defaults to HelixScan because checkIntegrity looks for faces with edges overlapping
// vertices in helix meshes and not in TimeOfFlight ones. The empty middle argument leaves the
// object without lines.
Object3D objectOf(std::vector<Vector3> vertices, std::vector<TriangularFace> faces,
                  ObjectSource source = ObjectSource::HelixScan)
{
    return Object3D(std::move(vertices), {}, std::move(faces), source);
}

// The search resumes one character after the last hit, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string &text, const std::string &part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

} // namespace

// The adjacency tables, with a face listed twice and a vertex in no face.
TEST(MeshIntegrityTest, ConnectivityTables)
{
    // Face 2 is face 0 with its vertices rotated, face 1 lists its vertices in descending order,
    // and vertex 4 belongs to no face.
    const Object3D object =
            objectOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {5, 5, 5}},
                     {TriangularFace{0, 1, 2}, TriangularFace{3, 2, 0}, TriangularFace{2, 0, 1}});
    const MeshConnectivity connectivity(object);
    const auto facesOf = [&](VertexIndex v) {
        return std::vector<std::uint64_t>(connectivity.vertexFacesBegin(v),
                                          connectivity.vertexFacesEnd(v));
    };
    // The repeated face keeps its own entry here, so vertex 0 lists faces 0, 1 and 2 although
    // faces 0 and 2 cover the same triangle.
    EXPECT_EQ(facesOf(0), (std::vector<std::uint64_t>{0, 1, 2}));
    EXPECT_EQ(facesOf(1), (std::vector<std::uint64_t>{0, 2}));
    EXPECT_EQ(facesOf(3), (std::vector<std::uint64_t>{1}));
    EXPECT_TRUE(facesOf(4).empty());
    // Index 9 lies beyond the five vertices and still gives an empty range, where
    // getCommonNeighbors below throws.
    EXPECT_TRUE(facesOf(9).empty());
    // Edges are unique, start with the smaller vertex and are sorted. Edge 0-2 belongs to all
    // three faces and appears once; face 1, given as 3-2-0, still yields 0-3 and 2-3.
    const std::vector<Edge> edges{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {2, 3}};
    EXPECT_EQ(connectivity.edges, edges);

    // The list is filled beforehand to show that the result replaces old content instead of being
    // appended. Vertex 0 touches 1, 2 and 3, vertex 2 touches 0, 1 and 3, so they share 1 and 3.
    std::vector<VertexIndex> common{7, 8};
    connectivity.getCommonNeighbors({0, 2}, common);
    EXPECT_EQ(common, (std::vector<VertexIndex>{1, 3}));
    // A vertex without an entry: out_of_range as from a map look-up, the list as it was.
    for (const Edge edge : {Edge{0, 4}, Edge{4, 0}, Edge{1, 9}}) {
        try {
            connectivity.getCommonNeighbors(edge, common);
            // Reached when nothing was thrown. The failure is not fatal, so the remaining edges
            // are still tried.
            ADD_FAILURE() << edge.first.value() << "-" << edge.second.value();
        } catch (const std::out_of_range &error) {
            // This is the text that libstdc++ gives for a failed std::map::at.
            EXPECT_STREQ(error.what(), "map::at");
        }
        EXPECT_EQ(common, (std::vector<VertexIndex>{1, 3}));
    }
}

TEST(MeshIntegrityTest, TooFewVertices)
{
    const Object3D object = objectOf({{0, 0, 0}, {1, 0, 0}}, {});
    LogCapture log;
    const MeshIntegrityChecker checker(object);
    EXPECT_EQ(checker.checkIntegrity(), std::set{MeshIntegrityProblems::NotEnoughVertices});
    EXPECT_TRUE(log.contains("[warning] Not enough vertices to create a single face: 2"));
    // With fewer than three vertices the run ends before any check can log its completion.
    EXPECT_FALSE(log.contains("Checked"));
}

TEST(MeshIntegrityTest, IntegralMeshesAndProgress)
{
    // An open border is not a problem in itself: the single triangle has three edges with one face
    // each, and the square has four.
    const Object3D single = objectOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {TriangularFace{0, 1, 2}});
    const Object3D square = objectOf({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                                     {TriangularFace{0, 1, 2}, TriangularFace{0, 2, 3}});
    for (const Object3D *object : {&single, &square}) {
        LogCapture log;
        EXPECT_TRUE(MeshIntegrityChecker(*object).checkIntegrity().empty());
        EXPECT_TRUE(log.contains("[info] The mesh is integral."));
        EXPECT_TRUE(log.contains("[debug] Checked overlapping faces."));
    }
    // Five edges, two walks over them: 20, 40, 60 and 80 once per walk, never 0 or 100.
    LogCapture log;
    MeshIntegrityChecker(square).checkIntegrity();
    for (const char *line : {"Completed 20%", "Completed 40%", "Completed 60%", "Completed 80%"})
        EXPECT_EQ(occurrences(log.text(), line), 2u) << line;
    EXPECT_FALSE(log.contains("Completed 100%"));
    EXPECT_FALSE(log.contains("Completed 0%"));
}

TEST(MeshIntegrityTest, OpenFanMissesOneFaceReportedOnce)
{
    // A pyramid over vertices 1, 2 and 3 without its base. The open face borders the three edges
    // 1-2, 2-3 and 1-3, so a search by edges can meet it three times, yet it must be listed once.
    const Object3D fan =
            objectOf({{0, 0, 1}, {1, 0, 0}, {-0.5f, 0.866f, 0}, {-0.5f, -0.866f, 0}},
                     {TriangularFace{0, 1, 2}, TriangularFace{0, 2, 3}, TriangularFace{0, 3, 1}});
    const MeshIntegrityChecker checker(fan);
    const std::vector<MissingFace> missing = checker.getMissingFaces();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], (MissingFace{1, 2, 3}));
    EXPECT_TRUE(checker.getOverlappingFaces().empty());

    LogCapture log;
    EXPECT_EQ(checker.checkIntegrity(), std::set{MeshIntegrityProblems::MissingFaces});
    EXPECT_TRUE(log.contains("[warning] Number of missing faces: 1"));
    // This message gives zero-based vertices, 1-2-3 for the missing base, unlike the face keys in
    // the other descriptions, which would call the same face 2-3-4.
    EXPECT_TRUE(log.contains("[warning] Missing faces (C++ indexing of vertices): 1 ([1, 0, 0])-2 "
                             "([-0.5, 0.866, 0])-3 ([-0.5, -0.866, 0])\n"));
    EXPECT_FALSE(log.contains("The mesh is integral."));
}

TEST(MeshIntegrityTest, FoldedFacesBelowTheDihedralLimit)
{
    // Three degrees in radians, about 0.05236. Both faces share edge 0-1, and vertex 3 is vertex 2
    // turned by this angle about that edge.
    const float tilt = 3.f * 3.1415927f / 180.f;
    const Object3D folded =
            objectOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, std::cos(tilt), std::sin(tilt)}},
                     {TriangularFace{0, 1, 2}, TriangularFace{0, 1, 3}});
    const MeshIntegrityChecker checker(folded);
    // The cosine compares the directions from the shared edge to the two opposite vertices: near 1
    // when the faces lie on each other, -1 when they are spread flat.
    EXPECT_NEAR(checker.computeDihedralCosine({0, 1}, 2, 3), std::cos(tilt), 1e-6);
    const std::vector<OverlappingFacesEntry> entries = checker.getOverlappingFaces();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, 0u);
    EXPECT_EQ(entries[0].second, 1u);
    // The entry holds the angle in radians, while the description below prints it in degrees as
    // "3*".
    EXPECT_NEAR(entries[0].angle, tilt, 1e-3);
    // The leading 0-1 are zero-based face indices; 1-2-3 and 1-2-4 are one-based vertex keys,
    // followed by the coordinates.
    EXPECT_EQ(checker.describeOverlappingFaces(entries),
              "0-1 = 3* (1-2-3 = [0, 0, 0] ; [1, 0, 0] ; [0, 1, 0]|1-2-4 = [0, 0, 0] ; [1, 0, 0] "
              "; [0, 0.99863, 0.052336])");
    {
        LogCapture log;
        EXPECT_EQ(checker.checkIntegrity(), std::set{MeshIntegrityProblems::OverlappingFaces});
        EXPECT_TRUE(log.contains("[warning] Number of overlapping faces: 1"));
    }

    // The same checker is used again with a lower limit. The 3 degree fold now lies above the
    // limit of 2 and is no longer reported.
    settings.MinFacesDihedralAngleInDegrees = 2.f;
    EXPECT_TRUE(checker.getOverlappingFaces().empty());

    // Opened to a flat pair they are no fold at all.
    const Object3D flat = objectOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}},
                                   {TriangularFace{0, 1, 2}, TriangularFace{0, 1, 3}});
    EXPECT_NEAR(MeshIntegrityChecker(flat).computeDihedralCosine({0, 1}, 2, 3), -1.f, 1e-6);
}

TEST(MeshIntegrityTest, FacesSpanningScanNeighboursOnlyInHelixMeshes)
{
    std::vector<Vector3> vertices;
    for (int i = 0; i < 10; ++i)
        vertices.push_back({float(i), float(i % 3), float(i % 2)});
    // Face 0 joins vertices with adjacent indices and passes. The index gaps in faces 1 and 2
    // reach 9 and 5, and both are reported. In the log, face 2 gets the sorted one-based key 3-5-8
    // while its coordinates follow the stored order 7, 2, 4.
    const std::vector<TriangularFace> faces{TriangularFace{0, 1, 2}, TriangularFace{0, 5, 9},
                                            TriangularFace{7, 2, 4}};
    const Object3D helix = objectOf(vertices, faces, ObjectSource::HelixScan);
    const MeshIntegrityChecker checker(helix);
    EXPECT_EQ(checker.getFacesWithEdgesOverlappingVertices(), (std::set<std::uint64_t>{1, 2}));
    {
        LogCapture log;
        EXPECT_EQ(checker.checkIntegrity(),
                  std::set{MeshIntegrityProblems::FacesWithEdgesOverlappingVertices});
        EXPECT_TRUE(log.contains("[warning] Number of missing faces with edges overlapping "
                                 "vertices: 2"));
        // Vertices in stored order after the face's key.
        EXPECT_TRUE(log.contains("[warning] Faces with edges overlapping vertices (Index and "
                                 "StrHash): 1(1-6-10 = [0, 0, 0] ; [5, 2, 1] ; [9, 0, 1]) / "
                                 "2(3-5-8 = [7, 1, 1] ; [2, 2, 0] ; [4, 1, 0])\n"))
                << log.text();
        EXPECT_TRUE(log.contains("Checked faces with edges overlapping vertices."));
    }
    // The same vertices and faces count as integral once the source is TimeOfFlight, and this
    // check leaves no trace in the log.
    const Object3D tof = objectOf(vertices, faces, ObjectSource::TimeOfFlight);
    LogCapture log;
    EXPECT_TRUE(MeshIntegrityChecker(tof).checkIntegrity().empty());
    EXPECT_FALSE(log.contains("overlapping vertices"));
}

TEST(MeshIntegrityTest, FaceLookUpAndEmptyDescriptions)
{
    // Faces 0 and 2 have the same three vertices, so they share the key 1-2-3; a look-up must
    // return the first one, index 0.
    const Object3D twice =
            objectOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                     {TriangularFace{0, 1, 2}, TriangularFace{1, 2, 3}, TriangularFace{2, 0, 1}});
    const MeshIntegrityChecker checker(twice);
    EXPECT_EQ(checker.getFaceIndex("1-2-3"), 0u);
    // The order of the vertices does not matter: 3, 2, 1 becomes the key 2-3-4, which is face 1.
    EXPECT_EQ(checker.getFaceIndex(TriangularFace{3, 2, 1}), 1u);
    EXPECT_EQ(checker.getFaceIndex(1, 0, 2), 0u);
    EXPECT_TRUE(checker.hasFace("2-3-4"));
    EXPECT_FALSE(checker.hasFace("1-3-4"));
    EXPECT_EQ(errorCodeOf([&] { checker.getFaceIndex("1-3-4"); }), 3);
    // A key must match in its exact text. Leading zeros, unsorted vertices, a trailing hyphen or a
    // leading space make it unknown, even where its numbers would name a face that exists.
    for (const char *notAKey : {"01-2-3", "1-02-3", "2-1-3", "1-2-3-", " 1-2-3", "1-2-03"}) {
        EXPECT_FALSE(checker.hasFace(notAKey)) << notAKey;
        EXPECT_EQ(errorCodeOf([&] { checker.getFaceIndex(notAKey); }), 3) << notAKey;
    }
    EXPECT_EQ(checker.describeFace(1), "2-3-4 = [1, 0, 0] ; [0, 1, 0] ; [1, 1, 0]");

    EXPECT_EQ(checker.describeMissingFaces({}), "(none)");
    EXPECT_EQ(checker.describeFacesWithEdgesOverlappingVertices({}), "(none)");
    EXPECT_EQ(checker.describeOverlappingFaces({}), "(none)");
    // With this switch on, an empty list is an error with code 3 instead of the text "(none)".
    settings.ThrowOnError = true;
    EXPECT_EQ(errorCodeOf([&] { checker.describeMissingFaces({}); }), 3);
    EXPECT_EQ(errorCodeOf([&] { checker.describeOverlappingFaces({}); }), 3);
}
