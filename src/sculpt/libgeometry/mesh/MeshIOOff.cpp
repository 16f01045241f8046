// OFF: a header word, counts, positions and polygon faces as whitespace-
// separated text. Every face becomes a polygon of the surface, split into a
// fan of triangles for the mesh.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"

#include <charconv>
#include <cstring>

namespace gsk {
namespace {

// Whitespace-separated words of the whole file, read through the cursor.
class WordReader
{
public:
    explicit WordReader(platform::bytes::ByteCursor cursor) : m_cursor(cursor) {}

    bool Next(std::string_view& word)
    {
        while (m_cursor.has(1) && std::strchr(" \t\r\n\v\f", *m_cursor.here()) && *m_cursor.here())
            m_cursor.skip(1);
        const std::size_t start = m_cursor.position();
        while (m_cursor.has(1) && !(std::strchr(" \t\r\n\v\f", *m_cursor.here()) && *m_cursor.here()))
            m_cursor.skip(1);
        if (m_cursor.position() == start)
            return false;
        word = std::string_view(reinterpret_cast<const char*>(m_cursor.data()) + start, m_cursor.position() - start);
        return true;
    }
    template <class T>
    bool Number(T& value)
    {
        std::string_view word;
        if (!Next(word))
            return false;
        if (!word.empty() && word.front() == '+')
            word.remove_prefix(1);
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        return result.ec == std::errc() && result.ptr == word.data() + word.size();
    }

private:
    platform::bytes::ByteCursor m_cursor;
};

} // namespace

bool MeshIO::Read_OFF(MeshFileReader& reader)
{
    boost::shared_ptr<GSurface> pSurface(new GSurface());
    reader.m_vObjects.push_back({std::string(), pSurface});
    VFTriangleMesh& mesh = pSurface->Mesh();
    mesh.Clear(false);
    MeshFileBytes file;
    if (!file.Load(reader.m_sPath)) {
        reader.m_sError = "Cannot open file";
        return false;
    }
    WordReader words(file.Cursor());
    std::string_view header;
    if (!words.Next(header) || header != "OFF")
        return false;
    long long nVertices = 0, nFaces = 0, nEdges = 0;
    if (!words.Number(nVertices) || !words.Number(nFaces) || !words.Number(nEdges) || nVertices < 0 || nFaces < 0) {
        reader.m_sError = "OFF counts cannot be read";
        return false;
    }
    // Each vertex needs at least six bytes of text; a larger count cannot be there.
    if (!platform::bytes::countFits(std::uint64_t(nVertices), 6, file.Size())) {
        reader.m_sError = "OFF file declares more vertices than it can hold";
        return false;
    }
    for (long long i = 0; i < nVertices; ++i) {
        float x, y, z;
        if (!words.Number(x) || !words.Number(y) || !words.Number(z)) {
            reader.m_sError = "OFF vertex " + std::to_string(i) + " cannot be read";
            return false;
        }
        const unsigned v = mesh.AppendVertex(Vector3f(x, y, z));
        mesh.SetVertexColor(v, Color4f(1, 1, 1, 1));
    }
    MeshPolygons& polygons = *pSurface->Polygons();
    std::vector<std::uint32_t> corners;
    for (long long f = 0; f < nFaces; ++f) {
        long long n = 0;
        if (!words.Number(n) || n < 0 || !platform::bytes::countFits(std::uint64_t(n), 2, file.Size())) {
            reader.m_sError = "OFF face " + std::to_string(f) + " cannot be read";
            return false;
        }
        corners.clear();
        for (long long k = 0; k < n; ++k) {
            unsigned index = 0;
            if (!words.Number(index)) {
                reader.m_sError = "OFF face " + std::to_string(f) + " cannot be read";
                return false;
            }
            if (!mesh.IsVertex(index)) {
                lgRaiseDevelError();
                reader.m_sError = "OFF face " + std::to_string(f) + " names the missing vertex " +
                                  std::to_string(index);
                return false;
            }
            corners.push_back(index);
        }
        // A face repeating a corner would give the mesh a degenerate triangle.
        for (std::size_t i = 0; i < corners.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (corners[i] == corners[j]) {
                    reader.m_sError = "OFF face " + std::to_string(f) + " repeats a vertex";
                    return false;
                }
        // Fewer than three corners make no surface.
        if (corners.size() < 3)
            continue;
        const int polygon = polygons.NewPolygon(unsigned(corners.size()));
        for (std::size_t k = 1; k + 1 < corners.size(); ++k)
            polygons.AddTriangle(polygon, mesh.AppendTriangle(corners[0], corners[k], corners[k + 1]));
        polygons.SetPolygonVertices(unsigned(polygon), corners, nullptr);
    }
    const std::vector<unsigned> vertices(mesh.Vertices().begin(), mesh.Vertices().end());
    MeshUtils::EstimateNormals(mesh, vertices, 1, false, nullptr);
    return true;
}

} // namespace gsk
