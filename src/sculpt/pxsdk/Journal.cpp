// The call journal: a script of the SDK calls of a session. Every text that
// comes from outside the program (paths, names, messages) is written as an
// escaped string literal, so that no name can end the literal and inject
// code into the replay.

#include "sculpt/pxsdk/Journal.h"
#include "sculpt/pxsdk/SdkState.h"
#include "sculpt/pxsdk/Transf.h"
#include "sculpt/pxsdk/imp/px_base/imp_transf.h"
#include "sculpt/pxsdk/Vectors.h"

#include "platform/win/TextCodec.h"

#include <cstdio>
#include <filesystem>
#include <iomanip>

namespace QPX {

namespace fs = std::filesystem;

namespace {

constexpr const char* kModule = "pyqvt";

fs::path ToPath(const std::wstring& s) { return fs::path(platform::win::toOsText(s)); }

std::wstring FromPath(const fs::path& p) { return platform::win::fromOsText(p.string()); }

std::string Number(float f)
{
    std::ostringstream s;
    s << std::setprecision(10) << f;
    return s.str();
}

std::string Number(double f)
{
    std::ostringstream s;
    s << std::setprecision(17) << f;
    return s.str();
}

std::string Vector3fText(const Wm4::Vector3<float>& v)
{
    return std::string(kModule) + ".vector3f( " + Number(v[0]) + ", " + Number(v[1]) + ", " + Number(v[2]) + ")";
}

std::string Matrix3fText(const Wm4::Matrix3<float>& m)
{
    std::string s = std::string(kModule) + ".matrix3f( ";
    for (int i = 0; i < 9; ++i)
        s += (i ? ", " : "") + Number(m(i / 3, i % 3));
    return s + " )";
}

// A nested record that renders a list between square brackets.
class list_record : public journal_arguments_base
{
public:
    explicit list_record(journal_file& journal) : journal_arguments_base(journal) { set_brackets("[", "]\n"); }
    bool valid() const { return m_bValid; }
    std::string text() const { return m_Text.str(); }
    std::string prologue() const { return m_Prologue.str(); }
};

} // namespace

// A Python string literal holding the bytes of the text: quotes and
// backslashes are escaped, and so is every byte outside printable ASCII, so
// the script stays ASCII whatever the text holds.
std::string journal_quote(const std::string& sText)
{
    std::string s = "\"";
    for (unsigned char c : sText) {
        if (c == '"' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c >= 0x20 && c < 0x7F) {
            s += char(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", unsigned(c));
            s += buffer;
        }
    }
    return s + "\"";
}

// ---- the journal file ----------------------------------------------------------

journal_file::journal_file() = default;

journal_file::~journal_file() = default;

std::string journal_file::make_name(const std::string& sBase, bool bWithPrefix)
{
    const int n = m_nNameCounter++;
    return (bWithPrefix ? "jrnl_" : "") + sBase + "_" + std::to_string(n);
}

std::wstring journal_file::files_folder_name() const
{
    return L"jrnlfiles_" + FromPath(ToPath(m_sScriptPath).stem());
}

std::wstring journal_file::make_unique_path(const std::string& sBase, const std::string& sExtension,
                                            bool bInAuxiliaryFolder)
{
    const fs::path folder = ToPath(bInAuxiliaryFolder ? m_sAuxiliaryFolder : m_sFolder);
    for (unsigned i = 0;; ++i) {
        const fs::path candidate = folder / (sBase + "_" + std::to_string(i) + sExtension);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return FromPath(candidate);
    }
}

// Nothing that exists is ever removed or overwritten: an existing script
// (when its name is kept) or an existing auxiliary folder makes the open
// fail.
bool journal_file::open(const std::string& sPath, bool bKeepName)
{
    const fs::path path(sPath);
    const fs::path folder = path.parent_path();
    m_sFolder = FromPath(folder);
    m_sScriptPath = bKeepName ? FromPath(folder / (path.stem().string() + ".py"))
                              : make_unique_path(path.stem().string(), ".py", false);
    std::error_code error;
    if (bKeepName && fs::exists(fs::symlink_status(ToPath(m_sScriptPath), error)))
        return false;
    if (!folder.empty())
        fs::create_directories(folder);
    const fs::path auxiliary = folder / ToPath(files_folder_name());
    m_sAuxiliaryFolder = FromPath(auxiliary);
    if (fs::exists(fs::symlink_status(auxiliary, error)))
        return false;
    fs::create_directory(auxiliary);
    m_Script.open(ToPath(m_sScriptPath), std::ios::out | std::ios::trunc);
    if (!m_Script.good())
        return false;
    const std::string sName = ToPath(m_sScriptPath).filename().string();
    m_Script << "import os\n"
             << "import sys\n"
             << "import " << kModule << "\n"
             << "#Script can be run by execfile in which case __file__ will have unexpected value!\n"
             << "if " << journal_quote(sName) << " in __file__:\n"
             << "    abspath = os.path.abspath(__file__)\n"
             << "    dname = os.path.dirname(abspath)\n"
             << "    os.chdir(dname)\n"
             << "\n"
             << "def jrnl_check_outcome( res, fn_name ): \n"
             << "    if type(res) == tuple: \n"
             << "        res = res[0] \n"
             << "    elif type(res) == list: \n"
             << "        res = res[0] \n"
             << "    if not res.ok(): \n"
             << "        print \"WARNING: \" + fn_name + \" returned failed outcome. Message: \" + "
                "res.get_error_string()\n"
             << "        sys.stdout.flush()\n"
             << "\n";
    return true;
}

void journal_file::close()
{
    m_Script << "print \"Journal script completed successfully\" \n";
    m_Script.close();
    m_Names.clear();
}

void journal_file::bind_name(const void* pObject, const std::string& sName)
{
    m_Names.emplace(reinterpret_cast<std::uintptr_t>(pObject), sName);
}

std::optional<std::string> journal_file::find_name(const void* pObject) const
{
    auto it = m_Names.find(reinterpret_cast<std::uintptr_t>(pObject));
    if (it == m_Names.end())
        return std::nullopt;
    return it->second;
}

void journal_file::forget_object(const void* pObject) { m_Names.erase(reinterpret_cast<std::uintptr_t>(pObject)); }

void journal_file::journal_delete(const void* pObject)
{
    if (const auto name = find_name(pObject)) {
        m_Script << "del " << *name << "\n";
        m_Script.flush();
        forget_object(pObject);
        return;
    }
    m_Script << "# Destructor journalling failed. \n";
}

// ---- statements ------------------------------------------------------------------

journal_arguments_base::journal_arguments_base(journal_file& journal) : m_pJournal(&journal) {}

void journal_arguments_base::add_argument(const std::string& sText)
{
    if (!m_bValid)
        return;
    m_Text << (m_bHasArguments ? ", " : m_sOpen + " ") << sText;
    m_bHasArguments = true;
}

void journal_arguments_base::set_brackets(const std::string& sOpen, const std::string& sClose)
{
    m_sOpen = sOpen;
    m_sClose = sClose;
}

void journal_arguments_base::end_arguments()
{
    if (m_bValid && !m_Prologue.str().empty())
        m_Prologue << "\n";
    if (m_bValid) {
        if (!m_bHasArguments)
            m_Text << m_sOpen << " ";
        m_Text << m_sClose;
    }
    finish();
}

namespace {

void WriteFailureBlock(std::ofstream& script, const std::string& sPrologue, const std::string& sText)
{
    script << "\"\"\"" << " Journalling failed. Partial journal reproduced below. " << sPrologue << "\n"
           << sText << "\"\"\"\n";
}

} // namespace

journal_fn_call::journal_fn_call(journal_file& journal, const std::string& sFunction, const void* pObject, bool bEmit,
                                 bool bCheckOutcome)
    : journal_arguments_base(journal), m_bEmit(bEmit), m_bCheckOutcome(bCheckOutcome), m_sFunction(sFunction)
{
    if (const auto name = journal.find_name(pObject))
        m_Text << *name << "." << sFunction;
    else
        m_bValid = false;
    if (bCheckOutcome)
        set_brackets("(", ")");
}

journal_fn_call::journal_fn_call(journal_file& journal, const std::string& sFunction, bool bEmit, bool bCheckOutcome)
    : journal_arguments_base(journal), m_bEmit(bEmit), m_bCheckOutcome(bCheckOutcome), m_sFunction(sFunction)
{
    m_Text << kModule << "." << sFunction;
    if (bCheckOutcome)
        set_brackets("(", ")");
}

void journal_fn_call::finish()
{
    if (!m_bEmit)
        return;
    std::ofstream& script = m_pJournal->m_Script;
    if (!m_bValid) {
        WriteFailureBlock(script, m_Prologue.str(), m_Text.str());
        return;
    }
    if (m_bCheckOutcome) {
        script << m_Prologue.str() << "jrnl_check_outcome( " << m_Text.str() << ", \"" << m_sFunction << "\" )\n";
        return;
    }
    script << m_Prologue.str() << m_Text.str();
    script.flush();
}

journal_constructor::journal_constructor(journal_file& journal, const std::string& sClass, const void* pObject,
                                         bool bEmit)
    : journal_arguments_base(journal), m_sVariable(journal.make_name(sClass, true)), m_pObject(pObject), m_bEmit(bEmit)
{
    m_Text << m_sVariable << " = " << kModule << "." << sClass;
}

void journal_constructor::finish()
{
    if (!m_bEmit)
        return;
    std::ofstream& script = m_pJournal->m_Script;
    if (!m_bValid) {
        WriteFailureBlock(script, m_Prologue.str(), m_Text.str());
        return;
    }
    script << "\n" << m_Prologue.str() << m_Text.str();
    script.flush();
    m_pJournal->bind_name(m_pObject, m_sVariable);
}

// ---- argument rendering ---------------------------------------------------------

journal_arguments_base& journal_arguments_base::operator<<(int value)
{
    add_argument(std::to_string(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(unsigned value)
{
    add_argument(std::to_string(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(unsigned long value)
{
    add_argument(std::to_string(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(unsigned long long value)
{
    add_argument(std::to_string(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(float value)
{
    add_argument(Number(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(double value)
{
    add_argument(Number(value));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(bool value)
{
    add_argument(value ? "True" : "False");
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const char* pText)
{
    add_argument(journal_quote(pText ? pText : ""));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const std::wstring& sPath)
{
    add_argument(journal_quote(platform::win::toOsText(sPath)));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const Wm4::Vector3<float>& v)
{
    add_argument(Vector3fText(v));
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const void* pObject)
{
    if (const auto name = m_pJournal->find_name(pObject))
        add_argument(*name);
    else
        m_bValid = false;
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const TRANSF& transform)
{
    const std::string t = m_pJournal->make_name("transform", true);
    m_Prologue << std::setprecision(17);
    const Wm4::Matrix3<double> m = transform.get_impl()->get_matrix();
    const Wm4::Vector3<double> v = transform.get_impl()->get_translation();
    m_Prologue << t << " = " << kModule << ".TRANSF.make_homogeneous_transf( (";
    for (int r = 0; r < 3; ++r)
        m_Prologue << (r ? " , " : "") << m(r, 0) << " , " << m(r, 1) << " , " << m(r, 2) << " , " << v[r];
    m_Prologue << " , 0 , 0 , 0 , 1) )\n";
    add_argument(t);
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const gsk::Frame3<float>& frame)
{
    const std::string f = m_pJournal->make_name("temp_frame", true);
    Wm4::Matrix3<float> mColumns, mRows;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            mColumns(r, c) = frame.Axes[c][r];
            mRows(r, c) = frame.Axes[r][c];
        }
    m_Prologue << "jrnl_temp_mat1 = " << Matrix3fText(mColumns) << "\n"
               << "jrnl_temp_mat2 = " << Matrix3fText(mRows) << "\n"
               << "jrnl_temp_origin = " << Vector3fText(frame.Origin) << "\n"
               << f << " = " << kModule << ".frame3f( jrnl_temp_mat1, jrnl_temp_mat2, jrnl_temp_origin )\n"
               << f << ".Scale( " << Vector3fText(frame.Scale) << " )\n";
    add_argument(f);
    return *this;
}

namespace {

// Writes the list's temporaries into the outer prologue and returns the
// list variable; clears the outer valid flag when an element failed.
template <typename Fill>
void JournalVector(journal_file& journal, const std::string& sTypeName, std::ostringstream& prologue, bool& bValid,
                   const Fill& fill, journal_arguments_base& outer)
{
    list_record nested(journal);
    fill(nested);
    nested.end_arguments();
    const std::string i = journal.make_name("vec_init", true);
    const std::string v = journal.make_name("vec", true);
    if (!nested.valid()) {
        prologue << "#Could not create journal for vector argument";
        bValid = false;
        return;
    }
    prologue << nested.prologue() << i << " = " << nested.text() << v << " = " << kModule << ".make_" << sTypeName
             << "(" << i << ")";
    outer.add_argument(v);
}

} // namespace

journal_arguments_base& journal_arguments_base::operator<<(const vec<unsigned>& values)
{
    JournalVector(
        *m_pJournal, "vec_of_uints", m_Prologue, m_bValid,
        [&values](journal_arguments_base& r) {
            for (std::uint64_t k = 0; k < values.size(); ++k)
                r << values[unsigned(k)];
        },
        *this);
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const dyn_vector<unsigned>& values)
{
    JournalVector(
        *m_pJournal, "dynvec_of_uints", m_Prologue, m_bValid,
        [&values](journal_arguments_base& r) {
            for (std::uint64_t k = 0; k < values.size(); ++k)
                r << values[unsigned(k)];
        },
        *this);
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(const vec<Wm4::Vector3<float>>& points)
{
    JournalVector(
        *m_pJournal, "vec_of_vector3f", m_Prologue, m_bValid,
        [&points](journal_arguments_base& r) {
            for (std::uint64_t k = 0; k < points.size(); ++k)
                r << points[unsigned(k)];
        },
        *this);
    return *this;
}

journal_arguments_base& journal_arguments_base::operator<<(journal_end_t)
{
    end_arguments();
    return *this;
}

// ---- entry points that need no SDK object ----------------------------------------

void journal_forget(const void* pObject)
{
    sdk_lock lock;
    if (journal_enabled())
        get_journal().forget_object(pObject);
}

void journal_delete(const void* pObject)
{
    sdk_lock lock;
    get_journal().journal_delete(pObject);
}

void journal_warning(const std::string& sText)
{
    sdk_lock lock;
    if (!journalling_active())
        return;
    // One comment line: a line break in the text would start code.
    std::string sLine;
    for (char c : sText)
        sLine += (c == '\n' || c == '\r') ? ' ' : c;
    get_journal().m_Script << "#WARNING: " << sLine << "\n";
}

std::string journal_output_file(const std::wstring& sPath)
{
    sdk_lock lock;
    if (!journalling_active())
        return "";
    const fs::path path = ToPath(sPath);
    return path.stem().string() + "_jrnloutput" + path.extension().string();
}

std::string journal_input_file(const std::wstring& sPath)
{
    sdk_lock lock;
    if (!journalling_active())
        return "";
    const fs::path path = ToPath(sPath);
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return platform::win::toOsText(sPath) + "_not_found";
    journal_file& journal = get_journal();
    const fs::path copy =
        ToPath(journal.make_unique_path(path.stem().string(), path.extension().string(), true));
    fs::copy_file(path, copy, fs::copy_options::none);
    return (ToPath(journal.files_folder_name()) / copy.filename()).string();
}

} // namespace QPX
