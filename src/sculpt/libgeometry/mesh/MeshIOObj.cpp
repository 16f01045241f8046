// OBJ text with an MTL material library beside it. Reading parses the whole
// file into plain records first, then makes one surface per face group.
// Besides plain OBJ the files carry two keys of this library: comment lines
// "# px_gid N" set the face group of the faces after them, and groups named
// "pxGroup%d" are written for face groups.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/base/FormatString.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/TextParsing.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IMeshIOProgress.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/UVLayerMesh.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/win/ContainedPath.h"
#include "platform/win/TextCodec.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string_view>
#include <unordered_map>

namespace gsk {
namespace {

constexpr unsigned kInvalid = IMesh::InvalidID;
constexpr std::size_t kMaxObjLine = 16383;
constexpr std::size_t kMaxMtlLine = 1022;

struct ObjVertex {
    float vPosition[3];
    Color4f color{1, 1, 1, 1};
};

struct ObjFace {
    unsigned vVertices[3];
    unsigned vNormals[3];
    unsigned vTexCoords[3];
    unsigned nMaterialID;
    unsigned nGroupID;
};

struct ObjPolygon {
    std::vector<unsigned> vVertices, vNormals, vTexCoords;
    unsigned nMaterialID;
    unsigned nGroupID;
};

struct ObjGroup {
    std::string sName;
    unsigned nGroupID = 0;
    std::vector<ObjFace> vFaces;
    std::vector<ObjPolygon> vPolygons;
};

struct ObjParseData {
    std::vector<ObjVertex> vVertices;
    std::vector<Vector3f> vNormals;
    std::vector<Vector3f> vTexCoords;
    std::vector<ObjGroup> vGroups;
};

// atoi without its overflow: leading blanks, a sign, the leading digits
// (saturated), 0 when there are none.
long long ParseIntPrefix(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), LLONG_MAX / 16);
    return bNegative ? -value : value;
}

// A file index: positive k names entry k - 1, negative k the entry k before
// the end of what was read so far; 0 or beyond the list names nothing.
unsigned ResolveIndex(long long k, std::size_t nCount)
{
    if (k > 0)
        return k <= (long long)nCount ? unsigned(k - 1) : unsigned(std::min<long long>(k - 1, kInvalid - 1));
    if (k < 0 && -k <= (long long)nCount)
        return unsigned((long long)nCount + k);
    return kInvalid;
}

std::string Text(std::string_view s) { return std::string(s); }

// The directory of the OBJ file joined with a name found inside it; empty
// when the name would leave that directory.
std::wstring ResolveBeside(const std::wstring& sObjPath, const std::string& sName)
{
    std::string name = sName;
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::wstring wide = platform::win::fromOsText(name);
    if (!platform::win::isContainedRelativePath(wide))
        return std::wstring();
    const std::filesystem::path folder = std::filesystem::path(platform::win::toOsText(sObjPath)).parent_path();
    return platform::win::fromOsText((folder / name).string());
}

class ObjParser
{
public:
    ObjParser(MeshFileReader& reader, ObjParseData& data) : m_reader(reader), m_data(data)
    {
        m_data.vGroups.push_back(ObjGroup{});
    }

    void ParseLine(std::string_view line)
    {
        SplitWords(line, " \t\n\v\f\r", false, m_vWords);
        if (m_vWords.empty())
            return;
        const char command = m_vWords[0][0];
        switch (command) {
        case '#':
            ParseComment();
            break;
        case 'f':
            ++m_nFaceLines;
            ParseFace();
            break;
        case 'g':
            ParseGroup();
            break;
        case 'm':
            ParseLibrary(line);
            break;
        case 'u':
            ParseUseMaterial();
            break;
        case 'v':
            ++m_nVertexLines;
            ParseVertexData(line);
            break;
        default:
            break;
        }
    }

    unsigned VertexLines() const { return m_nVertexLines; }
    unsigned FaceLines() const { return m_nFaceLines; }

private:
    // A missing operand repeats the previous token, as a token buffer that
    // is only overwritten would.
    std::string_view Word(std::size_t i) const { return m_vWords[std::min(i, m_vWords.size() - 1)]; }
    float Number(std::size_t i) const { return float(ParseNumber(Text(Word(i)))); }

    void ParseComment()
    {
        if (m_vWords.size() >= 3 && m_vWords[1] == "px_gid") {
            const long long id = ParseIntPrefix(m_vWords[2]);
            m_nGroupID = id == -1 ? kInvalid : unsigned(id);
        }
    }

    void ParseGroup()
    {
        const std::string name = Text(Word(1));
        // The default group has no name of its own and is never found by one.
        const auto entry = m_groupByName.emplace(name, m_data.vGroups.size());
        const std::size_t found = entry.first->second;
        if (entry.second) {
            ObjGroup group;
            group.sName = name;
            group.nGroupID = m_nNextGroupID++;
            m_data.vGroups.push_back(std::move(group));
        }
        m_nGroupID = m_data.vGroups[found].nGroupID;
        m_nCurrentGroup = m_reader.m_bSingleSurface ? 0 : found;
    }

    void ParseLibrary(std::string_view line)
    {
        if (m_vWords.size() < 2)
            return;
        const std::size_t start = std::size_t(m_vWords[1].data() - line.data());
        std::string name;
        const std::string_view rest = line.substr(start);
        if (m_vWords[1].front() == '"' && m_vWords[1].back() != '"') {
            const std::size_t close = rest.find('"', 1);
            name = Text(close == std::string_view::npos ? rest : rest.substr(0, close + 1));
        } else {
            name = Text(rest);
        }
        MeshIO::Read_MTL(m_reader, StripQuotes(name));
    }

    void ParseUseMaterial()
    {
        const std::string name = Text(Word(1));
        const MaterialPtr pMaterial = m_reader.m_pMaterials->FindMaterialByName(name);
        if (pMaterial) {
            m_nMaterialID = unsigned(pMaterial->GetID());
        } else {
            DebugPrintf("Failed to find material %s\n", name.c_str());
            m_nMaterialID = kInvalid;
        }
    }

    void ParseVertexData(std::string_view line)
    {
        const std::string_view command = m_vWords[0];
        const float x = Number(1), y = Number(2);
        if (command.size() == 1) {
            ObjVertex vertex;
            vertex.vPosition[0] = x;
            vertex.vPosition[1] = y;
            vertex.vPosition[2] = Number(3);
            if (m_vWords.size() > 4)
                vertex.color = Color4f(Number(4), Number(5), Number(6), 1.0f);
            m_data.vVertices.push_back(vertex);
        } else if (command[1] == 'n') {
            Vector3f n(x, y, Number(3));
            n.Normalize();
            m_data.vNormals.push_back(n);
        } else if (command[1] == 't') {
            m_data.vTexCoords.push_back(Vector3f(x, y, 0.0f));
        } else {
            std::cerr << "Got unknown OBJ command " << line << std::endl;
        }
    }

    void ParseFace()
    {
        const std::size_t nCorners = m_vWords.size() - 1;
        if (nCorners < 2) {
            std::cerr << "face has less than 2 vertices" << std::endl;
            return;
        }
        ObjPolygon face;
        for (std::size_t c = 1; c <= nCorners; ++c) {
            unsigned v, t, n;
            ParseCorner(m_vWords[c], v, t, n);
            face.vVertices.push_back(v);
            face.vTexCoords.push_back(t);
            face.vNormals.push_back(n);
        }
        for (std::size_t i = 0; i < nCorners; ++i) {
            if (face.vVertices[i] >= m_data.vVertices.size())
                return;
            for (std::size_t j = 0; j < i; ++j)
                if (face.vVertices[i] == face.vVertices[j])
                    return;
        }
        face.nMaterialID = m_nMaterialID;
        face.nGroupID = m_nGroupID;
        ObjGroup& group = m_data.vGroups[m_nCurrentGroup];
        if (nCorners == 3) {
            ObjFace tri;
            for (int k = 0; k < 3; ++k) {
                tri.vVertices[k] = face.vVertices[k];
                tri.vNormals[k] = face.vNormals[k];
                tri.vTexCoords[k] = face.vTexCoords[k];
            }
            tri.nMaterialID = face.nMaterialID;
            tri.nGroupID = face.nGroupID;
            group.vFaces.push_back(tri);
        } else {
            group.vPolygons.push_back(std::move(face));
        }
    }

    // vertex[/texture[/normal]]; parts beyond the third are ignored.
    void ParseCorner(std::string_view corner, unsigned& v, unsigned& t, unsigned& n) const
    {
        std::string_view parts[3];
        std::size_t nSlashes = 0, nParts = 0, start = 0;
        for (std::size_t i = 0; i <= corner.size(); ++i) {
            if (i == corner.size() || corner[i] == '/') {
                if (nParts < 3)
                    parts[nParts++] = corner.substr(start, i - start);
                if (i < corner.size())
                    ++nSlashes;
                start = i + 1;
            }
        }
        std::size_t nUsed = nSlashes + 1;
        if (corner.back() == '/')
            nUsed = nSlashes >= 1 ? nSlashes - 1 : 0;
        v = ResolveIndex(ParseIntPrefix(parts[0]), m_data.vVertices.size());
        t = n = kInvalid;
        if (nUsed == 2) {
            t = ResolveIndex(ParseIntPrefix(parts[1]), m_data.vTexCoords.size());
        } else if (nUsed >= 3) {
            if (!parts[1].empty())
                t = ResolveIndex(ParseIntPrefix(parts[1]), m_data.vTexCoords.size());
            if (!parts[2].empty())
                n = ResolveIndex(ParseIntPrefix(parts[2]), m_data.vNormals.size());
        }
    }

    MeshFileReader& m_reader;
    ObjParseData& m_data;
    std::vector<std::string_view> m_vWords;
    std::unordered_map<std::string, std::size_t> m_groupByName;
    unsigned m_nMaterialID = kInvalid;
    unsigned m_nGroupID = 0;
    std::size_t m_nCurrentGroup = 0;
    unsigned m_nNextGroupID = 0;
    unsigned m_nVertexLines = 0;
    unsigned m_nFaceLines = 0;
};

void SplitPolygons(ObjGroup& group)
{
    for (const ObjPolygon& polygon : group.vPolygons) {
        for (std::size_t k = 2; k < polygon.vVertices.size(); ++k) {
            ObjFace face;
            const std::size_t corners[3] = {0, k - 1, k};
            for (int c = 0; c < 3; ++c) {
                face.vVertices[c] = polygon.vVertices[corners[c]];
                face.vNormals[c] = polygon.vNormals[corners[c]];
                face.vTexCoords[c] = polygon.vTexCoords[corners[c]];
            }
            face.nMaterialID = polygon.nMaterialID;
            face.nGroupID = polygon.nGroupID;
            group.vFaces.push_back(face);
        }
    }
    group.vPolygons.clear();
}

// An index map from file entries to a surface's elements, sized once for
// the file and reset entry by entry after each group, so that a file of many
// small groups costs no more than one of few large ones.
class ScratchMap
{
public:
    explicit ScratchMap(std::size_t nSize) : m_vMap(nSize, kInvalid) {}
    std::size_t size() const { return m_vMap.size(); }
    unsigned operator[](std::size_t i) const { return m_vMap[i]; }
    void Set(std::size_t i, unsigned value)
    {
        m_vMap[i] = value;
        m_vTouched.push_back(i);
    }
    void Reset()
    {
        for (std::size_t i : m_vTouched)
            m_vMap[i] = kInvalid;
        m_vTouched.clear();
    }

private:
    std::vector<unsigned> m_vMap;
    std::vector<std::size_t> m_vTouched;
};

struct ObjScratch {
    ScratchMap vertices, texCoords;
};

void AddUVLayer(const ObjParseData& data, const ObjGroup& group, const std::vector<unsigned>& vTriangleIDs,
                GSurface& surface, ScratchMap& uvMap)
{
    UVLayerMesh* pLayer = new UVLayerMesh();
    for (const ObjFace& face : group.vFaces)
        for (unsigned t : face.vTexCoords)
            if (t < uvMap.size() && uvMap[t] == kInvalid)
                uvMap.Set(t, pLayer->AppendVertex(data.vTexCoords[t]));
    for (std::size_t f = 0; f < group.vFaces.size(); ++f) {
        const ObjFace& face = group.vFaces[f];
        if (vTriangleIDs[f] == kInvalid)
            continue;
        unsigned uv[3];
        bool bMapped = true;
        for (int k = 0; k < 3; ++k) {
            uv[k] = face.vTexCoords[k] < uvMap.size() ? uvMap[face.vTexCoords[k]] : kInvalid;
            bMapped = bMapped && uv[k] != kInvalid;
        }
        if (!bMapped || uv[0] == uv[1] || uv[1] == uv[2] || uv[0] == uv[2])
            continue;
        if (pLayer->InsertTriangleAtID(vTriangleIDs[f], uv[0], uv[1], uv[2]))
            pLayer->SetTriangleGroup(vTriangleIDs[f], face.nMaterialID);
    }
    uvMap.Reset();
    if (pLayer->GetVertexCount() > 0 && pLayer->GetTriangleCount() > 0)
        surface.AppendUVLayer(pLayer);
    else
        delete pLayer;
}

boost::shared_ptr<GSurface> BuildOBJGroupSurface(const ObjParseData& data, ObjGroup& group,
                                                 const MaterialSetPtr& pMaterials, bool bRestrictMaterials,
                                                 bool bSingleGroup, ObjScratch& scratch)
{
    SplitPolygons(group);
    if (group.vFaces.empty())
        return {};
    boost::shared_ptr<GSurface> pSurface(new GSurface());
    VFTriangleMesh& mesh = pSurface->Mesh();
    const bool bUseNormals = !data.vNormals.empty() && data.vNormals.size() == data.vVertices.size();
    ScratchMap& vertexMap = scratch.vertices;
    const auto addVertex = [&](unsigned i) {
        const ObjVertex& source = data.vVertices[i];
        const Vector3f position(source.vPosition[0], source.vPosition[1], source.vPosition[2]);
        const unsigned v = mesh.AppendVertex(position, bUseNormals ? &data.vNormals[i] : nullptr);
        mesh.SetVertexColor(v, source.color);
        vertexMap.Set(i, v);
    };
    if (bSingleGroup) {
        for (unsigned i = 0; i < data.vVertices.size(); ++i)
            addVertex(i);
    } else {
        for (const ObjFace& face : group.vFaces)
            for (unsigned v : face.vVertices)
                if (vertexMap[v] == kInvalid)
                    addVertex(v);
    }
    std::vector<unsigned> vTriangleIDs(group.vFaces.size(), kInvalid);
    std::set<unsigned> materials;
    for (std::size_t f = 0; f < group.vFaces.size(); ++f) {
        const ObjFace& face = group.vFaces[f];
        const unsigned a = vertexMap[face.vVertices[0]], b = vertexMap[face.vVertices[1]],
                       c = vertexMap[face.vVertices[2]];
        materials.insert(face.nMaterialID);
        if (a == kInvalid || b == kInvalid || c == kInvalid)
            continue;
        const unsigned t = mesh.AppendTriangle(a, b, c);
        if (t == kInvalid)
            continue;
        mesh.SetTriangleGroup(t, face.nGroupID);
        vTriangleIDs[f] = t;
    }
    vertexMap.Reset();
    AddUVLayer(data, group, vTriangleIDs, *pSurface, scratch.texCoords);
    if (materials.size() > 1 || (materials.size() == 1 && *materials.begin() != kInvalid)) {
        if (bRestrictMaterials) {
            std::vector<int> ids;
            for (unsigned id : materials)
                if (id != kInvalid)
                    ids.push_back(int(id));
            pSurface->SetMaterials(pMaterials->Clone(&ids));
        } else {
            pSurface->SetMaterials(pMaterials);
        }
    }
    if (pSurface->GetNumUVLayers() > 0 && !pSurface->GetMaterials())
        pSurface->SetMaterials(MaterialSetPtr(new MaterialSet()));
    pSurface->SetName(group.sName);
    return pSurface;
}

std::vector<boost::shared_ptr<GSurface>> BuildOBJSurfaces(ObjParseData& data, const MaterialSetPtr& pMaterials,
                                                          bool bRestrictMaterials)
{
    std::vector<boost::shared_ptr<GSurface>> surfaces;
    const bool bSingleGroup = data.vGroups.size() == 1;
    ObjScratch scratch{ScratchMap(data.vVertices.size()), ScratchMap(data.vTexCoords.size())};
    for (ObjGroup& group : data.vGroups)
        if (auto pSurface = BuildOBJGroupSurface(data, group, pMaterials, bRestrictMaterials, bSingleGroup, scratch))
            surfaces.push_back(pSurface);
    return surfaces;
}

} // namespace

bool MeshIO::Read_OBJ(MeshFileReader& reader)
{
    IMeshIOProgress* pProgress = reader.m_pProgress;
    MeshFileBytes file;
    const bool bLoaded = file.Load(reader.m_sPath);
    if (pProgress) {
        pProgress->SetRange(std::uint32_t(file.Size()));
        pProgress->SetValue(0);
    }
    if (!bLoaded) {
        reader.m_sError = "Cannot open file";
        return false;
    }
    reader.m_pMaterials.reset(new MaterialSet());
    if (pProgress)
        pProgress->SetText("Parsing OBJ");
    qvt_debug::DebugTimerStart(0);

    ObjParseData data;
    ObjParser parser(reader, data);
    TextLineReader lines(file.Cursor(), kMaxObjLine);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty() || line.front() == '\r')
            continue;
        if (line.back() == '\r')
            line.remove_suffix(1);
        parser.ParseLine(line);
        if (pProgress && lines.LineNumber() % 1000 == 0) {
            pProgress->SetArguments(parser.VertexLines(), parser.FaceLines());
            pProgress->SetText("Parsing OBJ (%1 vertices, %2 faces)");
            pProgress->SetValue(std::uint32_t(lines.Position()));
        }
    }
    qvt_debug::DebugTimerStop(0);
    DebugPrintf("[MeshIO] took %4.5fs to parse OBJ\n", qvt_debug::DebugTimerSeconds(0));

    auto surfaces = BuildOBJSurfaces(data, reader.m_pMaterials, true);
    if (surfaces.empty())
        return false;
    reader.m_vObjects.resize(surfaces.size());
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        reader.m_vObjects[i].pSurface = surfaces[i];
    return true;
}

bool MeshIO::Read_MTL(MeshFileReader& reader, const std::string& sLibrary)
{
    const std::wstring path = ResolveBeside(reader.m_sPath, sLibrary);
    MeshFileBytes file;
    if (path.empty() || !file.Load(path)) {
        DebugPrintf("Cannot open material file %s\n", sLibrary.c_str());
        reader.m_sError = "Cannot open material file" + sLibrary;
        return false;
    }
    MaterialPtr pCurrent;
    TextLineReader lines(file.Cursor(), kMaxMtlLine);
    std::vector<std::string_view> words;
    std::string_view line;
    while (lines.Next(line)) {
        SplitWords(line, " \t\n\v\f\r", false, words);
        if (words.empty())
            continue;
        const std::size_t restStart = std::size_t(words[0].data() - line.data()) + words[0].size();
        const std::string rest = Text(line.substr(restStart));
        if (words[0] == "newmtl") {
            if (words.size() < 2)
                continue;
            const std::string name = Text(words[1]);
            pCurrent = reader.m_pMaterials->GetOrAddMaterial(name);
            DebugPrintf("Reading material %s\n", name.c_str());
        } else if (words[0] == "map_Kd") {
            const std::string map = StripQuotes(TrimBlanks(rest));
            if (!pCurrent)
                continue;
            const std::wstring mapPath = ResolveBeside(reader.m_sPath, map);
            if (mapPath.empty())
                continue;
            pCurrent->SetDiffuseMapPath(mapPath);
            DebugPrintf("path for material diffuse map is %s\n", platform::win::toOsText(mapPath).c_str());
        }
    }
    return true;
}

namespace {

// A file name written into the file: in double quotes when it holds a blank,
// with '"' and '&' escaped by '&'.
std::string QuotedName(const std::string& sName)
{
    if (sName.find(' ') == std::string::npos)
        return sName;
    std::string quoted = "\"";
    for (char c : sName) {
        if (c == '"' || c == '&')
            quoted += '&';
        quoted += c;
    }
    return quoted + "\"";
}

struct ObjWriteState {
    const VFTriangleMesh* pMesh = nullptr;
    GSurface* pSurface = nullptr;
    const UVLayerMesh* pLayer = nullptr;
    MaterialSetPtr pMaterials;
    bool bLibrary = false;
    int nUVMode = 0;
    std::vector<unsigned> objNumber; // by vertex ID
    std::vector<unsigned> uvNumber;  // by UV layer vertex ID
};

void WriteObjVertices(MeshFileWriter& writer, ObjWriteState& state, std::ostream& out)
{
    const VFTriangleMesh& mesh = *state.pMesh;
    IMeshIOProgress* pProgress = writer.m_pProgress;
    state.objNumber.assign(mesh.GetMaxVertexID(), kInvalid);
    std::vector<Vector2f> vertexUVs;
    if (state.nUVMode == 2) {
        vertexUVs.assign(mesh.GetMaxVertexID(), Vector2f(-5.0f, -5.0f));
        for (unsigned v : mesh.Vertices()) {
            Vector2f uv;
            if (mesh.GetUV(v, 0, uv))
                vertexUVs[v] = uv;
        }
    }
    unsigned nWritten = 0;
    const unsigned nCount = mesh.GetVertexCount();
    for (unsigned v : mesh.Vertices()) {
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        std::array<double, 3> pd{p.X(), p.Y(), p.Z()};
        std::array<float, 3> nf{n.X(), n.Y(), n.Z()};
        for (const auto& frame : writer.m_vTransforms) {
            pd = frame.TransformPoint(pd);
            nf = frame.TransformNormal(nf);
        }
        const unsigned nCopies = writer.m_bKeepVertexIDs ? v + 1 - nWritten : 1;
        for (unsigned copy = 0; copy < nCopies; ++copy) {
            out << "v " << pd[0] << " " << pd[1] << " " << pd[2];
            if (writer.m_bWriteVertexColors) {
                const Color4f color = mesh.GetVertexColor(v);
                out << " " << color.r << " " << color.g << " " << color.b;
            }
            out << "\n";
            out << "vn " << nf[0] << " " << nf[1] << " " << nf[2] << "\n";
            if (state.nUVMode == 2)
                out << "vt " << vertexUVs[v].X() << " " << vertexUVs[v].Y() << "\n";
            else if (state.nUVMode == 3)
                out << "vt " << mesh.GetVertexUV(v).X() << " " << mesh.GetVertexUV(v).Y() << "\n";
            ++nWritten;
        }
        state.objNumber[v] = nWritten;
        if (pProgress && nWritten % 1000 == 0) {
            pProgress->SetValue(nWritten);
            pProgress->SetArguments(nWritten, nCount);
            pProgress->SetText("Wrote %1/%2 Vertices...");
        }
    }
}

void WriteObjTexCoords(ObjWriteState& state, std::ostream& out)
{
    if (state.nUVMode == 1 && state.pSurface) {
        const UVList& uvs = state.pSurface->GetUVList();
        for (std::size_t i = 0; i < uvs.size(); ++i)
            out << "vt " << uvs[i].X() << " " << uvs[i].Y() << "\n";
    } else if (state.nUVMode == 4) {
        state.uvNumber.assign(state.pLayer->GetMaxVertexID(), kInvalid);
        unsigned nNumber = 0;
        for (unsigned v : state.pLayer->Vertices()) {
            Vector3f p;
            state.pLayer->GetVertex(v, p);
            out << "vt " << p.X() << " " << p.Y() << "\n";
            state.uvNumber[v] = ++nNumber;
        }
    }
}

void WriteObjFaces(MeshFileWriter& writer, ObjWriteState& state, std::ostream& out)
{
    const VFTriangleMesh& mesh = *state.pMesh;
    IMeshIOProgress* pProgress = writer.m_pProgress;
    std::vector<unsigned> triangles(mesh.Triangles().begin(), mesh.Triangles().end());
    const bool bGroups = writer.m_bWriteGroupIDs || writer.m_bWriteGroups;
    if (bGroups)
        std::stable_sort(triangles.begin(), triangles.end(), [&](unsigned a, unsigned b) {
            return mesh.GetTriangleGroup(a) < mesh.GetTriangleGroup(b);
        });
    bool bFirst = true;
    std::uint32_t nPreviousGroup = 0;
    unsigned nLastMaterial = kInvalid;
    unsigned nWritten = 0;
    const unsigned nVertices = mesh.GetVertexCount(), nTriangles = mesh.GetTriangleCount();
    for (unsigned t : triangles) {
        const std::uint32_t nGroup = mesh.GetTriangleGroup(t);
        if (bGroups && (bFirst || nGroup != nPreviousGroup)) {
            if (writer.m_bWriteGroupIDs)
                out << "# px_gid " << std::int32_t(nGroup) << "\n";
            if (writer.m_bWriteGroups)
                out << FormatString("g pxGroup%d", int(nGroup)) << "\n";
        }
        bFirst = false;
        nPreviousGroup = nGroup;
        const bool bLayerTriangle = state.nUVMode == 4 && state.pLayer && state.pLayer->IsTriangle(t);
        if (state.nUVMode == 4 && state.bLibrary && bLayerTriangle) {
            const unsigned nMaterial = state.pLayer->GetTriangleGroup(t);
            if (nMaterial != nLastMaterial) {
                const MaterialPtr pMaterial = state.pMaterials->GetMaterial(int(nMaterial));
                out << "usemtl " << (pMaterial ? pMaterial->GetName() : std::string("NO_MATERIAL")) << "\n";
                nLastMaterial = nMaterial;
            }
        }
        const unsigned* tri = mesh.GetTriangle(t);
        const unsigned* uvTri = bLayerTriangle ? state.pLayer->GetTriangle(t) : nullptr;
        const bool bTexCoords = state.nUVMode == 2 || state.nUVMode == 3 || uvTri;
        out << "f ";
        for (int k = 0; k < 3; ++k) {
            const unsigned a = state.objNumber[tri[k]];
            if (bTexCoords) {
                const unsigned tc = uvTri ? state.uvNumber[uvTri[k]] : a;
                out << a << "/" << tc << "/" << a << " ";
            } else {
                out << a << "//" << a << " ";
            }
        }
        out << "\n";
        ++nWritten;
        if (pProgress && nWritten % 1000 == 0) {
            pProgress->SetValue(nVertices + nWritten);
            pProgress->SetArguments(nWritten, nTriangles);
            pProgress->SetText("Wrote %1/%2 Faces...");
        }
    }
}

} // namespace

bool MeshIO::Write_OBJ(MeshFileWriter& writer)
{
    if (writer.m_vObjects.empty() || !writer.m_vObjects[0].pMesh) {
        writer.m_sError = "No object to write";
        return false;
    }
    ObjWriteState state;
    state.pMesh = writer.m_vObjects[0].pMesh;
    state.pSurface = writer.m_vObjects[0].pSurface;
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out.precision(10);
    IMeshIOProgress* pProgress = writer.m_pProgress;
    const VFTriangleMesh& mesh = *state.pMesh;
    if (pProgress) {
        pProgress->SetRange(mesh.GetTriangleCount() + mesh.GetVertexCount());
        pProgress->SetValue(0);
    }
    if (state.pSurface)
        state.pMaterials = state.pSurface->GetMaterials();
    std::string sLibraryName;
    if (state.pMaterials && state.pMaterials->GetMaterialCount() > 0) {
        std::filesystem::path mtl(platform::win::toOsText(writer.m_sPath));
        mtl.replace_extension(".mtl");
        sLibraryName = mtl.filename().string();
        state.bLibrary = Write_MTL(writer, state.pMaterials, platform::win::fromOsText(mtl.string()));
        if (!state.bLibrary)
            DebugPrintf("Error writing material file %s\n", sLibraryName.c_str());
    }
    state.nUVMode = writer.m_eUVMode;
    if (state.nUVMode == 2 && !mesh.HasUVSet(0))
        state.nUVMode = 0;
    if (state.nUVMode == 4) {
        if (state.pSurface && state.pSurface->GetNumUVLayers() > 0)
            state.pLayer = state.pSurface->UVLayers()[0];
        else
            state.nUVMode = 0;
    }
    if (pProgress) {
        pProgress->SetArguments(mesh.GetVertexCount(), 0);
        pProgress->SetText("Writing %1 vertices...");
    }
    if (state.bLibrary)
        out << "mtllib " << QuotedName(sLibraryName) << "\n";
    WriteObjVertices(writer, state, out);
    WriteObjTexCoords(state, out);
    if (pProgress) {
        pProgress->SetArguments(mesh.GetTriangleCount(), 0);
        pProgress->SetText("Writing %1 faces...");
    }
    WriteObjFaces(writer, state, out);
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

bool MeshIO::Write_MTL(MeshFileWriter& writer, const MaterialSetPtr& pMaterials, const std::wstring& sPath)
{
    MeshFileOutput file;
    if (!file.Open(sPath)) {
        writer.m_sError = "Cannot open or write to file" + platform::win::toOsText(sPath);
        return false;
    }
    std::ostream& out = file.Stream();
    out.precision(10);
    for (const MaterialPtr& pMaterial : pMaterials->Materials()) {
        out << "newmtl " << pMaterial->GetName() << "\n";
        out << "Ka 1.000000 1.000000 1.000000\n";
        out << "Ks 0.000000 0.000000 0.000000\n";
        out << "d 1\n";
        out << "Ns 0.00000\n";
        out << "illum 1\n";
        if (!pMaterial->GetDiffuseMapPath().empty())
            out << "map_Kd " << QuotedName(platform::win::toOsText(pMaterial->GetDiffuseMapPath())) << "\n";
        out << "\n";
    }
    out << "newmtl NO_MATERIAL\nKa 1.000000 0.000000 0.000000\nKs 0.000000 0.000000 0.000000\nd 1\n"
           "Ns 0.00000\nillum 1\n";
    if (!file.Commit()) {
        writer.m_sError = "Cannot open or write to file" + platform::win::toOsText(sPath);
        return false;
    }
    return true;
}

} // namespace gsk
