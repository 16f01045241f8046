#pragma once
// Tool type codes mapped to the builders that create their tools.

#include <boost/shared_ptr.hpp>

#include <map>
#include <set>
#include <vector>

namespace px {

class SceneObject;
class Tool;
class ToolManager;
struct ToolTargetDescription;

class ToolBuilder
{
public:
    virtual ~ToolBuilder() = default;
    virtual bool GetBuilderFlag() const = 0;
    virtual bool IsAvailable(const ToolTargetDescription& targets, int nType) const = 0;
    virtual boost::shared_ptr<Tool> CreateTool(boost::shared_ptr<ToolManager> pManager,
                                               const std::vector<boost::shared_ptr<SceneObject>>& targets) = 0;

    // 0 until the registry registers the builder.
    int m_nType = 0;
};

class ToolRegistry
{
public:
    struct Entry {
        unsigned nType;
        boost::shared_ptr<ToolBuilder> pBuilder;
    };

    bool RegisterType(unsigned nType);
    unsigned AllocateType();
    bool RegisterBuilder(unsigned nType, boost::shared_ptr<ToolBuilder> pBuilder);
    boost::shared_ptr<ToolBuilder> FindBuilder(unsigned nType) const;

private:
    unsigned m_nNextType = 1;
    std::set<unsigned> m_RegisteredTypes;
    std::map<unsigned, Entry> m_Builders;
};

} // namespace px
