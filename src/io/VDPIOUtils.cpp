#include "io/VDPIOUtils.h"

#include "common/util/Util.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace Morvik::IO {

using Objects::Box;
using Objects::Matrix4;
using Objects::Vector3;
using Objects::VxmFileVersion;

namespace {

const wchar_t* const kMatrixNames[16] = {L"m11", L"m12", L"m13", L"m14", L"m21", L"m22", L"m23", L"m24",
                                         L"m31", L"m32", L"m33", L"m34", L"m41", L"m42", L"m43", L"m44"};
const wchar_t* const kExtentNames[6] = {L"MinX", L"MinY", L"MinZ", L"MaxX", L"MaxY", L"MaxZ"};
constexpr std::uint32_t kNoOrigin = std::numeric_limits<std::uint32_t>::max();

Matrix4<float> readMatrix(const CVxmRecordElement& element)
{
    Matrix4<float> m;
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(element.GetNumber(kMatrixNames[i]));
    return m;
}

void writeMatrix(CVxmRecordElement& element, const Matrix4<float>& m)
{
    for (int i = 0; i < 16; ++i) element.SetNumber(kMatrixNames[i], double(m[i]));
}

Box<double> readExtents(const CVxmRecordElement& element)
{
    double v[6];
    for (int i = 0; i < 6; ++i) v[i] = element.GetNumber(kExtentNames[i]);
    return Box<double>(Vector3<double>(v[0], v[1], v[2]), Vector3<double>(v[3], v[4], v[5]));
}

void writeExtents(CVxmRecordElement& element, const Box<double>& box)
{
    const double v[6] = {box.minX(), box.minY(), box.minZ(), box.maxX(), box.maxY(), box.maxZ()};
    for (int i = 0; i < 6; ++i) element.SetNumber(kExtentNames[i], v[i]);
}

Vector3<float> readAxis(const CVxmRecordElement& element)
{
    return Vector3<float>(float(element.GetNumber(L"X")), float(element.GetNumber(L"Y")), float(element.GetNumber(L"Z")));
}

// A mask with one bit per value goes into a document as the position of its
// highest set bit plus one.
int highestBitPlusOne(std::uint32_t mask)
{
    int position = 0;
    while (mask) {
        ++position;
        mask >>= 1;
    }
    return position;
}

std::uint32_t bitOf(int value) { return value >= 1 && value <= 32 ? (std::uint32_t(1) << (value - 1)) : 0; }

std::wstring narrowToWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

} // namespace

std::shared_ptr<Objects::Model> VDPIOUtils::Convert(const CVxmHeaderData& document)
{
    auto model = std::make_shared<Objects::Model>();
    std::string versionText;
    for (wchar_t c : document.GetVersion()) versionText.push_back(c < 128 ? char(c) : '?');
    model->version = VxmFileVersion(versionText);
    const VxmFileVersion& version = model->version;
    if (document.GetSource() != 0) model->source = std::uint32_t(document.GetSource());
    if (auto* units = document.FirstChild(L"MUnits")) model->units = std::uint32_t(int(units->GetNumber(L"id")));
    if (auto* count = document.FirstChild(L"NumNodes")) model->numberOfNodes = std::uint32_t(int(count->GetNumber(L"val")));
    if (auto* extents = document.FirstChild(L"MExtents")) {
        model->modelExtents = readExtents(*extents);
        if (version < VxmFileVersion(std::string("1.8"))) model->octreeWorldExtents = model->modelExtents;
    }
    if (auto* world = document.FirstChild(L"OWExtents")) model->octreeWorldExtents = readExtents(*world);

    const CVxmRecordElement* worldMatrix = document.FirstChild(L"WorldMatrix");
    if (version < VxmFileVersion(std::string("1.9"))) {
        Matrix4<float> alignment;
        alignment.SetIdentity();
        const CVxmRecordElement* front = document.FirstChild(L"MFront");
        const CVxmRecordElement* up = document.FirstChild(L"MUp");
        if (front && up)
            alignment = Matrix4<float>::computeAlignment(Vector3<float>(0.0f), readAxis(*up), readAxis(*front),
                                                         Vector3<float>(0.0f), Vector3<float>(0.0f, 0.0f, 1.0f),
                                                         Vector3<float>(0.0f, -1.0f, 0.0f));
        Matrix4<float> scale;
        scale.SetIdentity();
        if (version < VxmFileVersion(std::string("1.6"))) {
            if (auto* scaleMatrix = document.FirstChild(L"MSMatrix")) scale = readMatrix(*scaleMatrix);
        } else if (worldMatrix) {
            Matrix4<float> stored = readMatrix(*worldMatrix);
            scale = Matrix4<float>::Scale(stored.extractScale(), Vector3<float>(0.0f));
        }
        model->worldMatrix = scale * alignment;
    } else if (worldMatrix) {
        model->worldMatrix = readMatrix(*worldMatrix);
    }
    if (auto* cs = document.FirstChild(L"GeographicCS")) model->geographicCS = cs->GetString(L"value");
    if (auto* origin = document.FirstChild(L"OriginInGeographicCS"))
        model->originInGeographicCS =
            Vector3<double>(origin->GetNumber(L"X"), origin->GetNumber(L"Y"), origin->GetNumber(L"Z"));
    return model;
}

CVxmHeaderData* VDPIOUtils::Convert(std::shared_ptr<Objects::Model> model)
{
    auto* header = new CVxmHeaderData;
    if (!model) return header;
    header->SetVersion(narrowToWide(model->version.ToString()));
    if (model->source != 0) header->SetSource(int(model->source));
    header->AddChildElement(L"MUnits")->SetNumber(L"id", int(model->units));
    writeMatrix(*header->AddChildElement(L"WorldMatrix"), model->worldMatrix);
    writeExtents(*header->AddChildElement(L"MExtents"), model->modelExtents);
    writeExtents(*header->AddChildElement(L"OWExtents"), model->octreeWorldExtents);
    header->AddChildElement(L"NumNodes")->SetNumber(L"val", int(model->numberOfNodes));
    header->AddChildElement(L"GeographicCS")->SetString(L"value", model->geographicCS);
    CVxmRecordElement* origin = header->AddChildElement(L"OriginInGeographicCS");
    origin->SetNumber(L"X", model->originInGeographicCS.x);
    origin->SetNumber(L"Y", model->originInGeographicCS.y);
    origin->SetNumber(L"Z", model->originInGeographicCS.z);
    return header;
}

Objects::RawMaterialList* VDPIOUtils::Convert(const CVxmMaterialsData& document)
{
    auto* list = new Objects::RawMaterialList;
    auto color = [](const CVxmRecordElement& c) {
        return Objects::Color3(float(c.GetNumber(L"r")), float(c.GetNumber(L"g")), float(c.GetNumber(L"b")));
    };
    for (const CVxmRecordElement* element : document.GetMaterials()) {
        Objects::RawMaterial material;
        material.materialName(element->GetString(L"name").c_str());
        material.textureTag(element->GetString(L"textureTag").c_str());
        material.opacity = float(element->GetNumber(L"opacity"));
        material.shininess = float(element->GetNumber(L"glossiness"));
        if (auto* c = element->FirstChild(L"AC")) material.ambient = color(*c);
        if (auto* c = element->FirstChild(L"DC")) material.diffuse = color(*c);
        if (auto* c = element->FirstChild(L"SC")) material.specular = color(*c);
        list->push_back(material);
    }
    return list;
}

CVxmMaterialsData* VDPIOUtils::Convert(const Objects::RawMaterialList& materials)
{
    auto* document = new CVxmMaterialsData;
    auto addColor = [](CVxmRecordElement& material, const wchar_t* tag, const Objects::Color3& c) {
        CVxmRecordElement* element = CreateVxmMaterialsElement(tag);
        element->SetNumber(L"r", double(c.red));
        element->SetNumber(L"g", double(c.green));
        element->SetNumber(L"b", double(c.blue));
        material.AddChild(element);
    };
    for (const Objects::RawMaterial& material : materials) {
        CVxmRecordElement* element = document->AddMaterial();
        element->SetString(L"name", material.materialName());
        element->SetString(L"textureTag", material.textureTag());
        element->SetNumber(L"opacity", double(material.opacity));
        element->SetNumber(L"glossiness", double(material.shininess));
        addColor(*element, L"AC", material.ambient);
        addColor(*element, L"DC", material.diffuse);
        addColor(*element, L"SC", material.specular);
    }
    return document;
}

std::shared_ptr<Objects::Metadata> VDPIOUtils::Convert(const CVxmMetaData& document)
{
    auto metadata = std::make_shared<Objects::Metadata>();
    if (document.GetIssuesState() != 0) metadata->issuesState = bitOf(document.GetIssuesState());
    for (const CVxmRecordElement* issue : document.GetIssues()) {
        Objects::Defect defect(static_cast<Objects::EVxmDefectType>(bitOf(int(issue->GetNumber(L"type")))),
                               static_cast<std::uint32_t>(issue->GetNumber(L"id")));
        defect.size = static_cast<std::int32_t>(issue->GetNumber(L"size"));
        defect.angle = issue->GetNumber(L"angle");
        defect.planar = issue->GetNumber(L"planar") != 0;
        for (const CVxmRecordElement* cell : issue->Children(L"CA")) {
            Objects::OctreeNodeAddress address;
            for (unsigned int code : cell->GetList(L"a")) address.cell.push_back(static_cast<std::uint8_t>(code));
            const std::wstring& idText = cell->GetString(L"i");
            Norvel::Esmira::Common::LMUUID id;
            if (!idText.empty() && Norvel::Esmira::Common::LMUUID::tryParse(Objects::Util::ConvertToChar(idText), id))
                address.id = id;
            defect.nodes.push_back(address);
        }
        if (defect.nodes.empty()) defect.nodes.push_back(Objects::OctreeNodeAddress());
        const std::size_t cells = defect.nodes.size();
        defect.anchorVertex.index = kNoOrigin;
        if (const CVxmRecordElement* origin = issue->FirstChild(L"ORG")) {
            const auto cell = static_cast<std::size_t>(origin->GetNumber(L"a"));
            if (cell < cells)
                defect.anchorVertex = Objects::OctreeCellVertexIndex(*(defect.nodes.begin() + cell),
                                                                     std::uint32_t(origin->GetNumber(L"i")));
        }
        for (const CVxmRecordElement* faces : issue->Children(L"CFI")) {
            const auto cell = static_cast<std::size_t>(faces->GetNumber(L"a"));
            if (cell >= cells) continue;
            for (unsigned int value : faces->GetList(L"i"))
                defect.faces.push_back({*(defect.nodes.begin() + cell), value - 1});
        }
        if (defect.type == Objects::Hole)
            for (const CVxmRecordElement* vertices : issue->Children(L"CVI")) {
                const auto cell = static_cast<std::size_t>(vertices->GetNumber(L"a"));
                if (cell >= cells) continue;
                for (unsigned int value : vertices->GetList(L"i"))
                    defect.vertices.push_back(Objects::OctreeCellVertexIndex(*(defect.nodes.begin() + cell), value - 1));
            }
        metadata->defects.push_back(defect);
    }
    const CVxmRecordElement* packer = document.GetMapPacker();
    if (packer && !packer->GetString(L"MaterialName").empty()) {
        Objects::VxmMapPacker& target = metadata->mapPacker;
        target.materialName = packer->GetString(L"MaterialName").c_str();
        auto readBounds = [](const CVxmRecordElement* e, Objects::Box2<int>& box) {
            if (!e) return;
            box.minX = int(e->GetNumber(L"MinX"));
            box.minY = int(e->GetNumber(L"MinY"));
            box.maxX = int(e->GetNumber(L"MaxX"));
            box.maxY = int(e->GetNumber(L"MaxY"));
        };
        readBounds(packer->FirstChild(L"PACKEDBOUNDS"), target.packedBounds);
        readBounds(packer->FirstChild(L"DIRTYPACKEDBOUNDS"), target.dirtyPackedBounds);
        for (const CVxmRecordElement* box : packer->Children(L"EB")) {
            Objects::Box2<int> empty;
            empty.minX = int(box->GetNumber(L"x"));
            empty.minY = int(box->GetNumber(L"y"));
            empty.maxX = empty.minX + int(box->GetNumber(L"w"));
            empty.maxY = empty.minY + int(box->GetNumber(L"h"));
            target.emptyBoxes.push_back(empty);
        }
    }
    return metadata;
}

namespace {

// One child a cell: sorted (address, index) pairs grouped by address, each
// group's indices stored plus one.
template <class Pair>
void addIndexChildren(CVxmRecordElement& issue, const wchar_t* tag, std::vector<Pair> pairs,
                      const std::vector<Objects::OctreeNodeAddress>& nodes)
{
    std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
        if (a.address < b.address) return true;
        if (b.address < a.address) return false;
        return a.index < b.index;
    });
    for (std::size_t i = 0; i < pairs.size();) {
        std::size_t j = i;
        std::vector<unsigned int> values;
        while (j < pairs.size() && pairs[j].address == pairs[i].address) values.push_back(pairs[j++].index + 1);
        const auto at = std::find(nodes.begin(), nodes.end(), pairs[i].address);
        if (at != nodes.end()) {
            CVxmRecordElement* child = CreateVxmMetaElement(tag);
            child->SetList(L"i", values);
            child->SetNumber(L"a", double(at - nodes.begin()));
            issue.AddChild(child);
        }
        i = j;
    }
}

} // namespace

CVxmMetaData* VDPIOUtils::Convert(std::shared_ptr<Objects::Metadata> metadata)
{
    auto* document = new CVxmMetaData;
    if (!metadata) return document;
    if (metadata->issuesState != 0) document->SetIssuesState(highestBitPlusOne(metadata->issuesState));
    for (const Objects::Defect& defect : metadata->defects) {
        CVxmRecordElement* issue = document->AddIssue();
        issue->SetNumber(L"id", defect.id);
        issue->SetNumber(L"type", highestBitPlusOne(std::uint32_t(defect.type)));
        issue->SetNumber(L"size", static_cast<unsigned int>(defect.size));
        issue->SetNumber(L"angle", defect.angle);
        issue->SetNumber(L"planar", defect.planar ? 1 : 0);
        const std::vector<Objects::OctreeNodeAddress> nodes(defect.nodes.begin(), defect.nodes.end());
        for (const Objects::OctreeNodeAddress& node : nodes) {
            CVxmRecordElement* cell = CreateVxmMetaElement(L"CA");
            cell->SetString(L"i", Objects::Util::ConvertToWchar(node.id.getString()));
            std::vector<unsigned int> codes;
            for (std::uint64_t k = 0; k < node.cell.size(); ++k) codes.push_back(node.cell.at(std::int32_t(k)));
            cell->SetList(L"a", codes);
            issue->AddChild(cell);
        }
        if (defect.anchorVertex.index != kNoOrigin) {
            const auto at = std::find(nodes.begin(), nodes.end(), defect.anchorVertex.address);
            if (at != nodes.end()) {
                CVxmRecordElement* origin = CreateVxmMetaElement(L"ORG");
                origin->SetNumber(L"i", defect.anchorVertex.index);
                origin->SetNumber(L"a", double(at - nodes.begin()));
                issue->AddChild(origin);
            }
        }
        addIndexChildren(*issue, L"CVI",
                         std::vector<Objects::OctreeCellVertexIndex>(defect.vertices.begin(), defect.vertices.end()), nodes);
        addIndexChildren(*issue, L"CFI",
                         std::vector<Objects::OctreeCellFaceIndex>(defect.faces.begin(), defect.faces.end()), nodes);
    }
    const Objects::VxmMapPacker& packer = metadata->mapPacker;
    if (!packer.materialName.empty()) {
        CVxmRecordElement* mp = CreateVxmMetaElement(L"MP");
        mp->SetString(L"MaterialName", packer.materialName.c_str());
        auto addBounds = [mp](const wchar_t* tag, const Objects::Box2<int>& box) {
            CVxmRecordElement* e = CreateVxmMetaElement(tag);
            e->SetNumber(L"MinX", box.minX);
            e->SetNumber(L"MinY", box.minY);
            e->SetNumber(L"MaxX", box.maxX);
            e->SetNumber(L"MaxY", box.maxY);
            mp->AddChild(e);
        };
        addBounds(L"PACKEDBOUNDS", packer.packedBounds);
        addBounds(L"DIRTYPACKEDBOUNDS", packer.dirtyPackedBounds);
        for (const Objects::Box2<int>& box : packer.emptyBoxes) {
            CVxmRecordElement* e = CreateVxmMetaElement(L"EB");
            e->SetNumber(L"x", box.minX);
            e->SetNumber(L"y", box.minY);
            e->SetNumber(L"w", box.maxX - box.minX);
            e->SetNumber(L"h", box.maxY - box.minY);
            mp->AddChild(e);
        }
        document->AddChild(mp);
    }
    return document;
}

bool VDPIOUtils::Save(std::shared_ptr<Objects::Metadata> metadata, const std::wstring& path)
{
    std::unique_ptr<CVxmMetaData> document(Convert(std::move(metadata)));
    const std::string text = WriteVxmElementTree(*document);
    QSaveFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Morvik::IO
