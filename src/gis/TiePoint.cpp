#include "gis/TiePoint.h"

#include "gis/detail/IdCounter.h"

namespace Morvik::GIS {
namespace {

std::int32_t idOrNext(std::int32_t id)
{
    if (id == 0) return detail::pointIds().next();
    detail::pointIds().reserve(id);
    return id;
}

} // namespace

struct TiePoint::Private {
    std::int32_t id = 0;
    std::wstring name;
    AttachedImages images;
};

TiePoint::TiePoint(const std::int32_t& id, const std::wstring& name) : d(std::make_unique<Private>())
{
    d->id = idOrNext(id);
    d->name = name;
}

TiePoint::TiePoint(const TiePoint& other) : d(std::make_unique<Private>(*other.d))
{
    d->id = idOrNext(d->id);
}

// A moved-from point stays whole: the move copies, so no accessor of the
// source can meet an empty record.
TiePoint::TiePoint(TiePoint&& other) : TiePoint(static_cast<const TiePoint&>(other)) {}

TiePoint& TiePoint::operator=(const TiePoint& other)
{
    if (this != &other) *d = *other.d;
    d->id = idOrNext(d->id);
    return *this;
}

TiePoint& TiePoint::operator=(TiePoint&& other)
{
    if (this != &other) *d = *other.d;
    return *this;
}

TiePoint::~TiePoint() = default;

std::int32_t& TiePoint::getID() { return d->id; }
const std::int32_t& TiePoint::getID() const { return d->id; }

void TiePoint::setID(const std::int32_t& id)
{
    detail::pointIds().reserve(id);
    d->id = id;
}

std::wstring& TiePoint::getName() { return d->name; }
const std::wstring& TiePoint::getName() const { return d->name; }
void TiePoint::setName(const std::wstring& name) { d->name = name; }

AttachedImages& TiePoint::getAttachedImages() { return d->images; }
const AttachedImages& TiePoint::getAttachedImages() const { return d->images; }

void TiePoint::attachImage(const std::wstring& imageName, const std::uint32_t& x, const std::uint32_t& y)
{
    d->images[imageName] = Type_Int2{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

void TiePoint::attachImages(const AttachedImages& images)
{
    if (&images != &d->images) d->images = images;
}

void TiePoint::detachImage(const std::wstring& imageName) { d->images.erase(imageName); }

bool TiePoint::operator<(const TiePoint& other) const { return d->id < other.d->id; }

} // namespace Morvik::GIS
