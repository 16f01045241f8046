// Plain OBJ text of a mesh: a dump for inspection and a minimal reader.
// Not the system's OBJ file format support, which lives with the mesh files.

#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

namespace gsk {

bool VFTriangleMesh::WriteOBJ(std::ostream& out, std::string& sError)
{
    if (!out.good())
        return false;
    const bool hasUV = HasUVSet(0);
    if (hasUV)
        for (unsigned v : m_vVertices) {
            Vector2f uv;
            if (!GetUV(v, 0, uv))
                SetUV(v, 0, Vector2f(10.0f, 10.0f));
        }
    std::vector<unsigned> table(GetMaxVertexID(), InvalidID);
    unsigned n = 0;
    for (unsigned v : m_vVertices) {
        table[v] = n++;
        Vector3f p, nrm;
        GetVertex(v, p, &nrm);
        out << "v " << p.X() << " " << p.Y() << " " << p.Z() << std::endl;
        out << "vn " << nrm.X() << " " << nrm.Y() << " " << nrm.Z() << std::endl;
        if (hasUV) {
            Vector2f uv;
            if (GetUV(v, 0, uv))
                out << "vt " << uv.X() << " " << uv.Y() << std::endl;
            else
                out << "vt -5 -5" << std::endl;
        }
    }
    for (unsigned t : m_vTriangles) {
        const unsigned* c = m_vTriangles[t].nVertices;
        const unsigned A = table[c[0]] + 1, B = table[c[1]] + 1, C = table[c[2]] + 1;
        if (hasUV)
            out << "f " << A << "/" << A << "/" << A << " " << B << "/" << B << "/" << B << " " << C << "/" << C
                << "/" << C;
        else
            out << "f " << A << "//" << A << " " << B << "//" << B << " " << C << "//" << C;
        out << std::endl;
    }
    // A stream that failed while writing has lost part of the mesh: say so.
    if (!out.good()) {
        sError = "write error: the OBJ text could not be written completely";
        return false;
    }
    sError = "no error";
    return true;
}

namespace {

// One face corner "v", "v/t", "v//n" or "v/t/n" in the form the flags fix.
bool readCorner(std::istream& in, bool bTex, bool bNormal, long& v, long& t, long& n)
{
    char sep;
    if (!(in >> v))
        return false;
    if (bTex && bNormal)
        return bool(in >> sep >> t >> sep >> n);
    if (bTex)
        return bool(in >> sep >> t);
    if (bNormal)
        return bool(in >> sep >> sep >> n);
    return true;
}

bool inRange(long index, std::size_t count)
{
    return index >= 1 && std::size_t(index) <= count;
}
} // namespace

bool VFTriangleMesh::ReadOBJ(std::istream& in)
{
    Clear(false);
    if (in.fail())
        return false;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> texCoords;
    std::vector<unsigned> fileVertices; // OBJ vertex index - 1 -> vertex ID
    bool bNormals = false, bTex = false, bUVSetMade = false;
    auto makeUVSet = [&]() {
        if (!bUVSetMade) {
            const unsigned set = AppendUVSet();
            InitializeUVSet(set);
            bUVSetMade = true;
        }
    };

    std::string token;
    while (in.good()) {
        if (!(in >> token))
            continue;
        if (token[0] == 'v') {
            float x, y;
            if (!(in >> x >> y)) {
                in.clear(in.rdstate() & ~std::ios::failbit);
                continue;
            }
            if (token.size() == 1) {
                float z = 0;
                in >> z;
                fileVertices.push_back(AppendVertex(Vector3f(x, y, z)));
            } else if (token[1] == 'n') {
                bNormals = true;
                float z = 0;
                in >> z;
                Vector3f nrm(x, y, z);
                nrm.Normalize();
                normals.push_back(nrm);
            } else if (token[1] == 't') {
                bTex = true;
                if (bUVSetMade)
                    lgRaiseDevelError();
                texCoords.emplace_back(x, y);
            } else {
                std::fprintf(stderr, "Got unknown OBJ command %s\n", token.c_str());
            }
        } else if (token[0] == 'f') {
            long v[3], t[3] = {0, 0, 0}, n[3] = {0, 0, 0};
            bool ok = true;
            for (int k = 0; k < 3 && ok; ++k)
                ok = readCorner(in, bTex, bNormals, v[k], t[k], n[k]);
            if (!ok) {
                in.clear(in.rdstate() & ~std::ios::failbit);
                std::fprintf(stderr, "Skipped unreadable OBJ face\n");
                continue;
            }
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                valid = valid && inRange(v[k], fileVertices.size());
                valid = valid && (!bTex || inRange(t[k], texCoords.size()));
                valid = valid && (!bNormals || inRange(n[k], normals.size()));
            }
            if (!valid) {
                std::fprintf(stderr, "Skipped OBJ face with an index outside the lists read so far\n");
                continue;
            }
            const unsigned ids[3] = {fileVertices[v[0] - 1], fileVertices[v[1] - 1], fileVertices[v[2] - 1]};
            if (ids[0] == ids[1] || ids[0] == ids[2] || ids[1] == ids[2]) {
                std::fprintf(stderr, "Skipped OBJ face with a repeated corner\n");
                continue;
            }
            AppendTriangle(ids[0], ids[1], ids[2]);
            for (int k = 0; k < 3; ++k) {
                if (bNormals)
                    SetNormal(ids[k], normals[std::size_t(n[k] - 1)]);
                if (bTex) {
                    makeUVSet();
                    SetUVGrow(ids[k], 0, texCoords[std::size_t(t[k] - 1)]);
                }
            }
        } else {
            in.ignore(1023, '\n');
        }
    }
    if (GetTriangleCount() == 0) {
        const std::size_t nVertices = GetVertexCount();
        if (normals.size() == nVertices)
            for (std::size_t i = 0; i < nVertices; ++i)
                SetNormal(fileVertices[i], normals[i]);
        if (texCoords.size() == nVertices && nVertices > 0) {
            makeUVSet();
            for (std::size_t i = 0; i < nVertices; ++i)
                SetUVGrow(fileVertices[i], 0, texCoords[i]);
        }
    }
    return true;
}

} // namespace gsk
