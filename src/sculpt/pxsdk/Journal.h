#pragma once
// The call journal: a Python script of the SDK calls that replays a session,
// with a folder of saved meshes and copied inputs beside it. Statements are
// built as records that stream their arguments and end with journal_end.

#include "sculpt/libgeometry/geometry/Frame3.h"

#include "platform/wildmagic4/Wm4/Wm4Vector3.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace px {
class MeshSO;
}

namespace QPX {

class CONTEXT;
class MESH;
class SELECTION;
class TRANSF;
class IMP_HISTORY_NODE;
class PXI_SELECTOR;
class BLOCK_OPTIONS;
class CYLINDER_OPTIONS;
class EXTRUDE_OPTIONS;
class INTERIOR_OPTIONS;
class PLANE_OPTIONS;
class SPHERE_OPTIONS;
class VOLBRUSH_SETTINGS;
template <typename T>
class vec;
template <typename T>
class dyn_vector;
struct sdk_state;

class journal_file
{
public:
    journal_file();
    ~journal_file();

    bool open(const std::string& sPath, bool bKeepName);
    void write_header(sdk_state& state);
    void close();
    // "jrnl_" (with the prefix), the base, "_" and the shared counter.
    std::string make_name(const std::string& sBase, bool bWithPrefix);
    std::wstring make_unique_path(const std::string& sBase, const std::string& sExtension, bool bInAuxiliaryFolder);
    std::wstring files_folder_name() const;
    void bind_name(const void* pObject, const std::string& sName);
    std::optional<std::string> find_name(const void* pObject) const;
    void forget_object(const void* pObject);
    void journal_delete(const void* pObject);
    void journal_context(CONTEXT* pContext);
    void journal_newest_selection(SELECTION* pSelection, MESH* pMesh);

    std::ofstream m_Script;

private:
    std::wstring m_sFolder;
    std::wstring m_sScriptPath;
    std::wstring m_sAuxiliaryFolder;
    std::map<std::uintptr_t, std::string> m_Names;
    int m_nNameCounter = 0;
};

// The end marker of a statement.
struct journal_end_t {
};
inline constexpr journal_end_t journal_end{};

// One statement under construction.
class journal_arguments_base
{
public:
    explicit journal_arguments_base(journal_file& journal);
    virtual void add_argument(const std::string& sText);
    virtual void finish() {}
    void set_brackets(const std::string& sOpen, const std::string& sClose);
    void end_arguments();

    journal_arguments_base& operator<<(int value);
    journal_arguments_base& operator<<(unsigned value);
    journal_arguments_base& operator<<(unsigned long value);
    journal_arguments_base& operator<<(unsigned long long value);
    journal_arguments_base& operator<<(float value);
    journal_arguments_base& operator<<(double value);
    journal_arguments_base& operator<<(bool value);
    journal_arguments_base& operator<<(const char* pText);
    journal_arguments_base& operator<<(const std::wstring& sPath);
    journal_arguments_base& operator<<(const Wm4::Vector3<float>& v);
    journal_arguments_base& operator<<(const void* pObject);
    journal_arguments_base& operator<<(SELECTION* pSelection);
    journal_arguments_base& operator<<(const TRANSF& transform);
    journal_arguments_base& operator<<(const gsk::Frame3<float>& frame);
    journal_arguments_base& operator<<(const vec<unsigned>& values);
    journal_arguments_base& operator<<(const dyn_vector<unsigned>& values);
    journal_arguments_base& operator<<(const vec<Wm4::Vector3<float>>& points);
    journal_arguments_base& operator<<(const BLOCK_OPTIONS& options);
    journal_arguments_base& operator<<(const CYLINDER_OPTIONS& options);
    journal_arguments_base& operator<<(const EXTRUDE_OPTIONS& options);
    journal_arguments_base& operator<<(const INTERIOR_OPTIONS& options);
    journal_arguments_base& operator<<(const PLANE_OPTIONS& options);
    journal_arguments_base& operator<<(const SPHERE_OPTIONS& options);
    journal_arguments_base& operator<<(const VOLBRUSH_SETTINGS& settings);
    journal_arguments_base& operator<<(journal_end_t);

protected:
    ~journal_arguments_base() = default;

    journal_file* m_pJournal;
    bool m_bValid = true;
    bool m_bHasArguments = false;
    std::ostringstream m_Text;
    std::ostringstream m_Prologue;
    std::string m_sOpen = "(";
    std::string m_sClose = ")\n";
};

// A call on a named object, or on the module "pyqvt"; with bCheckOutcome
// the call is wrapped in the script's jrnl_check_outcome.
class journal_fn_call : public journal_arguments_base
{
public:
    journal_fn_call(journal_file& journal, const std::string& sFunction, const void* pObject, bool bEmit,
                    bool bCheckOutcome);
    journal_fn_call(journal_file& journal, const std::string& sFunction, bool bEmit, bool bCheckOutcome);
    void finish() override;

private:
    bool m_bEmit;
    bool m_bCheckOutcome;
    std::string m_sFunction;
};

// Binds a new variable to a constructed object: name = pyqvt.Class(...).
class journal_constructor : public journal_arguments_base
{
public:
    journal_constructor(journal_file& journal, const std::string& sClass, const void* pObject, bool bEmit);
    void finish() override;

private:
    std::string m_sVariable;
    const void* m_pObject;
    bool m_bEmit;
};

// A string literal of the script holding the text's bytes, with quotes,
// backslashes and every byte outside printable ASCII escaped.
std::string journal_quote(const std::string& sText);

// Entry points; each takes the SDK lock itself.
void journal_mesh_from_interface(CONTEXT* pContext, boost::shared_ptr<px::MeshSO> pObject);
void journal_selector(PXI_SELECTOR* pSelector, CONTEXT* pContext);
void journal_new_mesh(MESH* pMesh, CONTEXT* pContext, unsigned nAbsoluteIndex);
void journal_history_node(IMP_HISTORY_NODE* pNode, CONTEXT* pContext);
void journal_newest_selection(SELECTION* pSelection, MESH* pMesh);
void journal_forget(const void* pObject);
void journal_delete(const void* pObject);
void journal_warning(const std::string& sText);
// The path as the script names it; "" when journalling is not active.
std::string journal_output_file(const std::wstring& sPath);
std::string journal_input_file(const std::wstring& sPath);

} // namespace QPX
