#pragma once

namespace didido {

class FbxConnectionHub;

// Predicate through which a connection hub builds a filtered view.
class FbxConnectionFilter {
public:
    virtual ~FbxConnectionFilter();
    // The filter the hub is to keep (the filter itself by default).
    virtual FbxConnectionFilter* Ref();
    virtual void Unref();
    virtual int GetUniqueId() const;
    virtual bool IsValid(const FbxConnectionHub* hub) const;
    virtual bool IsValidConnection(const FbxConnectionHub* hub, int type) const;
    virtual bool IsEqual(const FbxConnectionFilter* other) const;
    static void Delete(FbxConnectionFilter* filter);
};

} // namespace didido
