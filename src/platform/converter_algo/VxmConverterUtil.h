#pragma once
// Conversion of model files between the formats of the mesh input/output
// service, above all into model packages (.vxm). Used by the command-line
// converter; reports its diagnostics on the error output.

#include "platform/nvl/common/UnitType.h"

#include <array>
#include <string>

class VxmConverterUtil {
public:
    // Reads `input` (any format the mesh input/output service reads) and
    // writes it in `format` (an extension without its dot, "vxm" for a model
    // package) to `output`. An empty `output` becomes the input path with
    // the format's extension. `scale` is the number of millimetres one
    // coordinate unit of the input stands for and `unitType` the unit the
    // model is shown in; a model package as input keeps its own scale and
    // unit instead. `upVector` is the input's up direction, turned onto
    // +Z; `targetCS` (empty for none) is the coordinate system the model is
    // placed in, with the model's origin at `origin` in that system.
    // `cameras` (empty for none) is a scene document of the photographs'
    // cameras to store with a model package. `cloudRecon` records that the
    // model was reconstructed by the cloud service. True when the output was
    // written completely; otherwise false, with the reason on the error
    // output and any earlier file at `output` left as it was.
    static bool createMeshFormat(const std::wstring& format, const std::wstring& input, const std::wstring& cameras,
                                 std::wstring& output, Norvel::Esmira::Common::UnitType unitType, float scale,
                                 const std::array<float, 3>& upVector, const std::array<double, 3>& origin,
                                 const std::wstring& targetCS, bool cloudRecon);
};
