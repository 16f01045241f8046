// The process-wide registry of named data types.
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "fbx/core/base/FbxDynArray.h"
#include "fbx/core/object/FbxClassTables.h"
#include "fbx/core/object/FbxManager.h"
#include "fbx/core/property/FbxDataType.h"

namespace didido {
namespace {

struct BuiltInType {
    const char* name;
    int type;
};

const BuiltInType kBuiltInTypes[] = {
    {"Byte", 1}, {"UByte", 2}, {"Short", 3}, {"UShort", 4}, {"UInteger", 5}, {"LongLong", 6},
    {"ULongLong", 7}, {"HalfFloat", 8}, {"Bool", 9}, {"Integer", 10}, {"Float", 11}, {"Number", 12},
    {"Vector2", 13}, {"Vector", 14}, {"Vector4", 15}, {"Matrix", 16}, {"Enum", 17}, {"stringlist", -17},
    {"Time", 19}, {"TimeCode", 14}, {"Reference", 20}, {"KString", 18}, {"charptr", 18}, {"Action", 9},
    {"event", 0}, {"Compound", 0}, {"Blob", 21}, {"Distance", 22}, {"DateTime", 23}, {"Color", 14},
    {"ColorAndAlpha", 15}, {"object", 20}, {"ReferenceProperty", 20}, {"Real", 12}, {"Translation", 14},
    {"Rotation", 14}, {"Scaling", 14}, {"Quaternion", 15}, {"Lcl Translation", 14}, {"Lcl Rotation", 14},
    {"Lcl Scaling", 14}, {"Lcl Quaternion", 15}, {"Matrix Transformation", 16}, {"Matrix Translation", 16},
    {"Matrix Rotation", 16}, {"Matrix Scaling", 16}, {"Emissive", 14}, {"EmissiveFactor", 12},
    {"Ambient", 14}, {"AmbientFactor", 12}, {"Diffuse", 14}, {"DiffuseFactor", 12}, {"NormalMap", 14},
    {"Bump", 12}, {"Transparent", 14}, {"TransparencyFactor", 12}, {"Specular", 14}, {"SpecularFactor", 12},
    {"Shininess", 12}, {"Reflection", 14}, {"ReflectionFactor", 12}, {"Displacement", 14},
    {"VectorDisplacement", 14}, {"Unknown Factor", 12}, {"Unknown texture", 14}, {"Url", 18},
    {"XRefUrl", 18}, {"LayerElementUndefined", 0}, {"LayerElementNormal", 15}, {"LayerElementBinormal", 15},
    {"LayerElementTangent", 15}, {"LayerElementMaterial", 20}, {"LayerElementTexture", 20},
    {"LayerElementPolygonGroup", 10}, {"LayerElementUV", 13}, {"LayerElementVertexColor", 15},
    {"LayerElementSmoothing", 10}, {"LayerElementCrease", 12}, {"LayerElementHole", 9},
    {"LayerElementUserData", 20}, {"LayerElementVisibility", 9}, {"Intensity", 12}, {"Cone angle", 12},
    {"Fog", 12}, {"Shape", 12}, {"FieldOfView", 12}, {"FieldOfViewX", 12}, {"FieldOfViewY", 12},
    {"OpticalCenterX", 12}, {"OpticalCenterY", 12}, {"Roll", 12}, {"Camera Index", 10}, {"TimeWarp", 12},
    {"Visibility", 12}, {"Visibility Inheritance", 9}, {"Translation UV", 14}, {"Scaling UV", 14},
    {"TextureRotation", 14}, {"HSB", 14}, {"Orientation", 14}, {"Look at", 14}, {"Occlusion", 12},
    {"Weight", 12}, {"IK Reach Translation", 12}, {"IK Reach Rotation", 12}, {"Presets", 17},
    {"Statistics", 18}, {"Units", 18}, {"Warning", 18}, {"Web", 18}, {"TextLine", 18}, {"Alias", 17},
};

// Older names that files still carry, and the registered type they mean.
const std::pair<const char*, const char*> kLegacyNames[] = {
    {"bool", "Bool"},          {"int", "Integer"},        {"ColorRGB", "Color"},  {"ColorRGBA", "ColorAndAlpha"},
    {"KTime", "Time"},         {"KTimeCode", "TimeCode"}, {"enum", "Enum"},       {"double", "Number"},
    {"Vector2D", "Vector2"},   {"Vector3D", "Vector"},    {"Vector4D", "Vector4"}, {"float", "Float"},
    {"matrix4x4", "Matrix"},
};

struct Registry {
    std::recursive_mutex mutex;
    FbxDynArray<FbxPropertyHandle> types;
    std::map<std::string, int, std::less<>> byName;
    std::map<std::string, FbxDataType, std::less<>> builtIn;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

FbxDataType Lookup(Registry& registry, const char* name)
{
    const auto found = registry.byName.find(name ? name : "");
    if (found != registry.byName.end())
        return FbxDataType(registry.types[found->second]);
    for (const auto& [legacy, actual] : kLegacyNames)
        if (name && std::string_view(name) == legacy) {
            const auto builtIn = registry.builtIn.find(actual);
            if (builtIn != registry.builtIn.end())
                return builtIn->second;
        }
    return FbxDataType();
}

} // namespace

FbxDataType FbxManager::RegisterDataType(const char* name, int type)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    FbxDataType dataType(name, type);
    if (dataType.Valid() && !Lookup(registry, name).Valid()) {
        registry.byName.emplace(name ? name : "", registry.types.GetCount());
        registry.types.Add(dataType.GetTypeInfoHandle());
    }
    return dataType;
}

void FbxManager::RegisterBuiltInDataTypes()
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    for (const BuiltInType& type : kBuiltInTypes) {
        const FbxDataType dataType = RegisterDataType(type.name, type.type);
        registry.builtIn.emplace(type.name, dataType);
    }
}

int FbxManager::GetDataTypeCount() const
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return registry.types.GetCount();
}

FbxDataType FbxManager::GetDataType(int index) const
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return index >= 0 && index < registry.types.GetCount() ? FbxDataType(registry.types[index]) : FbxDataType();
}

FbxDataType FbxManager::GetDataTypeFromName(const char* name) const
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    return Lookup(registry, name);
}

void ClearRegisteredDataTypes()
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    for (int i = 0; i < registry.types.GetCount(); ++i)
        FbxDataType(registry.types[i]).Destroy();
    registry.types.Clear();
    registry.byName.clear();
    registry.builtIn.clear();
}

} // namespace didido
