#include "sculpt/libgeometry/image/ImageFileRequestList.h"

#include "sculpt/libgeometry/image/Image.h"

#include <iterator>

namespace gsk {

void ImageFileRequestList::AddRequest(const std::wstring& sPath)
{
    m_Requests.push_back(ImageFileRequest{sPath, nullptr, false});
}

void ImageFileRequestList::AddRequest(const boost::shared_ptr<Image>& pImage, const std::wstring& sPath)
{
    m_Requests.push_back(ImageFileRequest{sPath, pImage, false});
}

bool ImageFileRequestList::LoadAll()
{
    bool bAll = true;
    for (ImageFileRequest& r : m_Requests) {
        if (!r.pImage)
            r.pImage.reset(new Image(0, 0, 4));
        r.bDone = m_pHandler && m_pHandler->Load(r, *r.pImage);
        bAll = bAll && r.bDone;
    }
    return bAll;
}

bool ImageFileRequestList::SaveAll()
{
    bool bAll = true;
    for (ImageFileRequest& r : m_Requests) {
        r.bDone = r.pImage && m_pHandler && m_pHandler->Save(r, *r.pImage);
        bAll = bAll && r.bDone;
    }
    return bAll;
}

const ImageFileRequest& ImageFileRequestList::Request(std::size_t i) const
{
    return *std::next(m_Requests.begin(), std::ptrdiff_t(i));
}

} // namespace gsk
