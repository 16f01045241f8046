#pragma once

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <list>
#include <string>

namespace gsk {

class Image;

struct ImageFileRequest
{
    std::wstring sPath;
    boost::shared_ptr<Image> pImage;
    bool bDone = false;
};

// Reads and writes image files for the request list; the application
// supplies the implementation.
class IImageFileHandler
{
public:
    virtual ~IImageFileHandler() = default;
    virtual bool Load(const ImageFileRequest& request, Image& image) = 0;
    virtual bool Save(const ImageFileRequest& request, const Image& image) = 0;
};

// The material code's batch of image files to load or save.
class ImageFileRequestList
{
public:
    virtual ~ImageFileRequestList() = default;

    void AddRequest(const std::wstring& sPath);
    void AddRequest(const boost::shared_ptr<Image>& pImage, const std::wstring& sPath);
    void Clear() { m_Requests.clear(); }
    void SetHandler(const boost::shared_ptr<IImageFileHandler>& pHandler) { m_pHandler = pHandler; }

    // Every request is visited; true only when every load (save) succeeded.
    // Without a handler every request fails.
    bool LoadAll();
    bool SaveAll();

    std::size_t Count() const { return m_Requests.size(); }
    const ImageFileRequest& Request(std::size_t i) const;
    boost::shared_ptr<Image> GetRequestImage(std::size_t i) const { return Request(i).pImage; }

private:
    boost::shared_ptr<IImageFileHandler> m_pHandler;
    std::list<ImageFileRequest> m_Requests;
};

using ImageFileRequestListPtr = boost::shared_ptr<ImageFileRequestList>;

} // namespace gsk
