// The survey-data XML document: reading and writing.
//
// The document keeps the survey's coordinate system on its root, then the
// markers (with their photo observations and, for ground control and check
// points, their 3D positions), then the distance constraints. Parsing never
// resolves external entities: the XML library only knows the five predefined
// entities and character references.

#include "gis/detail/IdCounter.h"
#include "gis/detail/SurveyRecord.h"
#include "gis/detail/XmlValueText.h"

#include "platform/win/FileStatus.h"
#include "platform/win/ReplacementFile.h"
#include "platform/win/TextCodec.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Morvik::GIS::detail {
namespace {

using tinyxml2::XMLElement;

// Survey files are small; anything larger is not one.
constexpr long long kMaxDocumentBytes = 256LL * 1024 * 1024;

std::string utf8(const std::wstring& text) { return platform::win::wideToUtf8(text); }

std::wstring wideAttribute(const XMLElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text != nullptr ? platform::win::utf8ToWide(text) : std::wstring();
}

// The value under the first name, or under the second when the first is
// absent: positions in geographic systems are written as long, lat, alt.
double realAttribute(const XMLElement& element, const char* name, const char* alternative)
{
    const char* text = element.Attribute(name);
    if (text == nullptr && alternative != nullptr) text = element.Attribute(alternative);
    return parseReal(text);
}

bool isNamed(const XMLElement& element, const char* name) { return std::strcmp(element.Name(), name) == 0; }

// ---- writing ----

void writeMarker(XMLElement& markers, const MarkerRecord& record)
{
    XMLElement* marker = markers.InsertNewChildElement("marker");
    marker->SetAttribute("id", record.id);
    marker->SetAttribute("name", utf8(record.name).c_str());
    if (!record.images.empty()) {
        XMLElement* images = marker->InsertNewChildElement("images");
        for (const auto& [name, pixel] : record.images) {
            XMLElement* image = images->InsertNewChildElement("image");
            image->SetAttribute("name", utf8(name).c_str());
            image->SetAttribute("xpixel", pixel.x);
            image->SetAttribute("ypixel", pixel.y);
        }
    }
    if (record.kind != MarkerKind::Tie) {
        XMLElement* gcp = marker->InsertNewChildElement("gcp");
        gcp->SetAttribute("x", formatReal(record.position.x).c_str());
        gcp->SetAttribute("y", formatReal(record.position.y).c_str());
        gcp->SetAttribute("z", formatReal(record.position.z).c_str());
        gcp->SetAttribute("checkpoint", record.kind == MarkerKind::Check ? "true" : "false");
    }
}

void writeDistances(XMLElement& root, const SurveyData::Private& survey)
{
    XMLElement* distances = root.InsertNewChildElement("distances");
    for (const auto& [key, constraint] : survey.distances) {
        XMLElement* distance = distances->InsertNewChildElement("distance");
        const auto [from, to] = constraint.getTiePoints();
        distance->SetAttribute("id", constraint.getID());
        distance->SetAttribute("frommarkerid", from);
        distance->SetAttribute("tomarkerid", to);
        distance->SetAttribute("value", formatReal(constraint.getDistance()).c_str());
    }
}

// ---- reading ----

// A marker's content, gathered before it is applied: the document's kind of
// a marker does not depend on the order of its images and gcp elements.
struct MarkerContent {
    bool hasImages = false;
    AttachedImages images;
    std::vector<const XMLElement*> positions;
};

MarkerContent gatherMarker(const XMLElement& marker)
{
    MarkerContent content;
    for (const XMLElement* child = marker.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        if (isNamed(*child, "images")) {
            content.hasImages = true;
            for (const XMLElement* image = child->FirstChildElement(); image != nullptr;
                 image = image->NextSiblingElement()) {
                if (!isNamed(*image, "image")) continue;
                content.images[wideAttribute(*image, "name")] =
                    Type_Int2{parseInteger(image->Attribute("xpixel")), parseInteger(image->Attribute("ypixel"))};
            }
        } else if (isNamed(*child, "gcp")) {
            content.positions.push_back(child);
        }
    }
    return content;
}

void readMarker(SurveyData::Private& survey, const XMLElement& marker)
{
    std::int32_t id = 0;
    if (const char* idText = marker.Attribute("id")) {
        id = parseInteger(idText);
        pointIds().reserve(id);
    } else {
        id = pointIds().next();
    }
    std::wstring name = wideAttribute(marker, "name");
    const MarkerContent content = gatherMarker(marker);

    MarkerRecord& record = survey.markers[id];
    record.id = id;
    record.name = std::move(name);
    if (content.hasImages) {
        record.images = content.images;
        record.kind = MarkerKind::Tie;
    }
    for (const XMLElement* gcp : content.positions) {
        if (parseBoolean(gcp->Attribute("checkpoint"))) record.kind = MarkerKind::Check;
        if (record.kind == MarkerKind::Tie) record.kind = MarkerKind::GroundControl;
        record.position = Type_Double3{realAttribute(*gcp, "x", "long"), realAttribute(*gcp, "y", "lat"),
                                       realAttribute(*gcp, "z", "alt")};
    }
}

void readDistance(SurveyData::Private& survey, const XMLElement& distance)
{
    // Built from the attributes: an id of 0 takes the next constraint id, any
    // other is reserved.
    DistanceConstraint constraint(parseInteger(distance.Attribute("id")), parseInteger(distance.Attribute("frommarkerid")),
                                  parseInteger(distance.Attribute("tomarkerid")),
                                  parseReal(distance.Attribute("value")));
    survey.distances.insert_or_assign(constraint.getID(), constraint);
}

void readRoot(SurveyData::Private& survey, const XMLElement& root)
{
    SurveyMetaData metadata;
    metadata.coordinateSystem = wideAttribute(root, "coordinatesystem");
    metadata.epsgCode = parseInteger(root.Attribute("epsgcode"));
    metadata.description = wideAttribute(root, "description");
    survey.metadata = std::move(metadata);

    for (const XMLElement* child = root.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const bool markers = isNamed(*child, "markers");
        const bool distances = isNamed(*child, "distances");
        if (!markers && !distances) continue;
        for (const XMLElement* item = child->FirstChildElement(); item != nullptr; item = item->NextSiblingElement()) {
            if (markers && isNamed(*item, "marker")) readMarker(survey, *item);
            if (distances && isNamed(*item, "distance")) readDistance(survey, *item);
        }
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::string surveyDocumentText(const SurveyData::Private& survey)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.InsertEndChild(document.NewDeclaration());
    XMLElement* root = document.NewElement("surveydata");
    document.InsertEndChild(root);
    root->SetAttribute("coordinatesystem", utf8(survey.metadata.coordinateSystem).c_str());
    root->SetAttribute("epsgcode", survey.metadata.epsgCode);
    root->SetAttribute("description", utf8(survey.metadata.description).c_str());

    if (!survey.markers.empty()) {
        XMLElement* markers = root->InsertNewChildElement("markers");
        for (const auto& [key, record] : survey.markers) writeMarker(*markers, record);
    }
    // Constraints are written whether or not the survey has markers: a
    // survey of constraints alone must not lose them.
    if (!survey.distances.empty()) writeDistances(*root, survey);

    tinyxml2::XMLPrinter printer(nullptr, false);
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

GISErrorCode writeSurveyDocument(const SurveyData::Private& survey, const std::wstring& path)
{
    // The whole text is built first: a text that cannot be encoded raises
    // before any file is touched.
    const std::string text = surveyDocumentText(survey);
    return platform::win::replaceFileContent(platform::win::toOsText(path), text) ? GIS_SUCCESS : GIS_FAILURE;
}

GISErrorCode readSurveyDocumentText(SurveyData::Private& survey, std::string_view text)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) return GIS_FAILURE;
    const XMLElement* root = document.FirstChildElement();
    if (root == nullptr || !isNamed(*root, "surveydata")) return GIS_FAILURE;

    // Read into a copy so that a failure part-way (text that is not UTF-8)
    // leaves the survey as it was.
    SurveyData::Private updated = survey;
    readRoot(updated, *root);
    survey = std::move(updated);
    return GIS_SUCCESS;
}

GISErrorCode readSurveyDocument(SurveyData::Private& survey, const std::wstring& path)
{
    const std::string osPath = platform::win::toOsText(path);
    // Only a regular file: a device or a pipe may block or never end.
    if (platform::win::queryPathKind(osPath) != platform::win::PathKind::RegularFile) return GIS_FAILURE;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(osPath.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return GIS_FAILURE;
    const long size = std::ftell(file.get());
    if (size < 0 || size > kMaxDocumentBytes || std::fseek(file.get(), 0, SEEK_SET) != 0) return GIS_FAILURE;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!text.empty() && std::fread(text.data(), 1, text.size(), file.get()) != text.size()) return GIS_FAILURE;
    return readSurveyDocumentText(survey, text);
}

} // namespace Morvik::GIS::detail
