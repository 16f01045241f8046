#include "sculpt/libmeshtools/Core/BrushTool.h"

namespace px {

BrushTool::BrushTool() = default;

BrushTool::~BrushTool() = default;

} // namespace px
