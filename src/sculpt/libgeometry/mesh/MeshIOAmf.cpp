// AMF, the XML form kept to what this library keeps of a mesh: a length unit,
// materials with a name and a colour, and objects of one triangle mesh each.
// The XML parser resolves no external entities.

#include "sculpt/libgeometry/mesh/MeshIO.h"

#include "sculpt/libgeometry/geometry/TextParsing.h"
#include "sculpt/libgeometry/mesh/GSurface.h"
#include "sculpt/libgeometry/mesh/MaterialSet.h"
#include "sculpt/libgeometry/mesh/MeshFileData.h"
#include "sculpt/libgeometry/mesh/MeshFileReader.h"
#include "sculpt/libgeometry/mesh/MeshFileWriter.h"
#include "sculpt/libgeometry/mesh/VFTriangleMesh.h"
#include "sculpt/libgeometry/mesh_processing/MeshSubsetUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>

namespace gsk {
namespace {

const char* const kUnitNames[9] = {"", "centimeter", "inch", "millimeter", "", "", "", "", ""};

// atoi of an element's text: blanks, a sign and the leading digits; -1 for
// text that names no vertex (no digits, or a negative number).
long long VertexNumber(const pugi::xml_node& node)
{
    const char* text = node.child_value();
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool bNegative = false;
    if (*text == '+' || *text == '-')
        bNegative = *text++ == '-';
    long long value = 0;
    bool bDigits = false;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = std::min<long long>(value * 10 + (*text - '0'), 1LL << 40);
        bDigits = true;
    }
    if (!bDigits)
        return 0;
    return bNegative ? -value : value;
}

boost::shared_ptr<GSurface> ReadObject(const pugi::xml_node& object)
{
    const pugi::xml_node meshNode = object.child("mesh");
    const pugi::xml_node vertices = meshNode.child("vertices");
    const pugi::xml_node volume = meshNode.child("volume");
    if (!meshNode || !vertices || !volume)
        return {};
    boost::shared_ptr<GSurface> pSurface(new GSurface());
    VFTriangleMesh& mesh = pSurface->Mesh();
    for (pugi::xml_node vertex : vertices.children("vertex")) {
        const pugi::xml_node coordinates = vertex.child("coordinates");
        if (!coordinates)
            continue;
        const Vector3f p(float(ParseNumber(coordinates.child_value("x"))),
                         float(ParseNumber(coordinates.child_value("y"))),
                         float(ParseNumber(coordinates.child_value("z"))));
        const unsigned v = mesh.AppendVertex(p);
        mesh.SetVertexColor(v, Color4f(1, 1, 1, 1));
    }
    for (pugi::xml_node triangle : volume.children("triangle")) {
        const long long a = VertexNumber(triangle.child("v1")), b = VertexNumber(triangle.child("v2")),
                        c = VertexNumber(triangle.child("v3"));
        // Triangles naming a missing vertex, or one vertex twice, are left out.
        const auto valid = [&](long long v) { return v >= 0 && v < (long long)mesh.GetMaxVertexID(); };
        if (!valid(a) || !valid(b) || !valid(c) || a == b || b == c || a == c)
            continue;
        mesh.AppendTriangle(unsigned(a), unsigned(b), unsigned(c));
    }
    const std::vector<unsigned> all(mesh.Vertices().begin(), mesh.Vertices().end());
    MeshUtils::EstimateNormals(mesh, all, 1, false, nullptr);
    return pSurface;
}

int ColorByte(float channel)
{
    const float scaled = channel * 255.0f;
    if (!(scaled > 0))
        return 0;
    return scaled >= 255.0f ? 255 : int(scaled);
}

// Names are text of the document: markup characters in them are escaped so
// that any name gives well-formed XML.
std::string XmlText(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

bool MeshIO::Read_AMF(MeshFileReader& reader)
{
    MeshFileBytes file;
    if (!file.Load(reader.m_sPath))
        return false;
    pugi::xml_document document;
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wnorm_attribute;
    const pugi::xml_parse_result parsed =
        document.load_buffer(file.Bytes().data(), file.Size(), options, pugi::encoding_auto);
    if (!parsed) {
        reader.m_sError = std::string("AMF file is not well-formed XML at byte ") + std::to_string(parsed.offset) +
                          ": " + parsed.description();
        return false;
    }
    const pugi::xml_node amf = document.child("amf");
    if (const pugi::xml_attribute unit = amf.attribute("unit")) {
        const std::string name = unit.value();
        for (std::int32_t code = 1; code <= 3; ++code)
            if (name == kUnitNames[code])
                reader.m_eUnits = code;
    }
    for (pugi::xml_node object : amf.children("object"))
        if (auto pSurface = ReadObject(object))
            reader.m_vObjects.push_back({std::string(), pSurface});
    return true;
}

bool MeshIO::Write_AMF(MeshFileWriter& writer)
{
    MeshFileOutput file;
    if (!file.Open(writer.m_sPath)) {
        writer.m_sError = "Cannot open file";
        return false;
    }
    std::ostream& out = file.Stream();
    out.precision(10);
    const std::int32_t unit = writer.m_eUnits >= 0 && writer.m_eUnits <= 8 ? writer.m_eUnits : 0;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out << "<amf unit=\"" << kUnitNames[unit] << "\">\n";
    std::map<const Material*, int> identifiers;
    int next = 1;
    for (const auto& object : writer.m_vObjects) {
        const MaterialSetPtr pMaterials = object.pSurface ? object.pSurface->GetMaterials() : MaterialSetPtr();
        if (!pMaterials)
            continue;
        for (const MaterialPtr& pMaterial : pMaterials->Materials()) {
            identifiers[pMaterial.get()] = next;
            out << "  <material id=\"" << next++ << "\">\n";
            out << "    <metadata type=\"name\">" << XmlText(pMaterial->GetName()) << "</metadata>\n";
            out << "    <color>\n";
            const float* color = pMaterial->Color(1);
            out << "      <r>" << ColorByte(color[0]) << "</r>\n";
            out << "      <g>" << ColorByte(color[1]) << "</g>\n";
            out << "      <b>" << ColorByte(color[2]) << "</b>\n";
            out << "    </color>\n  </material>\n";
        }
    }
    for (std::size_t i = 0; i < writer.m_vObjects.size(); ++i) {
        const MeshFileWriter::WriteObject& object = writer.m_vObjects[i];
        const VFTriangleMesh& mesh = *object.pMesh;
        out << "  <object id=\"" << i << "\">\n    <mesh>\n      <vertices>\n";
        std::vector<unsigned> number(mesh.GetMaxVertexID(), IMesh::InvalidID);
        unsigned nNext = 0;
        for (unsigned v : mesh.Vertices()) {
            Vector3f p;
            mesh.GetVertex(v, p);
            std::array<double, 3> q{p.X(), p.Y(), p.Z()};
            for (const auto& frame : writer.m_vTransforms)
                q = frame.TransformPoint(q);
            out << "        <vertex><coordinates>\n";
            out << "           <x>" << float(q[0]) << "</x> <y>" << float(q[1]) << "</y> <z>" << float(q[2])
                << "</z>\n";
            out << "        </coordinates></vertex>\n";
            number[v] = nNext++;
        }
        out << "      </vertices>\n";
        const MaterialSetPtr pMaterials = object.pSurface ? object.pSurface->GetMaterials() : MaterialSetPtr();
        const MaterialPtr pDesignated = pMaterials ? pMaterials->GetCurrentMaterial() : MaterialPtr();
        const auto found = pDesignated ? identifiers.find(pDesignated.get()) : identifiers.end();
        if (found != identifiers.end())
            out << "      <volume materialid=\"" << found->second << "\">\n";
        else
            out << "      <volume>\n";
        for (unsigned t : mesh.Triangles()) {
            const unsigned* v = mesh.GetTriangle(t);
            out << "        <triangle>\n";
            out << "           <v1>" << number[v[0]] << "</v1> <v2>" << number[v[1]] << "</v2> <v3>" << number[v[2]]
                << "</v3>\n";
            out << "        </triangle>\n";
        }
        out << "      </volume>\n    </mesh>\n  </object>\n";
    }
    out << "</amf>\n";
    if (!file.Commit()) {
        writer.m_sError = kWriteFailedText;
        return false;
    }
    writer.m_sError = "no error";
    return true;
}

} // namespace gsk
