#include "io/xml/vexl/CvexlParser.h"

#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlElements.h"

#include <initializer_list>
#include <string>
#include <unordered_map>

namespace {
// One way of attaching a new element: the tag of the parent it expects and
// the parent's own child operation.
struct ParentOperation {
    const wchar_t* parentTag;
    CvexlElement* (*create)(CxmlElement* parent);
};

template <class>
struct ChildOperationTraits;
template <class Owner, class Child>
struct ChildOperationTraits<Child* (Owner::*)()> {
    using OwnerType = Owner;
};

template <auto operation>
ParentOperation Via()
{
    using Owner = typename ChildOperationTraits<decltype(operation)>::OwnerType;
    return {Owner::kTag, [](CxmlElement* parent) -> CvexlElement* {
                auto* owner = dynamic_cast<Owner*>(parent);
                return owner ? (owner->*operation)() : nullptr;
            }};
}

// The reading rules shared by every class: placement under the expected
// parent through its child operation, otherwise as a plain child, or as the
// root of an empty document; then the attributes.
template <class T>
CxmlElement* CreateTyped(CxmlElement* element, CxmlElement* parent, CvexlDocument* document,
                         IndexRangeBudget* budget, std::initializer_list<ParentOperation> operations)
{
    T* typed = nullptr;
    if (parent) {
        for (const ParentOperation& operation : operations) {
            if (parent->GetName() == operation.parentTag) {
                typed = static_cast<T*>(operation.create(parent));
                break;
            }
        }
        if (!typed) {
            typed = new T;
            parent->AddChild(typed);
        }
    } else {
        if (!document || document->GetRoot())
            return nullptr;
        typed = new T;
        document->SetRoot(typed);
    }
    typed->ReadAttributes(*element, document, budget);
    return typed;
}
}

CvexlParser::CvexlParser() = default;
CvexlParser::~CvexlParser() = default;

CvexlDocument* CvexlParser::GetVexlDocument() const { return dynamic_cast<CvexlDocument*>(GetDocument()); }

CxmlElement* CvexlParser::CreateElement(CxmlElement* element, CxmlElement* parent)
{
    using Creation = CxmlElement* (CvexlParser::*)(CxmlElement*, CxmlElement*);
    static const std::unordered_map<std::wstring, Creation> table = {
        {CvexlProject::kTag, &CvexlParser::CreateProject},
        {CvexlCameraResponse::kTag, &CvexlParser::CreateCameraResponse},
        {CvexlCameraDistortion::kTag, &CvexlParser::CreateCameraDistortion},
        {CvexlFunc::kTag, &CvexlParser::CreateFunc},
        {CvexlXref::kTag, &CvexlParser::CreateXref},
        {CvexlExif::kTag, &CvexlParser::CreateExif},
        {CvexlLocator::kTag, &CvexlParser::CreateLocator},
        {CvexlPosition::kTag, &CvexlParser::CreatePosition},
        {CvexlColor::kTag, &CvexlParser::CreateColor},
        {CvexlCalibrationSystem::kTag, &CvexlParser::CreateCalibrationSystem},
        {CvexlReferenceSystem::kTag, &CvexlParser::CreateReferenceSystem},
        {CvexlReferenceDistance::kTag, &CvexlParser::CreateReferenceDistance},
        {CvexlReferenceAxis::kTag, &CvexlParser::CreateReferenceAxis},
        {CvexlPointRelation::kTag, &CvexlParser::CreatePointRelation},
        {CvexlCameraConstraint::kTag, &CvexlParser::CreateCameraConstraint},
        {CvexlCameraInfo::kTag, &CvexlParser::CreateCameraInfo},
        {CvexlShot::kTag, &CvexlParser::CreateShot},
        {CvexlTimeRange::kTag, &CvexlParser::CreateTimeRange},
        {CvexlImagePlane::kTag, &CvexlParser::CreateImagePlane},
        {CvexlMaskPlane::kTag, &CvexlParser::CreateMaskPlane},
        {CvexlTexturePlane::kTag, &CvexlParser::CreateTexturePlane},
        {CvexlDepthPlane::kTag, &CvexlParser::CreateDepthPlane},
        {CvexlImageFrame::kTag, &CvexlParser::CreateImageFrame},
        {CvexlMarker::kTag, &CvexlParser::CreateMarker},
        {CvexlTrackingPattern::kTag, &CvexlParser::CreateTrackingPattern},
        {CvexlTrackingArea::kTag, &CvexlParser::CreateTrackingArea},
        {CvexlRectangle::kTag, &CvexlParser::CreateRectangle},
        {CvexlContourMask::kTag, &CvexlParser::CreateContourMask},
        {CvexlURLAddress::kTag, &CvexlParser::CreateURLAddress},
        {CvexlEqualizationFunction::kTag, &CvexlParser::CreateEqualizationFunction},
        {CvexlPairEqualizationFunc::kTag, &CvexlParser::CreatePairEqualizationFunc},
        {CvexlLookupTable::kTag, &CvexlParser::CreateLookupTable},
        {CvexlCameraFrame::kTag, &CvexlParser::CreateCameraFrame},
        {CvexlHotSpot::kTag, &CvexlParser::CreateHotSpot},
        {CvexlRenderArea::kTag, &CvexlParser::CreateRenderArea},
        {CvexlMosaic::kTag, &CvexlParser::CreateMosaic},
        {CvexlStitching::kTag, &CvexlParser::CreateStitching},
        {CvexlHorizon::kTag, &CvexlParser::CreateHorizon},
        {CvexlPanorama::kTag, &CvexlParser::CreatePanorama},
        {CvexlRuler::kTag, &CvexlParser::CreateRuler},
        {CvexlSceneObject::kTag, &CvexlParser::CreateSceneObject},
        {CvexlLine::kTag, &CvexlParser::CreateLine},
        {CvexlCompactMesh::kTag, &CvexlParser::CreateCompactMesh},
        {CvexlMesh::kTag, &CvexlParser::CreateMesh},
        {CvexlVertex::kTag, &CvexlParser::CreateVertex},
        {CvexlNormal::kTag, &CvexlParser::CreateNormal},
        {CvexlTextureCoordinate::kTag, &CvexlParser::CreateTextureCoordinate},
        {CvexlFace::kTag, &CvexlParser::CreateFace},
        {CvexlSharpEdge::kTag, &CvexlParser::CreateSharpEdge},
        {CvexlMaterialGroup::kTag, &CvexlParser::CreateMaterialGroup},
        {CvexlMaterial::kTag, &CvexlParser::CreateMaterial},
        {CvexlTextureMap::kTag, &CvexlParser::CreateTextureMap},
        {CvexlTransform::kTag, &CvexlParser::CreateTransform},
        {CvexlTranslation::kTag, &CvexlParser::CreateTranslation},
        {CvexlRotation::kTag, &CvexlParser::CreateRotation},
        {CvexlRotationPivot::kTag, &CvexlParser::CreateRotationPivot},
        {CvexlRotationCompensation::kTag, &CvexlParser::CreateRotationCompensation},
        {CvexlRotationAxis::kTag, &CvexlParser::CreateRotationAxis},
        {CvexlScaling::kTag, &CvexlParser::CreateScaling},
        {CvexlScalingPivot::kTag, &CvexlParser::CreateScalingPivot},
        {CvexlScalingCompensation::kTag, &CvexlParser::CreateScalingCompensation},
        {CvexlPreferences::kTag, &CvexlParser::CreatePreferences},
        {CvexlExportPreferences::kTag, &CvexlParser::CreateExportPreferences},
        {CvexlIntegerValue::kTag, &CvexlParser::CreateIntegerValue},
        {CvexlBooleanValue::kTag, &CvexlParser::CreateBooleanValue},
        {CvexlRealValue::kTag, &CvexlParser::CreateRealValue},
        {CvexlStringValue::kTag, &CvexlParser::CreateStringValue},
        {CvexlColorValue::kTag, &CvexlParser::CreateColorValue},
        {CvexlBinaryObject::kTag, &CvexlParser::CreateBinaryObject},
        {CvexlAnimationPath::kTag, &CvexlParser::CreateAnimationPath},
        {CvexlMappingGroup::kTag, &CvexlParser::CreateMappingGroup},
        {CvexlFaceGroup::kTag, &CvexlParser::CreateFaceGroup},
        {CvexlChunk::kTag, &CvexlParser::CreateChunk},
        {CvexlCluster::kTag, &CvexlParser::CreateCluster},
        {CvexlBoundingBox::kTag, &CvexlParser::CreateBoundingBox},
        {CvexlKeyPoint::kTag, &CvexlParser::CreateKeyPoint},
        {CvexlKeyGroup::kTag, &CvexlParser::CreateKeyGroup},
        {CvexlTrack::kTag, &CvexlParser::CreateTrack},
        {CvexlGis::kTag, &CvexlParser::CreateGis},
    };
    auto it = table.find(element->GetName());
    if (it == table.end())
        return CxmlParser::CreateElement(element, parent);
    CxmlElement* created = (this->*(it->second))(element, parent);
    if (IndexBudget().exceeded)
        Refuse(L"refused: the index ranges of the document expand to more values than a document of its size holds");
    return created;
}

CxmlElement* CvexlParser::CreateProject(CxmlElement* element, CxmlElement* parent)
{
    CvexlDocument* document = GetVexlDocument();
    CvexlProject* project = nullptr;
    if (parent) {
        // A nested project is an ordinary child, not the document's project.
        project = new CvexlProject;
        parent->AddChild(project);
    } else {
        if (!document)
            return nullptr;
        project = document->CreateProject();
        if (project != document->GetRoot()) {
            // The document already had a root: the project and everything read
            // below it would belong to nobody, so nothing is created.
            delete project;
            return nullptr;
        }
    }
    project->ReadAttributes(*element, document, &IndexBudget());
    return project;
}

CxmlElement* CvexlParser::CreateCameraResponse(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCameraResponse>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCameraInfo::SetCameraResponse>()});
}

CxmlElement* CvexlParser::CreateCameraDistortion(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCameraDistortion>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCameraInfo::SetCameraDistortion>()});
}

CxmlElement* CvexlParser::CreateFunc(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlFunc>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCameraResponse::SetFunc>(), Via<&CvexlCameraDistortion::SetFunc>()});
}

CxmlElement* CvexlParser::CreateXref(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlXref>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddXref>(), Via<&CvexlCluster::AddXref>()});
}

CxmlElement* CvexlParser::CreateExif(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlExif>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlImagePlane::AddExif>()});
}

CxmlElement* CvexlParser::CreateLocator(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlLocator>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddLocator>(), Via<&CvexlCalibrationSystem::AddLocator>(), Via<&CvexlSceneObject::AddLocator>()});
}

CxmlElement* CvexlParser::CreatePosition(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlPosition>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlLocator::AddPosition>(), Via<&CvexlPointRelation::SetPosition>(), Via<&CvexlCameraConstraint::SetPosition>(), Via<&CvexlBoundingBox::AddPosition>(), Via<&CvexlKeyGroup::SetPosition>(), Via<&CvexlTrack::SetPosition>()});
}

CxmlElement* CvexlParser::CreateColor(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlColor>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlLocator::SetColor>(), Via<&CvexlMaterial::SetColor>()});
}

CxmlElement* CvexlParser::CreateCalibrationSystem(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCalibrationSystem>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddCalibrationSystem>()});
}

CxmlElement* CvexlParser::CreateReferenceSystem(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlReferenceSystem>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddReferenceSystem>()});
}

CxmlElement* CvexlParser::CreateReferenceDistance(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlReferenceDistance>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCalibrationSystem::SetReferenceDistance>(), Via<&CvexlReferenceSystem::SetReferenceDistance>()});
}

CxmlElement* CvexlParser::CreateReferenceAxis(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlReferenceAxis>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCalibrationSystem::AddReferenceAxis>(), Via<&CvexlReferenceSystem::AddReferenceAxis>()});
}

CxmlElement* CvexlParser::CreatePointRelation(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlPointRelation>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddPointRelation>()});
}

CxmlElement* CvexlParser::CreateCameraConstraint(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCameraConstraint>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddCameraConstraint>(), Via<&CvexlCameraInfo::AddCameraConstraint>()});
}

CxmlElement* CvexlParser::CreateCameraInfo(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCameraInfo>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddCameraInfo>(), Via<&CvexlMosaic::SetCameraInfo>()});
}

CxmlElement* CvexlParser::CreateShot(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlShot>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddShot>()});
}

CxmlElement* CvexlParser::CreateTimeRange(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTimeRange>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::SetTimeRange>(), Via<&CvexlCameraConstraint::AddTimeRange>(), Via<&CvexlShot::SetTimeRange>()});
}

CxmlElement* CvexlParser::CreateImagePlane(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlImagePlane>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlShot::SetImagePlane>()});
}

CxmlElement* CvexlParser::CreateMaskPlane(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMaskPlane>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlShot::SetMaskPlane>()});
}

CxmlElement* CvexlParser::CreateTexturePlane(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTexturePlane>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlShot::SetTexturePlane>()});
}

CxmlElement* CvexlParser::CreateDepthPlane(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlDepthPlane>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlShot::SetDepthPlane>()});
}

CxmlElement* CvexlParser::CreateImageFrame(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlImageFrame>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlImagePlane::AddImageFrame>()});
}

CxmlElement* CvexlParser::CreateMarker(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMarker>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlImageFrame::AddMarker>()});
}

CxmlElement* CvexlParser::CreateTrackingPattern(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTrackingPattern>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMarker::SetTrackingPattern>()});
}

CxmlElement* CvexlParser::CreateTrackingArea(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTrackingArea>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMarker::SetTrackingArea>()});
}

CxmlElement* CvexlParser::CreateRectangle(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRectangle>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTrackingPattern::SetRectangle>(), Via<&CvexlTrackingArea::SetRectangle>(), Via<&CvexlRenderArea::SetRectangle>()});
}

CxmlElement* CvexlParser::CreateContourMask(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlContourMask>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlImageFrame::AddContourMask>(), Via<&CvexlHotSpot::SetContourMask>()});
}

CxmlElement* CvexlParser::CreateURLAddress(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlURLAddress>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlHotSpot::SetURLAddress>()});
}

CxmlElement* CvexlParser::CreateEqualizationFunction(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlEqualizationFunction>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlImagePlane::SetEqualizationFunction>()});
}

CxmlElement* CvexlParser::CreatePairEqualizationFunc(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlPairEqualizationFunc>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlEqualizationFunction::AddPairEqualizationFunc>()});
}

CxmlElement* CvexlParser::CreateLookupTable(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlLookupTable>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlPairEqualizationFunc::AddLookupTable>()});
}

CxmlElement* CvexlParser::CreateCameraFrame(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCameraFrame>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddCameraFrame>(), Via<&CvexlShot::AddCameraFrame>(), Via<&CvexlRenderArea::SetCameraFrame>(), Via<&CvexlMosaic::AddCameraFrame>(), Via<&CvexlPreferences::AddCameraFrame>(), Via<&CvexlExportPreferences::AddCameraFrame>(), Via<&CvexlAnimationPath::AddCameraFrame>()});
}

CxmlElement* CvexlParser::CreateHotSpot(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlHotSpot>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMosaic::AddHotSpot>()});
}

CxmlElement* CvexlParser::CreateRenderArea(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRenderArea>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMosaic::SetRenderArea>()});
}

CxmlElement* CvexlParser::CreateMosaic(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMosaic>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::SetMosaic>()});
}

CxmlElement* CvexlParser::CreateStitching(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlStitching>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMosaic::AddStitching>()});
}

CxmlElement* CvexlParser::CreateHorizon(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlHorizon>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMosaic::SetHorizon>()});
}

CxmlElement* CvexlParser::CreatePanorama(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlPanorama>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMosaic::SetPanorama>()});
}

CxmlElement* CvexlParser::CreateRuler(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRuler>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddRuler>()});
}

CxmlElement* CvexlParser::CreateSceneObject(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlSceneObject>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddSceneObject>(), Via<&CvexlSceneObject::AddSceneObject>()});
}

CxmlElement* CvexlParser::CreateLine(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlLine>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlSceneObject::SetLine>()});
}

CxmlElement* CvexlParser::CreateCompactMesh(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCompactMesh>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlSceneObject::SetCompactMesh>()});
}

CxmlElement* CvexlParser::CreateMesh(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMesh>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlSceneObject::SetMesh>()});
}

CxmlElement* CvexlParser::CreateVertex(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlVertex>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlContourMask::AddVertex>(), Via<&CvexlRuler::AddVertex>(), Via<&CvexlLine::AddVertex>(), Via<&CvexlMesh::AddVertex>()});
}

CxmlElement* CvexlParser::CreateNormal(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlNormal>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMesh::AddNormal>()});
}

CxmlElement* CvexlParser::CreateTextureCoordinate(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTextureCoordinate>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMesh::AddTextureCoordinate>()});
}

CxmlElement* CvexlParser::CreateFace(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlFace>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMesh::AddFace>()});
}

CxmlElement* CvexlParser::CreateSharpEdge(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlSharpEdge>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMesh::AddSharpEdge>()});
}

CxmlElement* CvexlParser::CreateMaterialGroup(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMaterialGroup>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMesh::AddMaterialGroup>()});
}

CxmlElement* CvexlParser::CreateMaterial(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMaterial>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddMaterial>()});
}

CxmlElement* CvexlParser::CreateTextureMap(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTextureMap>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMaterial::SetTextureMap>()});
}

CxmlElement* CvexlParser::CreateTransform(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTransform>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlRuler::SetTransform>(), Via<&CvexlSceneObject::AddTransform>(), Via<&CvexlExportPreferences::SetTransform>()});
}

CxmlElement* CvexlParser::CreateTranslation(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTranslation>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCameraFrame::SetTranslation>(), Via<&CvexlTransform::SetTranslation>()});
}

CxmlElement* CvexlParser::CreateRotation(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRotation>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlCameraFrame::SetRotation>(), Via<&CvexlHorizon::SetRotation>(), Via<&CvexlTransform::SetRotation>()});
}

CxmlElement* CvexlParser::CreateRotationPivot(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRotationPivot>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetRotationPivot>()});
}

CxmlElement* CvexlParser::CreateRotationCompensation(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRotationCompensation>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetRotationCompensation>()});
}

CxmlElement* CvexlParser::CreateRotationAxis(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRotationAxis>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetRotationAxis>()});
}

CxmlElement* CvexlParser::CreateScaling(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlScaling>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetScaling>()});
}

CxmlElement* CvexlParser::CreateScalingPivot(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlScalingPivot>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetScalingPivot>()});
}

CxmlElement* CvexlParser::CreateScalingCompensation(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlScalingCompensation>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTransform::SetScalingCompensation>()});
}

CxmlElement* CvexlParser::CreatePreferences(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlPreferences>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::SetPreferences>()});
}

CxmlElement* CvexlParser::CreateExportPreferences(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlExportPreferences>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::SetExportPreferences>()});
}

CxmlElement* CvexlParser::CreateIntegerValue(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlIntegerValue>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlExif::AddIntegerValue>(), Via<&CvexlPreferences::AddIntegerValue>(), Via<&CvexlExportPreferences::AddIntegerValue>()});
}

CxmlElement* CvexlParser::CreateBooleanValue(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlBooleanValue>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlPreferences::AddBooleanValue>(), Via<&CvexlExportPreferences::AddBooleanValue>()});
}

CxmlElement* CvexlParser::CreateRealValue(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlRealValue>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlExif::AddRealValue>(), Via<&CvexlPreferences::AddRealValue>(), Via<&CvexlExportPreferences::AddRealValue>()});
}

CxmlElement* CvexlParser::CreateStringValue(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlStringValue>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlExif::AddStringValue>(), Via<&CvexlPreferences::AddStringValue>(), Via<&CvexlExportPreferences::AddStringValue>()});
}

CxmlElement* CvexlParser::CreateColorValue(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlColorValue>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlPreferences::AddColorValue>(), Via<&CvexlExportPreferences::AddColorValue>()});
}

CxmlElement* CvexlParser::CreateBinaryObject(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlBinaryObject>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlPreferences::AddBinaryObject>(), Via<&CvexlExportPreferences::AddBinaryObject>()});
}

CxmlElement* CvexlParser::CreateAnimationPath(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlAnimationPath>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddAnimationPath>()});
}

CxmlElement* CvexlParser::CreateMappingGroup(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlMappingGroup>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddMappingGroup>()});
}

CxmlElement* CvexlParser::CreateFaceGroup(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlFaceGroup>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlMappingGroup::AddFaceGroup>()});
}

CxmlElement* CvexlParser::CreateChunk(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlChunk>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddChunk>()});
}

CxmlElement* CvexlParser::CreateCluster(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlCluster>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddCluster>()});
}

CxmlElement* CvexlParser::CreateBoundingBox(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlBoundingBox>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::SetBoundingBox>(), Via<&CvexlCluster::SetBoundingBox>()});
}

CxmlElement* CvexlParser::CreateKeyPoint(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlKeyPoint>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlKeyGroup::AddKeyPoint>(), Via<&CvexlTrack::AddKeyPoint>()});
}

CxmlElement* CvexlParser::CreateKeyGroup(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlKeyGroup>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlTrack::AddKeyGroup>()});
}

CxmlElement* CvexlParser::CreateTrack(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlTrack>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlProject::AddTrack>()});
}

CxmlElement* CvexlParser::CreateGis(CxmlElement* element, CxmlElement* parent)
{
    return CreateTyped<CvexlGis>(element, parent, GetVexlDocument(), &IndexBudget(), {Via<&CvexlExportPreferences::SetGis>()});
}
