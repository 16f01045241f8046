// PLY polygon files: ASCII and binary little-endian read, ASCII written.
// Binary bodies are decoded by the header's own property list (every
// element, every property, in declaration order), so files with other
// layouts either load as declared or are refused with a message naming the
// type or the byte where they end.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/debug/DebugOutput.h"
#include "sculpt/libgeometry/debug/DebugPrintf.h"
#include "sculpt/libgeometry/geometry/TextParsing.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/IMeshIOProgress.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/MeshPolygons.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"

#include <algorithm>
#include <climits>
#include <iostream>

namespace gsk {
namespace {

constexpr std::size_t kMaxPlyLine = 1023;
using platform::bytes::ByteCursor;

enum class PlyFormat { None, Ascii, BinaryLittleEndian };

// Byte width of a scalar type name, 0 for a name that is not one.
std::size_t ScalarBytes(std::string_view type)
{
    if (type == "char" || type == "uchar" || type == "int8" || type == "uint8")
        return 1;
    if (type == "short" || type == "ushort" || type == "int16" || type == "uint16")
        return 2;
    if (type == "int" || type == "uint" || type == "float" || type == "int32" || type == "uint32" ||
        type == "float32")
        return 4;
    if (type == "double" || type == "float64")
        return 8;
    return 0;
}

double ReadScalar(ByteCursor& cursor, const std::string& type)
{
    if (type == "char" || type == "int8")
        return cursor.little<std::int8_t>();
    if (type == "uchar" || type == "uint8")
        return cursor.little<std::uint8_t>();
    if (type == "short" || type == "int16")
        return cursor.little<std::int16_t>();
    if (type == "ushort" || type == "uint16")
        return cursor.little<std::uint16_t>();
    if (type == "int" || type == "int32")
        return cursor.little<std::int32_t>();
    if (type == "uint" || type == "uint32")
        return cursor.little<std::uint32_t>();
    if (type == "float" || type == "float32")
        return cursor.little<float>();
    return cursor.little<double>();
}

struct PlyProperty {
    std::string name;
    std::string type;      // scalar type, or the item type of a list
    std::string countType; // empty for a scalar
};

struct PlyElement {
    std::string name;
    long long count = 0;
    std::vector<PlyProperty> properties;
};

struct PlyHeader {
    PlyFormat format = PlyFormat::None;
    std::vector<PlyElement> elements;
    int vertexElement = -1, faceElement = -1;
    int column[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}; // x y z nx ny nz red green blue alpha
    bool bPositionsFloat = true, bPositionsDouble = true, bNormalsFloat = true, bColorsUchar = true;
    bool bFaceList = false;
    int faceListProperty = -1;
    std::size_t nBodyStart = 0;
    bool bTerminated = false;

    bool HasNormals() const { return column[3] >= 0 && column[4] >= 0 && column[5] >= 0; }
    bool HasColors() const { return column[6] >= 0 && column[7] >= 0 && column[8] >= 0; }
};

const char* const kVertexNames[10] = {"x", "y", "z", "nx", "ny", "nz", "red", "green", "blue", "alpha"};

bool IsListType(std::string_view type)
{
    return type == "uchar" || type == "int" || type == "uint" || type == "ushort";
}

void ParseProperty(PlyHeader& header, const std::vector<std::string_view>& words)
{
    if (header.elements.empty())
        return;
    PlyElement& element = header.elements.back();
    const int index = int(header.elements.size()) - 1;
    if (words.size() == 3) {
        const std::string type(words[1]), name(words[2]);
        element.properties.push_back({name, type, std::string()});
        if (index != header.vertexElement)
            return;
        for (int k = 0; k < 10; ++k) {
            if (name != kVertexNames[k])
                continue;
            header.column[k] = int(element.properties.size()) - 1;
            if (k < 3) {
                header.bPositionsFloat = header.bPositionsFloat && type == "float";
                header.bPositionsDouble = header.bPositionsDouble && type == "double";
            } else if (k < 6) {
                header.bNormalsFloat = header.bNormalsFloat && type == "float";
            } else {
                header.bColorsUchar = header.bColorsUchar && type == "uchar";
            }
        }
    } else if (words.size() == 5 && words[1] == "list") {
        const std::string countType(words[2]), itemType(words[3]), name(words[4]);
        element.properties.push_back({name, itemType, countType});
        if (index == header.faceElement && (name == "vertex_indices" || name == "vertex_index") &&
            IsListType(countType) && IsListType(itemType) && !header.bFaceList) {
            header.bFaceList = true;
            header.faceListProperty = int(element.properties.size()) - 1;
        }
    }
}

void ParseHeader(const MeshFileBytes& file, PlyHeader& header)
{
    TextLineReader lines(file.Cursor(), kMaxPlyLine);
    std::vector<std::string_view> words;
    std::string_view line;
    while (lines.Next(line)) {
        const std::size_t cr = line.find('\r');
        if (cr != std::string_view::npos)
            line.remove_suffix(1);
        SplitWords(line, " \t", true, words);
        if (words.empty())
            continue;
        if (words[0] == "end_header") {
            header.bTerminated = true;
            header.nBodyStart = lines.Position();
            return;
        }
        if (words[0] == "format" && words.size() >= 2) {
            if (words[1] == "ascii")
                header.format = PlyFormat::Ascii;
            else if (words[1] == "binary_little_endian")
                header.format = PlyFormat::BinaryLittleEndian;
        } else if (words[0] == "element" && words.size() >= 3) {
            PlyElement element;
            element.name = std::string(words[1]);
            element.count = std::max<long long>(0, std::atoll(std::string(words[2]).c_str()));
            header.elements.push_back(element);
            if (element.name == "vertex" && header.vertexElement < 0)
                header.vertexElement = int(header.elements.size()) - 1;
            else if (element.name == "face" && header.faceElement < 0)
                header.faceElement = int(header.elements.size()) - 1;
        } else if (words[0] == "property") {
            ParseProperty(header, words);
        }
    }
}

const char* HeaderError(const PlyHeader& header)
{
    if (!header.bTerminated)
        return "header did not terminate";
    if (header.format == PlyFormat::None)
        return "unknown PLY format (not ascii 1.0 or binary_little_endian 1.0)";
    if (!header.bFaceList)
        return "face property has unknown type";
    if (!header.bPositionsFloat && !header.bPositionsDouble)
        return "position property has unknown type";
    if (!header.bNormalsFloat)
        return "normal property has unknown type";
    if (!header.bColorsUchar)
        return "color property has unknown type";
    if (header.column[0] < 0 || header.column[1] < 0 || header.column[2] < 0)
        return "no vertex position properties";
    return nullptr;
}

// Adds a face of n indices: one triangle, or a fan recorded as one polygon
// when bPolygon is set. Faces with a repeated or missing vertex are skipped.
void AddFace(GSurface& surface, const std::vector<unsigned>& indices, bool bPolygon)
{
    VFTriangleMesh& mesh = surface.Mesh();
    if (indices.size() < 3) {
        std::cerr << "face has less than 3 vertices" << std::endl;
        return;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (!mesh.IsVertex(indices[i]))
            return;
        for (std::size_t j = 0; j < i; ++j)
            if (indices[i] == indices[j])
                return;
    }
    if (indices.size() == 3) {
        mesh.AppendTriangle(indices[0], indices[1], indices[2]);
        return;
    }
    MeshPolygons* pPolygons = bPolygon ? surface.Polygons() : nullptr;
    const int polygon = pPolygons ? pPolygons->NewPolygon(unsigned(indices.size() - 2)) : -1;
    for (std::size_t k = 1; k + 1 < indices.size(); ++k) {
        const unsigned t = mesh.AppendTriangle(indices[0], indices[k], indices[k + 1]);
        if (pPolygons && t != IMesh::InvalidID)
            pPolygons->AddTriangle(polygon, t);
    }
    if (pPolygons)
        pPolygons->SetPolygonVertices(unsigned(polygon), std::vector<std::uint32_t>(indices.begin(), indices.end()),
                                      nullptr);
}

void AddVertex(VFTriangleMesh& mesh, const double values[10], const PlyHeader& header, bool bColorBytes)
{
    const Vector3f position{float(values[0]), float(values[1]), float(values[2])};
    const Vector3f normal = header.HasNormals() ? Vector3f(float(values[3]), float(values[4]), float(values[5]))
                                                : Vector3f(0, 0, 1);
    const unsigned v = mesh.AppendVertex(position, &normal);
    Color4f color(1, 1, 1, 1);
    if (header.HasColors()) {
        const auto channel = [&](int k) { return float(static_cast<long long>(values[k]) & 0xFF) / 255.0f; };
        color = Color4f(channel(6), channel(7), channel(8), 1.0f);
        if (bColorBytes && header.column[9] >= 0)
            color.a = channel(9);
    }
    mesh.SetVertexColor(v, color);
}

class PlyProgress
{
public:
    PlyProgress(IMeshIOProgress* pProgress, const char* pText) : m_pProgress(pProgress), m_pText(pText) {}
    void Step(unsigned nVertices, unsigned nFaces, std::size_t nPosition)
    {
        if (!m_pProgress || ++m_nSteps % 1000 != 0)
            return;
        m_pProgress->SetArguments(nVertices, nFaces);
        m_pProgress->SetText(m_pText);
        m_pProgress->SetValue(std::uint32_t(nPosition));
    }

private:
    IMeshIOProgress* m_pProgress;
    const char* m_pText;
    unsigned m_nSteps = 0;
};

bool ReadAsciiBody(MeshFileReader& reader, const MeshFileBytes& file, const PlyHeader& header, GSurface& surface)
{
    ByteCursor cursor = file.Cursor();
    cursor.seek(header.nBodyStart);
    TextLineReader lines(cursor, kMaxPlyLine);
    PlyProgress progress(reader.m_pProgress, "Parsing ascii PLY (%1 vertices, %2 faces)");
    std::vector<std::string_view> words;
    std::string_view line;
    VFTriangleMesh& mesh = surface.Mesh();
    unsigned nFaces = 0;
    for (int e = 0; e < int(header.elements.size()); ++e) {
        const PlyElement& element = header.elements[e];
        for (long long r = 0; r < element.count; ++r) {
            if (!lines.Next(line))
                return true; // the body ends before its counts
            progress.Step(mesh.GetVertexCount(), nFaces, lines.Position());
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            SplitWords(line, " \t", true, words);
            if (e == header.vertexElement) {
                if (words.size() < element.properties.size()) {
                    reader.m_sError = "invalid vertex record";
                    return false;
                }
                double values[10] = {};
                for (int k = 0; k < 10; ++k)
                    if (header.column[k] >= 0)
                        values[k] = k < 6 ? ParseNumber(std::string(words[header.column[k]]))
                                          : double(std::atoi(std::string(words[header.column[k]]).c_str()));
                AddVertex(mesh, values, header, false);
            } else if (e == header.faceElement) {
                if (words.empty())
                    continue;
                const unsigned n = unsigned(std::atoi(std::string(words[0]).c_str()));
                if (words.size() < std::size_t(n) + 1)
                    continue;
                std::vector<unsigned> indices(n);
                for (unsigned i = 0; i < n; ++i)
                    indices[i] = unsigned(std::atoi(std::string(words[i + 1]).c_str()));
                ++nFaces;
                AddFace(surface, indices, true);
            }
        }
    }
    return true;
}

bool ReadBinaryBody(MeshFileReader& reader, const MeshFileBytes& file, const PlyHeader& header, GSurface& surface)
{
    ByteCursor cursor = file.Cursor();
    cursor.seek(header.nBodyStart);
    for (const PlyElement& element : header.elements)
        for (const PlyProperty& property : element.properties)
            if (ScalarBytes(property.type) == 0 || (!property.countType.empty() && ScalarBytes(property.countType) == 0)) {
                reader.m_sError = "PLY property " + property.name + " of element " + element.name +
                                  " has a type a binary body cannot be read with";
                return false;
            }
    PlyProgress progress(reader.m_pProgress, "Parsing binary PLY (%1 vertices, %2 faces)");
    VFTriangleMesh& mesh = surface.Mesh();
    unsigned nFaces = 0;
    std::vector<unsigned> indices;
    for (int e = 0; e < int(header.elements.size()); ++e) {
        const PlyElement& element = header.elements[e];
        // Records without properties take no bytes, whatever their count.
        if (element.properties.empty())
            continue;
        for (long long r = 0; r < element.count; ++r) {
            const std::size_t recordStart = cursor.position();
            double values[10] = {};
            indices.clear();
            for (int p = 0; p < int(element.properties.size()); ++p) {
                const PlyProperty& property = element.properties[p];
                if (property.countType.empty()) {
                    const double value = ReadScalar(cursor, property.type);
                    if (e == header.vertexElement)
                        for (int k = 0; k < 10; ++k)
                            if (header.column[k] == p)
                                values[k] = value;
                    continue;
                }
                const double count = ReadScalar(cursor, property.countType);
                const std::size_t n = count > 0 ? std::size_t(count) : 0;
                if (!cursor.fits(n, ScalarBytes(property.type)))
                    break;
                const bool bIndices = e == header.faceElement && p == header.faceListProperty;
                for (std::size_t i = 0; i < n; ++i) {
                    const double value = ReadScalar(cursor, property.type);
                    if (bIndices)
                        indices.push_back(value >= 0 && value <= double(UINT_MAX) ? unsigned(value)
                                                                                   : IMesh::InvalidID);
                }
            }
            if (!cursor.ok()) {
                reader.m_sError = "PLY " + element.name + " " + std::to_string(r) + " at byte " +
                                  std::to_string(recordStart) + " is cut short: " + cursor.shortfallText();
                return false;
            }
            if (e == header.vertexElement) {
                AddVertex(mesh, values, header, true);
            } else if (e == header.faceElement) {
                ++nFaces;
                AddFace(surface, indices, false);
            }
            progress.Step(mesh.GetVertexCount(), nFaces, cursor.position());
        }
    }
    return true;
}

} // namespace

bool MeshIO::Read_PLY(MeshFileReader& reader)
{
    boost::shared_ptr<GSurface> pSurface(new GSurface());
    reader.m_vObjects.push_back({std::string(), pSurface});
    pSurface->Mesh().Clear(false);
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
    qvt_debug::DebugTimerStart(0);
    if (pProgress)
        pProgress->SetText("Parsing PLY");
    PlyHeader header;
    ParseHeader(file, header);
    if (const char* error = HeaderError(header)) {
        reader.m_sError = error;
        return false;
    }
    const bool bRead = header.format == PlyFormat::Ascii ? ReadAsciiBody(reader, file, header, *pSurface)
                                                         : ReadBinaryBody(reader, file, header, *pSurface);
    if (!bRead)
        return false;
    qvt_debug::DebugTimerStop(0);
    DebugPrintf("[MeshIO] took %4.5fs to parse PLY\n", qvt_debug::DebugTimerSeconds(0));
    return true;
}

bool MeshIO::Write_PLY(MeshFileWriter& writer)
{
    if (writer.m_vObjects.empty() || !writer.m_vObjects[0].pMesh) {
        writer.m_sError = "No object to write";
        return false;
    }
    const VFTriangleMesh& mesh = *writer.m_vObjects[0].pMesh;
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out.precision(10);
    out << "ply\nformat ascii 1.0\ncomment plexar generated\n";
    out << "element vertex " << mesh.GetVertexCount() << "\n";
    out << "property float x\nproperty float y\nproperty float z\n";
    out << "property float nx\nproperty float ny\nproperty float nz\n";
    out << "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    // Alpha is declared only when the vertex lines carry it, so that the
    // file always matches its own header.
    if (writer.m_bColorAlpha)
        out << "property uchar alpha\n";
    out << "element face " << mesh.GetTriangleCount() << "\n";
    out << "property list uchar int vertex_indices\nend_header\n";
    std::vector<unsigned> plyIndex(mesh.GetMaxVertexID(), IMesh::InvalidID);
    unsigned nNext = 0;
    for (unsigned v : mesh.Vertices()) {
        plyIndex[v] = nNext++;
        Vector3f p, n;
        mesh.GetVertex(v, p, &n);
        std::array<double, 3> pd{p.X(), p.Y(), p.Z()};
        std::array<float, 3> nf{n.X(), n.Y(), n.Z()};
        for (const auto& frame : writer.m_vTransforms) {
            pd = frame.TransformPoint(pd);
            nf = frame.TransformNormal(nf);
        }
        const Color4f color = mesh.GetVertexColor(v);
        const auto byte = [](float c) { return std::clamp(int(c * 255.0f), 0, 255); };
        out << float(pd[0]) << " " << float(pd[1]) << " " << float(pd[2]) << " " << nf[0] << " " << nf[1] << " "
            << nf[2] << " " << byte(color.r) << " " << byte(color.g) << " " << byte(color.b);
        if (writer.m_bColorAlpha)
            out << " " << byte(color.a);
        out << "\n";
    }
    for (unsigned t : mesh.Triangles()) {
        const unsigned* v = mesh.GetTriangle(t);
        out << "3 " << plyIndex[v[0]] << " " << plyIndex[v[1]] << " " << plyIndex[v[2]] << " \n";
    }
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

} // namespace gsk
