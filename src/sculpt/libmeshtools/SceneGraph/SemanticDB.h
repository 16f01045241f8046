#pragma once
// The scene's semantic database: named tags on scene objects (kept in
// memory only) and storable elements attached to objects under names,
// written to and read from a binary block of the scene archive ("PXSDB",
// version "SemanticDB 01.10").

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace gsk {
class BinarySerializer;
}

namespace px {

class IStorableElement;
class Scene;
class SceneObject;

struct SemanticTag {
    std::string name;
    std::string value;
    bool operator<(const SemanticTag& o) const { return name != o.name ? name < o.name : value < o.value; }
};

struct SemanticElementEntry {
    int nObjectID = 0;
    boost::shared_ptr<IStorableElement> pElement;
    std::vector<std::string> vNames;
};

class SemanticDB
{
public:
    using TagSet = std::set<SemanticTag>;
    using ObjectTags = std::map<std::string, TagSet>;
    using SceneObjectPtr = boost::shared_ptr<SceneObject>;

    explicit SemanticDB(Scene* pScene);
    ~SemanticDB();
    SemanticDB(const SemanticDB&) = delete;
    SemanticDB& operator=(const SemanticDB&) = delete;

    // The name's ID; a new name takes the next ID (from 1) and *pExisted
    // becomes false.
    int GetTagID(const std::string& sName, bool* pExisted = nullptr);
    bool AddTag(SceneObjectPtr pObject, const SemanticTag& tag);
    bool ReplaceTag(SceneObjectPtr pObject, const SemanticTag& tag);
    bool RemoveTag(SceneObjectPtr pObject, const std::string& sName);
    void RemoveTagFromAll(const std::string& sName);
    SemanticTag GetTag(SceneObjectPtr pObject, const std::string& sName);
    const TagSet& FindTags(SceneObjectPtr pObject, const std::string& sName);
    ObjectTags& GetObjectTags(unsigned nObjectID);
    bool AddElement(SceneObjectPtr pObject, boost::shared_ptr<IStorableElement> pElement, const std::string& sName);
    boost::shared_ptr<IStorableElement> FindElement(SceneObjectPtr pObject, const std::string& sName) const;
    bool RemoveElements(SceneObjectPtr pObject, const std::string& sName);
    // Keeps a clone of the prototype; the caller keeps the prototype.
    void RegisterType(const IStorableElement* pPrototype);
    IStorableElement* CreateElement(const std::string& sTypeName) const;
    void Store(gsk::BinarySerializer& serializer);
    bool Restore(gsk::BinarySerializer& serializer);
    static int ParseVersion(const std::string& sVersion);

private:
    void RegisterBuiltinTypes();

    Scene* m_pScene;
    std::map<std::string, int> m_mapTagIDs;
    int m_nNextTagID = 1;
    std::map<unsigned, ObjectTags> m_mapObjectTags;
    TagSet m_EmptyTags;
    std::list<SemanticElementEntry> m_lElements;
    std::vector<std::unique_ptr<IStorableElement>> m_vTypeFactory;
};

} // namespace px
