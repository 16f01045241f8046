// Two write-only text formats: the surface mesh of a tetrahedral mesher
// (".smesh": all objects in one node and one facet list) and a VRML 2.0
// scene with one indexed face set per object. Vertices are numbered in
// increasing ID order and faces refer to those numbers, so meshes with gaps
// in their vertex IDs are written correctly.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <functional>

namespace gsk {
namespace {

// Output numbers of the used vertices, from 0 in increasing ID order.
std::vector<unsigned> NumberVertices(const VFTriangleMesh& mesh)
{
    std::vector<unsigned> number(mesh.GetMaxVertexID(), IMesh::InvalidID);
    unsigned next = 0;
    for (unsigned v : mesh.Vertices())
        number[v] = next++;
    return number;
}

std::array<double, 3> PlacedPoint(const MeshFileWriter& writer, const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f p;
    mesh.GetVertex(v, p);
    std::array<double, 3> q{p.X(), p.Y(), p.Z()};
    for (const auto& frame : writer.m_vTransforms)
        q = frame.TransformPoint(q);
    return q;
}

std::array<float, 3> PlacedNormal(const MeshFileWriter& writer, const VFTriangleMesh& mesh, unsigned v)
{
    Vector3f n;
    mesh.GetNormal(v, n);
    std::array<float, 3> q{n.X(), n.Y(), n.Z()};
    for (const auto& frame : writer.m_vTransforms)
        q = frame.TransformNormal(q);
    return q;
}

bool Finish(MeshFileWriter& writer, MeshFileOutput& file)
{
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

// Items separated by ", ", a line end and eight blanks after every fourth.
void WriteList(std::ostream& out, std::size_t nItems, const std::function<void(std::size_t)>& writeItem,
               const char* pCloser)
{
    out << "\n        ";
    for (std::size_t i = 0; i < nItems; ++i) {
        writeItem(i);
        if (i + 1 < nItems)
            out << ", ";
        if ((i + 1) % 4 == 0)
            out << "\n        ";
    }
    out << "\n" << pCloser << "\n";
}

} // namespace

bool MeshIO::Write_SMESH(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    std::uint64_t nNodes = 0, nFacets = 0;
    for (const auto& object : writer.m_vObjects) {
        nNodes += object.pMesh->GetVertexCount();
        nFacets += object.pMesh->GetTriangleCount();
    }
    out << "#.smesh file produced by plexar\n";
    out << "### Nodes ###\n# node count, 3 dimensions, no attributes, no boundary marker\n";
    out << nNodes << " 3 0 0\n# Node index, coordinates\n";
    std::uint64_t node = 1;
    for (const auto& object : writer.m_vObjects)
        for (unsigned v : object.pMesh->Vertices()) {
            const auto p = PlacedPoint(writer, *object.pMesh, v);
            out << node++ << " " << p[0] << " " << p[1] << " " << p[2] << "\n";
        }
    out << "### Facets ###\n# facet count, no boundary marker\n" << nFacets << " 0\n# vertices count, indices\n";
    std::uint64_t offset = 0;
    for (const auto& object : writer.m_vObjects) {
        const VFTriangleMesh& mesh = *object.pMesh;
        const std::vector<unsigned> number = NumberVertices(mesh);
        for (unsigned t : mesh.Triangles()) {
            const unsigned* v = mesh.GetTriangle(t);
            out << "3 " << offset + number[v[0]] + 1 << " " << offset + number[v[1]] + 1 << " "
                << offset + number[v[2]] + 1 << "\n";
        }
        offset += mesh.GetVertexCount();
    }
    out << "### Holes ###\n0   # no holes\n### Regions ###\n0   # no regions\n";
    return Finish(writer, file);
}

bool MeshIO::Write_VRML(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out << "#VRML V2.0 utf8\n#Produced by plexar\nTransform {\n  translation 0 0 0\n  children [\n";
    for (const auto& object : writer.m_vObjects) {
        const VFTriangleMesh& mesh = *object.pMesh;
        const std::vector<unsigned> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
        const std::vector<unsigned> triangles(mesh.Triangles().begin(), mesh.Triangles().end());
        const std::vector<unsigned> number = NumberVertices(mesh);
        out << "   Shape {\n    geometry IndexedFaceSet {\n      ccw TRUE\n      solid TRUE\n"
               "      colorPerVertex TRUE\n      normalPerVertex TRUE\n";
        out << "      color Color { color [";
        WriteList(out, vertices.size(), [&](std::size_t i) {
            const Color4f c = mesh.GetVertexColor(vertices[i]);
            out << c.r << " " << c.g << " " << c.b;
        }, "      ] }");
        out << "      coord Coordinate { point [";
        WriteList(out, vertices.size(), [&](std::size_t i) {
            const auto p = PlacedPoint(writer, mesh, vertices[i]);
            out << p[0] << " " << p[1] << " " << p[2];
        }, "      ] }");
        out << "      normal Normal { vector [";
        WriteList(out, vertices.size(), [&](std::size_t i) {
            const auto n = PlacedNormal(writer, mesh, vertices[i]);
            out << n[0] << " " << n[1] << " " << n[2];
        }, "      ] }");
        out << "      coordIndex [";
        WriteList(out, triangles.size(), [&](std::size_t i) {
            const unsigned* v = mesh.GetTriangle(triangles[i]);
            out << number[v[0]] << "," << number[v[1]] << "," << number[v[2]] << ",-1";
        }, "      ]");
        out << "      }\n    }\n";
    }
    out << "  ]\n}\n";
    return Finish(writer, file);
}

} // namespace gsk
