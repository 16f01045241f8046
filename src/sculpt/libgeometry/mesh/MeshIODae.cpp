// COLLADA 1.4.1 documents: per object one geometry with per-vertex
// positions, normals and colours and one triangle list, placed in one visual
// scene. Several objects share the document with numbered identifiers
// (mesh1, mesh2, ...) under one scene, as the schema wants them unique.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/mesh/IMeshIOProgress.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <string>

namespace gsk {
namespace {

struct DaeArrays {
    std::vector<float> positions, normals, colors;
    std::vector<std::int32_t> corners;
};

DaeArrays BuildArrays(const MeshFileWriter& writer, const VFTriangleMesh& mesh)
{
    DaeArrays arrays;
    std::vector<std::int32_t> number(mesh.GetMaxVertexID(), -1);
    std::int32_t next = 0;
    for (unsigned v : mesh.Vertices()) {
        number[v] = next++;
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        std::array<double, 3> pd{p.X(), p.Y(), p.Z()};
        std::array<float, 3> nf{n.X(), n.Y(), n.Z()};
        for (const auto& frame : writer.m_vTransforms) {
            pd = frame.TransformPoint(pd);
            nf = frame.TransformNormal(nf);
        }
        for (int k = 0; k < 3; ++k) {
            arrays.positions.push_back(float(pd[k]));
            arrays.normals.push_back(nf[k]);
        }
        const Color4f c = mesh.GetVertexColor(v);
        arrays.colors.insert(arrays.colors.end(), {c.r, c.g, c.b});
        if (writer.m_bColorAlpha)
            arrays.colors.push_back(1.0f);
    }
    for (unsigned t : mesh.Triangles()) {
        const unsigned* v = mesh.GetTriangle(t);
        for (int k = 0; k < 3; ++k)
            arrays.corners.push_back(number[v[k]]);
    }
    return arrays;
}

class DaeProgress
{
public:
    DaeProgress(IMeshIOProgress* pProgress, std::uint32_t nVertices) : m_pProgress(pProgress), m_nVertices(nVertices) {}
    void Add(std::uint32_t nStep, std::uint32_t nEvery, std::uint32_t nFirst, std::uint32_t nSecond, const char* pText)
    {
        if (!m_pProgress)
            return;
        m_nCounter += nStep;
        if (m_nCounter % nEvery != 0)
            return;
        m_pProgress->SetArguments(nFirst, nSecond);
        m_pProgress->SetText(pText);
        m_pProgress->SetValue(m_nCounter);
    }
    std::uint32_t Counter() const { return m_nCounter; }
    std::uint32_t Vertices() const { return m_nVertices; }

private:
    IMeshIOProgress* m_pProgress;
    std::uint32_t m_nVertices;
    std::uint32_t m_nCounter = 0;
};

// Positions report the vertices written so far, normals and colours the
// vertex count.
void WriteSource(std::ostream& out, const std::string& id, const std::vector<float>& values, unsigned nStride,
                 const char* const* pParams, DaeProgress& progress, unsigned nWeight, bool bCountWritten,
                 const char* pText)
{
    out << "        <source id=\"" << id << "\">\n";
    out << "        <float_array id=\"" << id << "-array\" count=\"" << values.size() << "\">";
    for (float value : values) {
        out << value << " ";
        const std::uint32_t nFirst = bCountWritten ? (progress.Counter() + nWeight) / 3 : progress.Vertices();
        progress.Add(nWeight, nWeight * 1000, nFirst, 0, pText);
    }
    out << "</float_array>\n";
    out << "          <technique_common>\n";
    out << "            <accessor source=\"#" << id << "-array\" count=\"" << values.size() / nStride
        << "\" stride=\"" << nStride << "\">\n";
    for (unsigned k = 0; k < nStride; ++k)
        out << "              <param name=\"" << pParams[k] << "\" type=\"float\"/>\n";
    out << "            </accessor>\n          </technique_common>\n        </source>\n";
}

void WriteGeometry(std::ostream& out, const MeshFileWriter& writer, const VFTriangleMesh& mesh, const std::string& name)
{
    IMeshIOProgress* pProgress = writer.m_pProgress;
    if (pProgress) {
        pProgress->SetRange(10 * mesh.GetVertexCount() + 3 * mesh.GetTriangleCount());
        pProgress->SetValue(0);
    }
    const DaeArrays arrays = BuildArrays(writer, mesh);
    DaeProgress progress(pProgress, mesh.GetVertexCount());
    if (pProgress)
        pProgress->SetText("Writing Vertices");
    const std::string geometry = name + "-geometry";
    out << "  <geometry id=\"" << geometry << "\" name=\"" << geometry << "\">\n    <mesh>\n";
    static const char* const kXYZ[] = {"X", "Y", "Z"};
    static const char* const kRGBA[] = {"R", "G", "B", "A"};
    WriteSource(out, geometry + "-position", arrays.positions, 3, kXYZ, progress, 3, true,
                "Writing Vertices (%1 vertices, %2 faces)");
    WriteSource(out, geometry + "-normal", arrays.normals, 3, kXYZ, progress, 3, false,
                "Writing Normals (%1 vertices, %2 faces)");
    WriteSource(out, geometry + "-color", arrays.colors, writer.m_bColorAlpha ? 4 : 3, kRGBA, progress, 4, false,
                "Writing Colors (%1 vertices, %2 faces)");
    out << "      <vertices id=\"" << geometry << "-vertex\">\n";
    out << "        <input semantic=\"POSITION\" source=\"#" << geometry << "-position\"/>\n";
    out << "      </vertices>\n";
    out << "      <triangles count=\"" << arrays.corners.size() / 3 << "\">\n";
    out << "        <input semantic=\"VERTEX\" source=\"#" << geometry << "-vertex\" offset=\"0\"/>\n";
    out << "        <input semantic=\"NORMAL\" source=\"#" << geometry << "-normal\" offset=\"1\"/>\n";
    out << "        <input semantic=\"COLOR\" source=\"#" << geometry << "-color\" offset=\"2\"/>\n";
    out << "          <p>";
    for (std::size_t i = 0; i < arrays.corners.size(); ++i) {
        const std::int32_t k = arrays.corners[i];
        out << k << " " << k << " " << k << " ";
        progress.Add(3, 3000, progress.Vertices(), std::uint32_t(i / 3), "Writing Faces (%1 vertices, %2 faces)");
    }
    out << "</p>\n      </triangles>\n    </mesh>\n  </geometry>\n";
}

} // namespace

bool MeshIO::Write_DAE(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out << "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n";
    out << "<asset>\n  <contributor>\n    <authoring_tool>plexar</authoring_tool>\n  </contributor>\n";
    if (writer.m_eUnits == UnitsInch)
        out << "  <unit name=\"inches\" meter=\"0.0254\"/>\n";
    else if (writer.m_eUnits == UnitsCentimeter)
        out << "  <unit name=\"centimeters\" meter=\"0.01\"/>\n";
    else
        out << "  <unit name=\"millimeters\" meter=\"0.001\"/>\n";
    out << "  <up_axis>Y_UP</up_axis>\n</asset>\n";
    out << "<library_geometries>\n";
    for (std::size_t i = 0; i < writer.m_vObjects.size(); ++i)
        WriteGeometry(out, writer, *writer.m_vObjects[i].pMesh, "mesh" + std::to_string(i + 1));
    out << "</library_geometries>\n";
    out << "<library_visual_scenes>\n  <visual_scene id=\"PlexarScene\" name=\"PlexarScene\">\n";
    out << "    <node id=\"Model\" name=\"Model\">\n";
    for (std::size_t i = 0; i < writer.m_vObjects.size(); ++i) {
        const std::string name = "mesh" + std::to_string(i + 1);
        out << "      <node id=\"" << name << "\" name=\"" << name << "\">\n";
        out << "        <instance_geometry url=\"#" << name << "-geometry\">\n";
        out << "        </instance_geometry>\n      </node>\n";
    }
    out << "    </node>\n  </visual_scene>\n</library_visual_scenes>\n";
    out << "<scene>\n  <instance_visual_scene url=\"#PlexarScene\"/>\n</scene>\n";
    out << "</COLLADA>\n";
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

} // namespace gsk
