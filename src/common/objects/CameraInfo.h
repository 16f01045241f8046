#pragma once
// One camera: the camera of a photo of the photo scene, or the current view
// camera. Angles are in radians.

#include "common/objects/Matrix4.h"
#include "common/objects/Vector3.h"
#include "common/objects/VxmBasicString.h"

#include <cstdint>

namespace Morvik::Objects {

struct CameraInfo {
    Matrix4<float> cameraMatrix;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    // Copied but not interpreted here.
    Matrix4<float> auxMatrix;
    Vector3<float> position;
    Vector3<float> direction;
    Vector3<float> up;
    float verticalFieldOfView = 0.0f;
    float aspectRatio = 0.0f;
    float nearClip = 0.0f;
    float farClip = 0.0f;
    float orthoWidth = 0.0f;
    float orthoHeight = 0.0f;
    bool isPerspective = false;
    // Render at the photo's image size and focal length.
    bool matchesPhoto = false;
    // Copied but not interpreted here.
    std::uint64_t auxValues[4] = {0, 0, 0, 0};
    // Name of the photo.
    VxmBasicString<wchar_t> name;
};

} // namespace Morvik::Objects
