#pragma once

#include "gis/GISTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Morvik::GIS {

// A named marker observed on photos at pixel positions. A point built with
// id 0 takes the next id of the process-wide point counter; ids given
// explicitly are reserved, so generated ids never repeat them.
struct TiePoint {
    TiePoint(const std::int32_t& id = 0, const std::wstring& name = std::wstring());
    TiePoint(const TiePoint& other);
    TiePoint(TiePoint&& other);
    // Takes name and images, and the source's id (a source id of 0 is
    // replaced by the next counter value).
    TiePoint& operator=(const TiePoint& other);
    // Takes id (also 0), name and images as they are.
    TiePoint& operator=(TiePoint&& other);
    virtual ~TiePoint();

    std::int32_t& getID();
    const std::int32_t& getID() const;
    void setID(const std::int32_t& id);

    std::wstring& getName();
    const std::wstring& getName() const;
    void setName(const std::wstring& name);

    AttachedImages& getAttachedImages();
    const AttachedImages& getAttachedImages() const;

    // Inserts the image or replaces its pixel position.
    virtual void attachImage(const std::wstring& imageName, const std::uint32_t& x, const std::uint32_t& y);
    void attachImages(const AttachedImages& images);
    virtual void detachImage(const std::wstring& imageName);

    // By id; orders the sets the survey returns.
    bool operator<(const TiePoint& other) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Morvik::GIS
