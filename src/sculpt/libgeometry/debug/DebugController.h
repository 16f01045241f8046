#pragma once
// The registry of the library's debug channels by name (one per process).

#include <string>
#include <unordered_map>

namespace qvt_debug {

class debug_channel;

class debug_controller
{
public:
    debug_controller();
    ~debug_controller();
    debug_controller(const debug_controller&) = delete;
    debug_controller& operator=(const debug_controller&) = delete;

    // False, with nothing changed, when no channel has the name.
    bool set_message_level(const std::string& name, int level);
    bool set_mesh_level(const std::string& name, int level);
    void set_all_message_levels(int level);
    void set_all_mesh_levels(int level);
    debug_channel* find_channel(const std::string& name) const;
    // A channel registered under a name already present replaces it.
    void register_channel(debug_channel* channel);

private:
    std::unordered_map<std::string, debug_channel*> m_channels;
};

// The controller, created on first use.
debug_controller* get_controller();

} // namespace qvt_debug
