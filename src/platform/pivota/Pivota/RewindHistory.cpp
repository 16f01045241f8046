#include "platform/pivota/Pivota/RewindHistory.h"

namespace Pivota {

void RewindHistory::BeginElementRecord(const CameraParameters& camera)
{
    if (!mRecords.empty() && CameraCheckEqual(mRecords.back(), camera)) return;
    mRecords.push_back(camera);
    while (mRecords.size() > mCapacity) mRecords.pop_front();
}

bool RewindHistory::Rewind(CameraParameters& out)
{
    if (mRecords.empty()) return false;
    out = mRecords.back();
    mRecords.pop_back();
    return true;
}

} // namespace Pivota
