// STL, ASCII or binary. Reading parses one triangle soup per ASCII solid or
// binary block, welds it into a mesh by the reader's weld strategy, closes the
// small holes STL files typically leave and gives one surface per soup.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/base/lgAssert.h"
#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/TextParsing.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IMeshIOProgress.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/STLCleanup.h"
#include "sculpt/libgeometry/mesh/STLSoupWeld.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include "platform/win/TextCodec.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace gsk {
namespace {

constexpr std::size_t kHeaderBytes = 80;
constexpr std::size_t kRecordBytes = 50;
constexpr std::size_t kMaxAsciiLine = 1023;

using platform::bytes::ByteCursor;

// Shortest and summed length of the soup's edges longer than the tolerance.
struct EdgeStats {
    double dMin = DBL_MAX;
    double dSum = 0;
    void Add(const Vector3d& a, const Vector3d& b, double dTolerance)
    {
        const double length = (b - a).Length();
        if (length > dTolerance) {
            dMin = std::min(dMin, length);
            dSum += length;
        }
    }
};

bool BuildMesh(const STLSolid& soup, VFTriangleMesh& mesh, STLWeldStrategy eStrategy, double d, bool bColors)
{
    switch (eStrategy) {
    case STLWeldStrategy::None:
        return GenerateMesh_Exact(soup, mesh, false, bColors);
    case STLWeldStrategy::Exact:
        return GenerateMesh_Exact(soup, mesh, true, bColors);
    case STLWeldStrategy::Tolerance:
        return GenerateMesh_Tolerance(soup, mesh, d * d, bColors);
    default:
        break;
    }
    lgASSERT(eStrategy == STLWeldStrategy::Adaptive);
    // The exact weld stands unless the tolerance weld leaves fewer open edges.
    if (!GenerateMesh_Exact(soup, mesh, true, bColors))
        return false;
    const std::uint32_t nExact = CountOpenEdges(mesh);
    if (nExact == 0)
        return true;
    mesh.Clear(false);
    if (!GenerateMesh_Tolerance(soup, mesh, d * d, bColors))
        return false;
    if (CountOpenEdges(mesh) > nExact) {
        mesh.Clear(false);
        return GenerateMesh_Exact(soup, mesh, true, bColors);
    }
    return true;
}

// One surface per soup, appended to the reader's objects.
bool AddSurface(MeshFileReader& reader, const STLSolid& soup, double d, bool bColors)
{
    boost::shared_ptr<GSurface> pSurface(new GSurface());
    reader.m_vObjects.push_back({std::string(), pSurface});
    VFTriangleMesh& mesh = pSurface->Mesh();
    mesh.Clear(false);
    if (!BuildMesh(soup, mesh, reader.m_eSTLWeldStrategy, d, bColors)) {
        reader.m_sError = "Error generating STL mesh";
        return false;
    }
    if (reader.m_eSTLWeldStrategy != STLWeldStrategy::None)
        CleanupSTL(mesh);
    return true;
}

bool ReadBinary(MeshFileReader& reader, const MeshFileBytes& file)
{
    IMeshIOProgress* pProgress = reader.m_pProgress;
    const std::uint32_t size = std::uint32_t(file.Size());
    if (pProgress) {
        pProgress->SetRange(size);
        pProgress->SetValue(0);
    }
    ByteCursor cursor = file.Cursor();
    if (!cursor.skip(kHeaderBytes)) {
        reader.m_sError = "Binary STL file is shorter than its 80-byte header (" + std::to_string(file.Size()) +
                          " bytes)";
        return false;
    }
    const double dTolerance = reader.m_dSTLWeldTolerance;
    while (!cursor.atEnd()) {
        // Fewer than four bytes after the last block cannot start another.
        if (cursor.remaining() < 4)
            return true;
        const std::size_t blockStart = cursor.position();
        const std::uint32_t n = cursor.u32();
        if (n == 0 || n > (size / kRecordBytes) * 5) {
            reader.m_vObjects.push_back({std::string(), boost::shared_ptr<GSurface>(new GSurface())});
            reader.m_sError = "Binary STL block at byte " + std::to_string(blockStart) + " declares " +
                              std::to_string(n) + " triangles";
            return false;
        }
        if (!cursor.fits(n, kRecordBytes)) {
            reader.m_sError = "Binary STL block at byte " + std::to_string(blockStart) + " declares " +
                              std::to_string(n) + " triangles, but only " + std::to_string(cursor.remaining()) +
                              " bytes follow";
            return false;
        }
        if (pProgress)
            pProgress->SetText("Reading Triangles");
        STLSolid soup;
        soup.vPositions.reserve(std::size_t(n) * 3);
        soup.vTriangles.reserve(n);
        EdgeStats stats;
        bool bColors = false;
        for (std::uint32_t i = 0; i < n; ++i) {
            cursor.skip(12);
            const std::uint32_t p = std::uint32_t(soup.vPositions.size());
            for (int k = 0; k < 3; ++k) {
                const float x = cursor.little<float>(), y = cursor.little<float>(), z = cursor.little<float>();
                soup.vPositions.emplace_back(x, y, z);
            }
            const std::uint16_t attribute = cursor.u16();
            STLTriangle tri{{p, p + 1, p + 2}};
            if (attribute & 0x8000) {
                tri.color = Color4f(float((attribute >> 10) & 31) / 31.0f, float((attribute >> 5) & 31) / 31.0f,
                                    float(attribute & 31) / 31.0f, 1.0f);
                bColors = true;
            }
            soup.vTriangles.push_back(tri);
            stats.Add(soup.vPositions[p], soup.vPositions[p + 1], dTolerance);
            stats.Add(soup.vPositions[p + 1], soup.vPositions[p + 2], dTolerance);
            stats.Add(soup.vPositions[p + 2], soup.vPositions[p], dTolerance);
            if (pProgress && i % 1000 == 0) {
                pProgress->SetArguments(i, n);
                pProgress->SetText("Read %1 of %2 faces");
                pProgress->SetValue(std::uint32_t(cursor.position() - blockStart));
            }
        }
        DebugPrintf("[Read_STL_BINARY] min edge len %f   avg %f\n", stats.dMin, stats.dSum / (3.0 * n));
        const double d = std::min(stats.dMin / 10.0, dTolerance);
        if (pProgress)
            pProgress->SetText("Generating Mesh...");
        if (!AddSurface(reader, soup, d, bColors))
            return false;
    }
    return true;
}

struct AsciiState {
    std::vector<STLSolid> solids;
    std::vector<std::uint32_t> loop;
    bool bInSolid = false, bInFacet = false, bInLoop = false;
    unsigned nVertices = 0, nFaces = 0;
    EdgeStats stats;
};

void EndLoop(AsciiState& state, double dTolerance)
{
    if (!state.bInLoop)
        DebugPrintf("MeshIO::Read_STL() got endloop when not in loop!\n");
    state.bInLoop = false;
    ++state.nFaces;
    if (state.solids.empty() || state.loop.size() < 3)
        return;
    STLSolid& solid = state.solids.back();
    const std::vector<std::uint32_t>& l = state.loop;
    for (std::size_t j = 1; j + 1 < l.size(); ++j)
        solid.vTriangles.push_back(STLTriangle{{l[0], l[j], l[j + 1]}});
    state.stats.Add(solid.vPositions[l[0]], solid.vPositions[l[1]], dTolerance);
    state.stats.Add(solid.vPositions[l[1]], solid.vPositions[l[2]], dTolerance);
    state.stats.Add(solid.vPositions[l[2]], solid.vPositions[l[0]], dTolerance);
}

void ParseAsciiLine(AsciiState& state, const std::vector<std::string_view>& words, double dTolerance)
{
    if (words.empty())
        return;
    const std::string_view first = words[0];
    if (first == "solid") {
        state.bInSolid = true;
        state.solids.emplace_back();
        // Loop corners index their own solid's positions: a loop left open
        // by the previous solid ends here.
        state.loop.clear();
    } else if (first == "endsolid") {
        if (!state.bInSolid)
            DebugPrintf("MeshIO::Read_STL() got endsolid without being in solid!\n");
        state.bInSolid = false;
    } else if (first == "facet") {
        state.bInFacet = true;
        if (!state.bInSolid)
            DebugPrintf("MeshIO::Read_STL() got facet without being in solid!\n");
    } else if (first == "endfacet") {
        if (!state.bInFacet)
            DebugPrintf("MeshIO::Read_STL() got endfacet without starting facet!\n");
        state.bInFacet = false;
    } else if (first == "outer" && words.size() >= 2 && words[1] == "loop") {
        if (state.bInLoop)
            DebugPrintf("MeshIO::Read_STL() got outer loop while already in loop!\n");
        state.loop.clear();
        state.bInLoop = true;
    } else if (first == "vertex" && words.size() >= 4) {
        if (!state.bInLoop)
            DebugPrintf("MeshIO::Read_STL() got vertex when not in loop!\n");
        ++state.nVertices;
        // A corner before the first solid has no solid to go into.
        if (state.solids.empty())
            return;
        STLSolid& solid = state.solids.back();
        solid.vPositions.emplace_back(ParseNumber(std::string(words[1])), ParseNumber(std::string(words[2])),
                                      ParseNumber(std::string(words[3])));
        state.loop.push_back(std::uint32_t(solid.vPositions.size() - 1));
    } else if (first == "endloop") {
        EndLoop(state, dTolerance);
    }
}

bool ReadAscii(MeshFileReader& reader, const MeshFileBytes& file)
{
    IMeshIOProgress* pProgress = reader.m_pProgress;
    if (pProgress) {
        pProgress->SetRange(std::uint32_t(file.Size()));
        pProgress->SetValue(0);
        pProgress->SetText("Parsing STL");
    }
    qvt_debug::DebugTimerStart(0);
    const double dTolerance = reader.m_dSTLWeldTolerance;
    AsciiState state;
    TextLineReader lines(file.Cursor(), kMaxAsciiLine);
    std::vector<std::string_view> words;
    std::string_view line;
    while (lines.Next(line)) {
        SplitWords(line, " \t\r\n", false, words);
        ParseAsciiLine(state, words, dTolerance);
        if (pProgress && lines.LineNumber() % 1000 == 0) {
            pProgress->SetArguments(state.nVertices, state.nFaces);
            pProgress->SetText("Parsing STL (%1 vertices, %2 faces)");
            pProgress->SetValue(std::uint32_t(lines.Position()));
        }
    }
    if (state.solids.empty() || state.solids[0].vTriangles.empty() || state.solids[0].vPositions.empty()) {
        // A binary file whose header happens to start with "solid".
        reader.m_vObjects.clear();
        return ReadBinary(reader, file);
    }
    if (pProgress)
        pProgress->SetText("Generating Mesh...");
    const double d = std::max(state.stats.dMin / 10.0, dTolerance);
    std::size_t nTriangles = 0;
    for (STLSolid& solid : state.solids) {
        if (!AddSurface(reader, solid, d, false))
            return false;
        nTriangles += solid.vTriangles.size();
        solid = STLSolid();
    }
    DebugPrintf("[Read_STL_ASCII] min edge len %f   avg %f\n", state.stats.dMin,
                state.stats.dSum / (3.0 * double(nTriangles)));
    qvt_debug::DebugTimerStop(0);
    DebugPrintf("[MeshIO] took %4.5fs to read STL\n", qvt_debug::DebugTimerSeconds(0));
    return true;
}

bool LoadOrReport(MeshFileReader& reader, MeshFileBytes& file)
{
    if (file.Load(reader.m_sPath))
        return true;
    reader.m_sError = "Cannot open file";
    return false;
}

Vector3f TriangleUnitNormal(const Vector3f p[3])
{
    Vector3f n = (p[1] - p[0]).Cross(p[2] - p[0]);
    const float length = n.Length();
    // Adding zero turns a negative zero into the zero the file should show.
    return length > 0 ? n / length + Vector3f(0, 0, 0) : Vector3f(0, 0, 0);
}

std::array<double, 3> Placed(const MeshFileWriter& writer, const Vector3f& p)
{
    std::array<double, 3> q{p.X(), p.Y(), p.Z()};
    for (const auto& frame : writer.m_vTransforms)
        q = frame.TransformPoint(q);
    return q;
}

std::string QuotedBaseName(const std::wstring& sBaseName)
{
    std::string quoted = "\"";
    for (char c : platform::win::toOsText(sBaseName)) {
        if (c == '"' || c == '&')
            quoted += '&';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

bool MeshIO::Read_STL(MeshFileReader& reader)
{
    MeshFileBytes file;
    if (!LoadOrReport(reader, file))
        return false;
    char header[kHeaderBytes + 1] = {};
    if (file.Size() > 0)
        std::memcpy(header, file.Bytes().data(), std::min(file.Size(), kHeaderBytes));
    DebugPrintf("STL header is %s\n", header);
    std::size_t start = 0;
    while (start < 10 && header[start] == ' ')
        ++start;
    const std::string word(header + start, 5);
    DebugPrintf("STR IS %s\n", word.c_str());
    if (word == "solid" || word == "SOLID") {
        reader.m_bBinary = 0;
        return ReadAscii(reader, file);
    }
    reader.m_bBinary = 1;
    return ReadBinary(reader, file);
}

bool MeshIO::Read_STL_ASCII(MeshFileReader& reader)
{
    MeshFileBytes file;
    return LoadOrReport(reader, file) && ReadAscii(reader, file);
}

bool MeshIO::Read_STL_BINARY(MeshFileReader& reader)
{
    MeshFileBytes file;
    return LoadOrReport(reader, file) && ReadBinary(reader, file);
}

bool MeshIO::Write_STL_ASCII(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out.precision(12);
    const std::string name = QuotedBaseName(writer.m_sBaseName);
    for (const MeshFileWriter::WriteObject& object : writer.m_vObjects) {
        out << "solid " << name << "\n";
        if (object.pMesh)
            for (unsigned t : object.pMesh->Triangles()) {
                Vector3f p[3];
                object.pMesh->GetTriVertices(t, p);
                const Vector3f n = TriangleUnitNormal(p);
                out << "  facet normal " << n.X() << " " << n.Y() << " " << n.Z() << "\n";
                out << "    outer loop\n";
                for (const Vector3f& corner : p) {
                    const std::array<double, 3> q = Placed(writer, corner);
                    out << "      vertex " << float(q[0]) << " " << float(q[1]) << " " << float(q[2]) << "\n";
                }
                out << "    endloop\n";
                out << "  endfacet\n";
            }
        out << "endsolid " << name << "\n";
    }
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

bool MeshIO::Write_STL_BINARY(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    char header[kHeaderBytes];
    std::memset(header, '-', sizeof header);
    const char kTitle[] = "PLEXAR-STL-BINARY-FORMAT";
    std::memcpy(header, kTitle, sizeof kTitle - 1);
    header[79] = 0;
    out.write(header, sizeof header);
    for (const MeshFileWriter::WriteObject& object : writer.m_vObjects) {
        const VFTriangleMesh* pMesh = object.pMesh;
        char count[4];
        platform::bytes::storeLittle<std::uint32_t>(count, pMesh ? pMesh->GetTriangleCount() : 0);
        out.write(count, 4);
        if (!pMesh)
            continue;
        for (unsigned t : pMesh->Triangles()) {
            char record[kRecordBytes];
            Vector3f p[3];
            pMesh->GetTriVertices(t, p);
            const Vector3f n = TriangleUnitNormal(p);
            for (int k = 0; k < 3; ++k)
                platform::bytes::storeLittle<float>(record + 4 * k, n[k]);
            for (int c = 0; c < 3; ++c) {
                const std::array<double, 3> q = Placed(writer, p[c]);
                for (int k = 0; k < 3; ++k)
                    platform::bytes::storeLittle<float>(record + 12 + 12 * c + 4 * k, float(q[k]));
            }
            const unsigned* v = pMesh->GetTriangle(t);
            int channel[3];
            for (int k = 0; k < 3; ++k) {
                const float mean = (pMesh->GetVertexColor(v[0])[k] + pMesh->GetVertexColor(v[1])[k] +
                                    pMesh->GetVertexColor(v[2])[k]) / 3.0f;
                channel[k] = std::clamp(int(mean * 31.0f), 0, 31);
            }
            platform::bytes::storeLittle<std::uint16_t>(
                record + 48, std::uint16_t(0x8000 | channel[0] << 10 | channel[1] << 5 | channel[2]));
            out.write(record, sizeof record);
        }
    }
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

} // namespace gsk
