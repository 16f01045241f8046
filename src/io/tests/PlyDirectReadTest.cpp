// The direct PLY read against the topology path it replaces: the same model
// (nodes, positions in the same order, the same triangles, materials and
// extents) or the same refusal, over a table of files in all three
// encodings, whole and with the parallel paths split small.

#include "io/detail/PlyModelReading.h"

#include "MeshTestSupport.h"
#include "common/objects/Model.h"
#include "common/objects/Node.h"
#include "common/objects/RawMaterial.h"
#include "platform/bytes/ByteCursor.h"
#include "platform/bytes/ParallelSplits.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using Morvik::IO::detail::PlyReadPath;
using Morvik::Objects::Model;
using Morvik::Objects::Node;

namespace {

// A PLY file written value by value in one of the three encodings.
class PlyWriter {
public:
    explicit PlyWriter(std::string format) : m_format(std::move(format)) {}

    bool ascii() const { return m_format == "ascii"; }
    PlyWriter& line(const std::string& text)
    {
        m_header += text + "\n";
        return *this;
    }
    PlyWriter& value(const std::string& type, double v)
    {
        if (ascii()) {
            if (!m_body.empty() && m_body.back() != '\n') m_body += ' ';
            char buffer[40];
            const bool integral = type != "float" && type != "double";
            std::snprintf(buffer, sizeof buffer, integral ? "%.0f" : "%.9g", v);
            m_body += buffer;
            return *this;
        }
        unsigned char bytes[8];
        std::size_t size = 0;
        auto put = [&](auto x) {
            size = sizeof x;
            if (m_format == "binary_big_endian") ::platform::bytes::storeBig(bytes, x);
            else ::platform::bytes::storeLittle(bytes, x);
        };
        if (type == "char") put(std::int8_t(v));
        else if (type == "uchar") put(std::uint8_t(v));
        else if (type == "short") put(std::int16_t(v));
        else if (type == "ushort") put(std::uint16_t(v));
        else if (type == "int") put(std::int32_t(v));
        else if (type == "uint") put(std::uint32_t(v));
        else if (type == "float") put(float(v));
        else put(double(v));
        m_body.append(reinterpret_cast<const char*>(bytes), size);
        return *this;
    }
    PlyWriter& item()
    {
        if (ascii()) m_body += '\n';
        return *this;
    }
    // A face as "count index..." with the given types.
    PlyWriter& face(const std::vector<int>& corners, const std::string& countType = "uchar",
                    const std::string& indexType = "int")
    {
        value(countType, double(corners.size()));
        for (int c : corners) value(indexType, c);
        return item();
    }
    PlyWriter& vertex(double x, double y, double z, const std::string& type = "float")
    {
        return value(type, x).value(type, y).value(type, z).item();
    }
    std::string bytes() const { return "ply\nformat " + m_format + " 1.0\n" + m_header + "end_header\n" + m_body; }

private:
    std::string m_format;
    std::string m_header;
    std::string m_body;
};

void standardHeader(PlyWriter& w, int vertices, int faces, const std::string& countType = "uchar",
                    const std::string& indexType = "int")
{
    w.line("element vertex " + std::to_string(vertices))
        .line("property float x")
        .line("property float y")
        .line("property float z")
        .line("element face " + std::to_string(faces))
        .line("property list " + countType + " " + indexType + " vertex_indices");
}

PlyWriter withFaces(const std::string& format, const std::vector<std::array<float, 3>>& vertices,
                    const std::vector<std::vector<int>>& faces)
{
    PlyWriter w(format);
    standardHeader(w, int(vertices.size()), int(faces.size()));
    for (const auto& v : vertices) w.vertex(v[0], v[1], v[2]);
    for (const auto& f : faces) w.face(f);
    return w;
}

// A grid of n x n vertices with wavy heights, its faces shuffled and a share
// of them flipped, so that the topology path meets non-manifold edges.
PlyWriter shuffledGrid(const std::string& format, int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> height(-1.0f, 1.0f);
    std::vector<std::array<float, 3>> vertices;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) vertices.push_back({float(x) * 0.37f, float(y) * 0.11f, height(random)});
    std::vector<std::vector<int>> faces;
    for (int y = 0; y + 1 < n; ++y)
        for (int x = 0; x + 1 < n; ++x) {
            const int a = y * n + x, b = a + 1, c = a + n, d = c + 1;
            faces.push_back({a, b, d});
            faces.push_back({a, d, c});
        }
    std::shuffle(faces.begin(), faces.end(), random);
    for (std::size_t f = 0; f < faces.size(); f += 7) std::swap(faces[f][1], faces[f][2]);
    return withFaces(format, vertices, faces);
}

struct Case {
    const char* name;
    std::function<std::string(const std::string& format)> bytes;
    PlyReadPath expected; // the path that gives the answer
};

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"two triangles on one edge",
         [](const std::string& f) {
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 1, 2}, {0, 2, 3}}).bytes();
         },
         PlyReadPath::Direct},
        {"closed tetrahedron",
         [](const std::string& f) {
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}})
                 .bytes();
         },
         PlyReadPath::Direct},
        {"three triangles on one edge",
         [](const std::string& f) {
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 2}, {1, 0, 3}, {0, 1, 4}})
                 .bytes();
         },
         PlyReadPath::Direct},
        {"two closed fans on one vertex",
         [](const std::string& f) {
             return withFaces(f,
                              {{0, 0, 0}, {1, 0, 1}, {0, 1, 1}, {-1, -1, 1}, {1, 0, -1}, {0, 1, -1}, {-1, -1, -1}},
                              {{0, 1, 2}, {0, 2, 3}, {0, 3, 1}, {1, 3, 2}, {0, 5, 4}, {0, 6, 5}, {0, 4, 6}, {4, 5, 6}})
                 .bytes();
         },
         PlyReadPath::Direct},
        {"repeated corners and shared positions",
         [](const std::string& f) {
             // Vertex 3 repeats vertex 0's position with -0; vertex 4 is never used.
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-0.0f, 0, -0.0f}, {5, 5, 5}, {0, 1, 0}},
                              {{0, 0, 1}, {2, 1, 3}, {3, 2, 5}, {0, 1, 2}, {1, 2, 2}})
                 .bytes();
         },
         PlyReadPath::Direct},
        {"lists of fewer than three indices",
         [](const std::string& f) {
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{}, {0}, {1, 2}, {2, 0, 1}}).bytes();
         },
         PlyReadPath::Direct},
        {"extra vertex properties and header lines",
         [](const std::string& f) {
             PlyWriter w(f);
             w.line("comment made by hand")
                 .line("a line of free text")
                 .line("element vertex 4")
                 .line("property double x")
                 .line("property uchar red")
                 .line("property double y")
                 .line("property float nx")
                 .line("property float z")
                 .line("element face 3")
                 .line("property list int uint vertex_index");
             const double xyz[4][3] = {{0.1, 0.2, 3}, {1.0000001, 0.3, -2}, {2.5e-3, 7.25, 0}, {-4, 1e-7, 1}};
             for (const auto& v : xyz)
                 w.value("double", v[0]).value("uchar", 200).value("double", v[1]).value("float", 0.5).value("float", v[2]).item();
             w.face({0, 1, 2}, "int", "uint").face({2, 1, 3}, "int", "uint").face({3, 0, 2}, "int", "uint");
             return w.bytes();
         },
         PlyReadPath::Direct},
        {"narrow index types",
         [](const std::string& f) {
             PlyWriter w(f);
             standardHeader(w, 4, 2, "uint8", "ushort");
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(1, 1, 0).vertex(0, 1, 0);
             w.face({0, 1, 2}, "uchar", "ushort").face({0, 2, 3}, "uchar", "ushort");
             return w.bytes();
         },
         PlyReadPath::Direct},
        {"an element besides vertices and faces",
         [](const std::string& f) {
             PlyWriter w(f);
             standardHeader(w, 3, 1);
             w.line("element edge 1").line("property int vertex1").line("property int vertex2");
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).face({0, 1, 2});
             w.value("int", 0).value("int", 1).item();
             return w.bytes();
         },
         PlyReadPath::Topology},
        {"integer coordinates",
         [](const std::string& f) {
             PlyWriter w(f);
             w.line("element vertex 3").line("property short x").line("property int y").line("property float z");
             w.line("element face 1").line("property list uchar int vertex_indices");
             w.value("short", 1).value("int", 2).value("float", 3).item();
             w.value("short", 4).value("int", 5).value("float", 6).item();
             w.value("short", 7).value("int", 8).value("float", 9).item();
             w.face({0, 1, 2});
             return w.bytes();
         },
         PlyReadPath::Topology},
        {"texture coordinates beside the index list",
         [](const std::string& f) {
             PlyWriter w(f);
             standardHeader(w, 3, 1);
             w.line("property list uchar float texcoord");
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0);
             w.value("uchar", 3).value("int", 0).value("int", 1).value("int", 2);
             w.value("uchar", 2).value("float", 0.5).value("float", 0.25).item();
             return w.bytes();
         },
         PlyReadPath::Topology},
        {"shuffled grid with flipped faces",
         [](const std::string& f) { return shuffledGrid(f, 24, 7).bytes(); },
         PlyReadPath::Direct},
        {"polygons",
         [](const std::string& f) {
             return withFaces(f, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {0, 1, 0}},
                              {{0, 1, 4, 5}, {1, 2, 3, 4}, {0, 5, 4, 3, 2}})
                 .bytes();
         },
         PlyReadPath::Topology},
        {"face property before the index list",
         [](const std::string& f) {
             PlyWriter w(f);
             w.line("element vertex 3").line("property float x").line("property float y").line("property float z");
             w.line("element face 1").line("property uchar flags").line("property list uchar int vertex_indices");
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0);
             w.value("uchar", 7).face({0, 1, 2});
             return w.bytes();
         },
         PlyReadPath::Topology},
        {"faces before vertices",
         [](const std::string& f) {
             PlyWriter w(f);
             w.line("element face 1").line("property list uchar int vertex_indices");
             w.line("element vertex 3").line("property float x").line("property float y").line("property float z");
             w.face({0, 1, 2});
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0);
             return w.bytes();
         },
         PlyReadPath::Topology},
    };
    return table;
}

const char* const kFormats[] = {"ascii", "binary_little_endian", "binary_big_endian"};

// Everything of two read results that a caller can see.
void expectSameModel(const std::shared_ptr<Model>& direct, const std::shared_ptr<Model>& reference)
{
    ASSERT_EQ(bool(direct), bool(reference));
    if (!direct) return;
    ASSERT_EQ(direct->nodes.size(), reference->nodes.size());
    EXPECT_EQ(direct->numberOfNodes, reference->numberOfNodes);
    ASSERT_EQ(direct->materials.size(), reference->materials.size());
    for (std::size_t m = 0; m < direct->materials.size(); ++m)
        EXPECT_EQ(std::wstring(direct->materials[m].materialName()), std::wstring(reference->materials[m].materialName()));
    EXPECT_EQ(direct->modelExtents.getMin(), reference->modelExtents.getMin());
    EXPECT_EQ(direct->modelExtents.getMax(), reference->modelExtents.getMax());
    EXPECT_EQ(direct->octreeWorldExtents.getMax(), reference->octreeWorldExtents.getMax());
    for (std::size_t n = 0; n < direct->nodes.size(); ++n) {
        const auto& a = static_cast<const Node&>(*direct->nodes[n]);
        const auto& b = static_cast<const Node&>(*reference->nodes[n]);
        EXPECT_EQ(std::wstring(a.name.c_str()), std::wstring(b.name.c_str()));
        EXPECT_EQ(a.lodLevel, b.lodLevel);
        EXPECT_TRUE(MeshTest::validate(a.mesh));
        EXPECT_EQ(a.mesh.normalsSize(), b.mesh.normalsSize());
        ASSERT_EQ(a.mesh.positionsSize(), b.mesh.positionsSize());
        ASSERT_EQ(a.mesh.indicesSize(), b.mesh.indicesSize());
        EXPECT_EQ(0, std::memcmp(a.mesh.positionsData(), b.mesh.positionsData(), a.mesh.positionsSize() * 12));
        for (std::size_t i = 0; i < a.mesh.indicesSize(); ++i)
            ASSERT_EQ(a.mesh.indexAt(i), b.mesh.indexAt(i)) << "corner " << i;
    }
}

class PlyDirectRead : public ::testing::TestWithParam<bool> {
protected:
    // With the parallel paths split small, or not.
    ::platform::bytes::ScopedParallelSplits m_splits{GetParam() ? ::platform::bytes::smallestParallelSplits()
                                                                : ::platform::bytes::ParallelSplitSizes{}};
    MeshTest::ScratchFolder m_folder;
};

TEST_P(PlyDirectRead, GivesTheTopologyPathsModel)
{
    for (const Case& c : cases())
        for (const char* format : kFormats) {
            SCOPED_TRACE(std::string(c.name) + ", " + format);
            const std::wstring path = m_folder.write("case.ply", c.bytes(format));
            std::wstring directError, referenceError;
            PlyReadPath taken;
            const auto direct = Morvik::IO::detail::readPlyModel(path, directError, &taken);
            const auto reference = Morvik::IO::detail::readPlyThroughTopology(path, referenceError);
            EXPECT_EQ(taken, c.expected);
            expectSameModel(direct, reference);
            EXPECT_EQ(directError, referenceError);
        }
}

TEST_P(PlyDirectRead, RefusesWhatTheTopologyPathRefuses)
{
    const std::string sound = withFaces("binary_little_endian", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).bytes();
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string outside = withFaces("binary_little_endian", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 3}}).bytes();
    std::string negative = withFaces("ascii", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, -1, 2}}).bytes();
    std::string longList = sound;
    longList[longList.size() - 13] = char(200);
    const Damage damages[] = {
        {"body cut short", sound.substr(0, sound.size() - 1)},
        {"index past the vertices", outside},
        {"negative index", negative},
        {"list longer than the file", longList},
        {"no end of header", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n"},
        {"points only", withFaces("binary_little_endian", {{0, 0, 0}}, {}).bytes()},
        {"list count type the topology reader refuses", [] {
             PlyWriter w("binary_little_endian");
             standardHeader(w, 3, 1, "ushort", "int");
             w.vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).face({0, 1, 2}, "ushort", "int");
             return w.bytes();
         }()},
    };
    std::string garbled = withFaces("ascii", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}).bytes();
    garbled.replace(garbled.find("0 1 0\n"), 6, "0 1x 0\n");
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        const std::wstring path = m_folder.write("damaged.ply", d.bytes);
        std::wstring directError, referenceError;
        EXPECT_FALSE(Morvik::IO::detail::readPlyModel(path, directError));
        EXPECT_FALSE(Morvik::IO::detail::readPlyThroughTopology(path, referenceError));
        EXPECT_EQ(directError, referenceError);
        EXPECT_FALSE(directError.empty());
    }
    const std::wstring path = m_folder.write("garbled.ply", garbled);
    std::wstring directError, referenceError;
    EXPECT_FALSE(Morvik::IO::detail::readPlyModel(path, directError));
    EXPECT_FALSE(Morvik::IO::detail::readPlyThroughTopology(path, referenceError));
    EXPECT_EQ(directError, referenceError);
}

INSTANTIATE_TEST_SUITE_P(Splits, PlyDirectRead, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "SplitSmall" : "Whole"; });

} // namespace
