#include "platform/kpx/Kpx/Graphics/AttributeLODList.h"

namespace Kpx::Graphics {

void AttributeLODList::InvalidateAllStylizedData(const StyleGraph* style)
{
    mLast.store(style);
    mRevision.fetch_add(1);
}

} // namespace Kpx::Graphics
