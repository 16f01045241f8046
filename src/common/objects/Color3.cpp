#include "common/objects/Color3.h"

namespace Morvik::Objects {

Color3 Color3::Black(0.0f, 0.0f, 0.0f);
Color3 Color3::White(1.0f, 1.0f, 1.0f);

} // namespace Morvik::Objects
