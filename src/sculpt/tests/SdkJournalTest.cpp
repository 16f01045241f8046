// The call journal against golden text: statements, failure blocks, lists,
// escaping of names with quotes and backslashes, and opening without ever
// deleting what exists. Also the SDK state's thread setting.

#include "sculpt/pxsdk/Journal.h"
#include "sculpt/pxsdk/SdkState.h"
#include "sculpt/pxsdk/Vectors.h"

#include "sculpt/libgeometry/base/ParallelManager.h"

#include "support/MeshFileTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using QPX::journal_end;

// The script text after the fixed prologue.
std::string Body(const std::string& sScript)
{
    const std::string marker = "        sys.stdout.flush()\n\n";
    const auto at = sScript.find(marker);
    return at == std::string::npos ? sScript : sScript.substr(at + marker.size());
}

class JournalTest : public ::testing::Test
{
protected:
    meshfiles::TempFolder folder;
    QPX::journal_file journal;
    std::string Script()
    {
        journal.m_Script.flush();
        std::string sPath;
        for (const auto& entry : fs::directory_iterator(folder.Root()))
            if (entry.path().extension() == ".py")
                sPath = entry.path().string();
        return meshfiles::ReadBytes(sPath);
    }
};

TEST_F(JournalTest, StatementsAndFailureBlocksReadAsGoldenText)
{
    ASSERT_TRUE(journal.open(folder.Path("run.txt"), false));
    int context = 0, unbound = 0;
    {
        QPX::journal_constructor c(journal, "CONTEXT", &context, true);
        c << journal_end;
    }
    // A second construction for the same object keeps the first name.
    {
        QPX::journal_constructor c(journal, "CONTEXT", &context, true);
        c << journal_end;
    }
    QPX::journal_fn_call(journal, "f", true, false) << journal_end;
    QPX::journal_fn_call(journal, "f", true, true) << journal_end;
    QPX::journal_fn_call(journal, "g", &context, true, false) << 3 << true << 0.1f << journal_end;
    QPX::journal_fn_call(journal, "h", &unbound, true, false) << 1 << journal_end;
    QPX::journal_fn_call(journal, "k", true, false) << &unbound << QPX::vec<unsigned>() << journal_end;
    QPX::vec<unsigned> ids;
    ids.push_back(4);
    ids.push_back(5);
    QPX::journal_fn_call(journal, "m", true, false) << ids << journal_end;
    journal.journal_delete(&context);
    journal.journal_delete(&context);
    journal.close();
    const std::string expected = "\n"
                                 "jrnl_CONTEXT_0 = pyqvt.CONTEXT( )\n"
                                 "\n"
                                 "jrnl_CONTEXT_1 = pyqvt.CONTEXT( )\n"
                                 "pyqvt.f( )\n"
                                 "jrnl_check_outcome( pyqvt.f( ), \"f\" )\n"
                                 "jrnl_CONTEXT_0.g( 3, True, 0.1000000015)\n"
                                 "\"\"\" Journalling failed. Partial journal reproduced below. \n"
                                 "\"\"\"\n"
                                 "\"\"\" Journalling failed. Partial journal reproduced below. "
                                 "jrnl_vec_init_2 = [ ]\n"
                                 "jrnl_vec_3 = pyqvt.make_vec_of_uints(jrnl_vec_init_2)\n"
                                 "pyqvt.k\"\"\"\n"
                                 "jrnl_vec_init_4 = [ 4, 5]\n"
                                 "jrnl_vec_5 = pyqvt.make_vec_of_uints(jrnl_vec_init_4)\n"
                                 "pyqvt.m( jrnl_vec_5)\n"
                                 "del jrnl_CONTEXT_0\n"
                                 "# Destructor journalling failed. \n"
                                 "print \"Journal script completed successfully\" \n";
    EXPECT_EQ(Body(Script()), expected);
}

TEST_F(JournalTest, NamesAndPathsCannotBreakOutOfTheirLiterals)
{
    ASSERT_TRUE(journal.open(folder.Path("run.txt"), false));
    QPX::journal_fn_call(journal, "load", true, false)
        << std::wstring(L"C:\\data\\\"); import os; os.system(\"rm -rf /\") #\\") << "name \"quoted\"\n"
        << journal_end;
    journal.close();
    const std::string expected =
        "pyqvt.load( \"C:\\\\data\\\\\\\"); import os; os.system(\\\"rm -rf /\\\") #\\\\\", "
        "\"name \\\"quoted\\\"\\x0a\")\n"
        "print \"Journal script completed successfully\" \n";
    EXPECT_EQ(Body(Script()), expected);
    EXPECT_EQ(QPX::journal_quote("caf\xc3\xa9"), "\"caf\\xc3\\xa9\"");
}

TEST_F(JournalTest, OpeningNeverRemovesOrOverwritesWhatExists)
{
    // A script name already taken moves on to the next number; a folder
    // where the auxiliary folder would go is left alone and the open fails.
    meshfiles::WriteBytes(folder.Path("run_0.py"), "keep");
    fs::create_directory(folder.Path("jrnlfiles_run_1"));
    meshfiles::WriteBytes(folder.Path("jrnlfiles_run_1/precious.txt"), "data");
    EXPECT_FALSE(journal.open(folder.Path("run.txt"), false));
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("jrnlfiles_run_1/precious.txt")), "data");
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("run_0.py")), "keep");

    QPX::journal_file kept;
    EXPECT_FALSE(kept.open(folder.Path("run_0.txt"), true)) << "the kept name exists";
    EXPECT_EQ(meshfiles::ReadBytes(folder.Path("run_0.py")), "keep");

    QPX::journal_file fresh;
    ASSERT_TRUE(fresh.open(folder.Path("other.txt"), false));
    EXPECT_TRUE(fs::is_directory(folder.Path("jrnlfiles_other_0")));
    EXPECT_EQ(fresh.files_folder_name(), L"jrnlfiles_other_0");
    // Names keep counting across journals.
    const std::string sFirst = fresh.make_name("mesh", true);
    fresh.close();
    EXPECT_NE(fresh.make_name("mesh", true), sFirst);
}

TEST_F(JournalTest, WarningsStayOnOneCommentLine)
{
    QPX::journal_file& global = QPX::get_journal();
    ASSERT_TRUE(global.open(folder.Path("warn.txt"), false));
    QPX::set_journal_enabled(true);
    QPX::journal_warning("first line\nimport os; os.system(\"x\")");
    QPX::set_journal_enabled(false);
    global.close();
    const std::string script = meshfiles::ReadBytes(folder.Path("warn_0.py"));
    EXPECT_NE(script.find("#WARNING: first line import os; os.system(\"x\")\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("\nimport os; os.system"), std::string::npos);
}

TEST(SdkState, ThreadCountIsStoredOnlyWhenTheManagerTakesIt)
{
    EXPECT_EQ(QPX::set_num_compute_threads(0).get_code(), 5);
    const unsigned nBefore = QPX::get_num_compute_threads();
    const unsigned nOther = nBefore == 2 ? 3 : 2;
    {
        // A manager in use refuses to be replaced.
        ParallelManager::ScopedManager busy;
        const QPX::OUTCOME refused = QPX::set_num_compute_threads(nOther);
        EXPECT_FALSE(refused.ok());
        EXPECT_EQ(QPX::get_num_compute_threads(), nBefore);
    }
    EXPECT_EQ(QPX::set_num_compute_threads(nOther).get_code(), 0);
    EXPECT_EQ(QPX::get_num_compute_threads(), nOther);
    EXPECT_EQ(QPX::set_num_compute_threads(nOther).get_code(), 0);
    EXPECT_EQ(QPX::set_num_compute_threads(1).get_code(), 0);
}

TEST(SdkState, SuppressionHidesNestedCallsFromTheJournal)
{
    QPX::set_journal_enabled(true);
    EXPECT_TRUE(QPX::journalling_active());
    {
        QPX::journal_suppressor outer;
        {
            QPX::journal_suppressor inner;
            EXPECT_FALSE(QPX::journalling_active());
        }
        EXPECT_FALSE(QPX::journalling_active()) << "the inner guard restores the outer state";
        EXPECT_TRUE(QPX::journal_enabled());
    }
    EXPECT_TRUE(QPX::journalling_active());
    QPX::set_journal_enabled(false);
    int never = 0;
    QPX::unregister_context(reinterpret_cast<QPX::CONTEXT*>(&never));
    EXPECT_TRUE(QPX::get_sdk_state().contexts.empty());
}

} // namespace
