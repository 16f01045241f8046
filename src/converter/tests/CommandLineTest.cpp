// The converter's command line run against stand-in services, so that what
// it hands to the conversion library can be seen exactly.

#include "converter/VxmConverterProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using Converter::ConversionRequest;
using Converter::ConverterServices;
using Converter::VxmConverterProgram;

struct ProgramRun {
    int code = 0;
    std::string out;
    std::string err;
    std::optional<ConversionRequest> request; // set when the conversion was called
};

ProgramRun runWith(const std::vector<std::wstring>& arguments, bool conversionSucceeds = true)
{
    ProgramRun run;
    ConverterServices services;
    services.convert = [&](ConversionRequest& request) {
        run.request = request;
        return conversionSucceeds;
    };
    services.fileVersion = [](const std::wstring& path, std::string& version, std::string& error) {
        if (path != L"model.vxm") {
            error = "not a model package";
            return false;
        }
        version = "1.9";
        return true;
    };
    services.geographicCS = [](const std::wstring& path, std::wstring& code, std::string& error) {
        if (path == L"broken.vxm") {
            error = "not a model package";
            return false;
        }
        code = path == L"placed.vxm" ? L"UTM84-32N" : L"NoSuchSystem";
        return true;
    };
    services.isValidCoordinateSystem = [](const std::wstring& code) { return code == L"UTM84-32N"; };
    std::ostringstream out, err;
    run.code = VxmConverterProgram(services).run(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ConverterCommandLine, HelpWinsOverVersionAndNeedsNoInput)
{
    const ProgramRun run = runWith({L"--help", L"--version"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("VxmConverter options:"), std::string::npos);
    EXPECT_NE(run.out.find("--upvector"), std::string::npos);
    EXPECT_NE(run.out.find("unit type { \u00b5m, mm,"), std::string::npos);
    EXPECT_EQ(run.out.find("VxmConverter version"), std::string::npos);
    EXPECT_FALSE(run.request);
}

TEST(ConverterCommandLine, QuestionsAndErrorsEndBeforeAnyConversion)
{
    struct Case {
        std::vector<std::wstring> arguments;
        int code;
        std::string out; // expected standard output, exactly
        std::string errPart;
    };
    const Case cases[] = {
        {{L"--version"}, 0, "VxmConverter version: 3.9\n", ""},
        {{L"--fileversion"}, -1, "", "the option '--input' is required but missing"},
        {{L"--fileversion", L"--input", L"model.vxm"}, 0, "Vxm file version: 1.9\n", ""},
        {{L"--fileversion", L"--input", L"other.obj"}, -1, "", "not a model package"},
        {{L"--geographiccs", L"--input", L"placed.vxm"}, 0, "UTM84-32N\n", ""},
        {{L"--geographiccs", L"--input", L"unplaced.vxm"}, 0, "\n", ""},
        {{L"--geographiccs", L"--input", L"broken.vxm"}, -1, "", "not a model package"},
        {{}, -1, "", "the option '--input' is required but missing"},
        {{L"--input", L"a.obj", L"--units", L"furlong"}, -1, "", "for option '--units' is invalid"},
        {{L"--input", L"a.obj", L"--scale", L"big"}, -1, "", "the argument ('big') for option '--scale' is invalid"},
        {{L"--input", L"a.obj", L"--upvector", L"0", L"x", L"1"}, -1, "", "for option '--upvector' is invalid"},
        {{L"--input", L"a.obj", L"--colour", L"red"}, -1, "", "Unknown error!"},
        {{L"--input", L"a.obj", L"surplus.obj"}, -1, "", "Unknown error!"},
        {{L"--input", L"a.obj", L"--input", L"b.obj"}, -1, "", "Unknown error!"},
        {{L"--Input", L"a.obj"}, -1, "", "Unknown error!"},
        {{L"-i", L"a.obj"}, -1, "", "Unknown error!"},
    };
    for (const auto& c : cases) {
        std::wstring line;
        for (const auto& argument : c.arguments) line += argument + L" ";
        SCOPED_TRACE(std::string(line.begin(), line.end()));
        const ProgramRun run = runWith(c.arguments);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
        EXPECT_FALSE(run.request);
    }
}

TEST(ConverterCommandLine, UnitsBecomeUnitTypeAndMillimetreScale)
{
    struct Case {
        std::vector<std::wstring> extra;
        Norvel::Esmira::Common::UnitType unit;
        float scale;
    };
    const Case cases[] = {
        {{}, Norvel::Esmira::Common::UNIT_METER, 1000.0f},
        {{L"--units", L"mm"}, Norvel::Esmira::Common::UNIT_MILLIMETER, 1.0f},
        {{L"--units", L"cm"}, Norvel::Esmira::Common::UNIT_CENTIMETER, 10.0f},
        {{L"--units", L"in"}, Norvel::Esmira::Common::UNIT_INCH, 25.4f},
        {{L"--units", L"ft"}, Norvel::Esmira::Common::UNIT_FOOT, 304.8f},
        {{L"--units", L"ft-in"}, Norvel::Esmira::Common::UNIT_FEET_AND_INCHES, 304.8f},
        {{L"--units", L"\u00b5m"}, Norvel::Esmira::Common::UNIT_MICROMETER, 0.001f},
        {{L"--units=mm", L"--scale", L"2.5"}, Norvel::Esmira::Common::UNIT_MILLIMETER, 2.5f},
        {{L"--sca=0.5"}, Norvel::Esmira::Common::UNIT_METER, 0.5f},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> arguments{L"--inp", L"a.obj"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const ProgramRun run = runWith(arguments);
        ASSERT_TRUE(run.request) << run.err;
        EXPECT_EQ(run.request->unitType, c.unit);
        EXPECT_FLOAT_EQ(run.request->scale, c.scale);
        EXPECT_EQ(run.request->input, L"a.obj");
    }
}

TEST(ConverterCommandLine, VectorsAreTakenOnlyWithThreeValues)
{
    using Up = std::array<float, 3>;
    using Origin = std::array<double, 3>;
    struct Case {
        std::vector<std::wstring> extra;
        Up up;
        Origin origin;
    };
    const Case cases[] = {
        {{}, {0, 0, 1}, {0, 0, 0}},
        {{L"--upvector", L"0", L"-1", L"0"}, {0, -1, 0}, {0, 0, 0}},
        {{L"--upvector", L"0", L"1"}, {0, 0, 1}, {0, 0, 0}},
        {{L"--upvector", L"1", L"0", L"0", L"0"}, {0, 0, 1}, {0, 0, 0}},
        {{L"--originintargetcoordinatesystem", L"500000.5", L"-4649776.25", L"12"},
         {0, 0, 1},
         {500000.5, -4649776.25, 12}},
        {{L"--origin", L"1", L"2"}, {0, 0, 1}, {0, 0, 0}},
        {{L"--up", L"1", L"0", L"0", L"--origin", L"7", L"8", L"9"}, {1, 0, 0}, {7, 8, 9}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> arguments{L"--input", L"a.obj"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const ProgramRun run = runWith(arguments);
        ASSERT_TRUE(run.request) << run.err;
        EXPECT_EQ(run.request->upVector, c.up);
        EXPECT_EQ(run.request->origin, c.origin);
    }
}

TEST(ConverterCommandLine, FormatComesFromTheOutputExtension)
{
    struct Case {
        std::vector<std::wstring> extra;
        std::wstring format;
        std::wstring output;
    };
    const Case cases[] = {
        {{}, L"vxm", L""},
        {{L"--output", L"out/model.vxm"}, L"vxm", L"out/model.vxm"},
        {{L"--output", L"out/model.STL"}, L"STL", L"out/model.STL"},
        {{L"--output", L"out.dir/model"}, L"", L"out.dir/model"},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> arguments{L"--input", L"a.obj"};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const ProgramRun run = runWith(arguments);
        ASSERT_TRUE(run.request) << run.err;
        EXPECT_EQ(run.request->format, c.format);
        EXPECT_EQ(run.request->output, c.output);
    }
}

TEST(ConverterCommandLine, PassesTheRemainingValuesAndReportsTheOutcome)
{
    const ProgramRun plain = runWith({L"--input", L"a.obj"});
    ASSERT_TRUE(plain.request);
    EXPECT_FALSE(plain.request->cloudRecon);
    EXPECT_EQ(plain.request->targetCS, L"");
    EXPECT_EQ(plain.request->cameras, L"");
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out.rfind("Total Time used: ", 0), 0u) << plain.out;

    const ProgramRun full = runWith({L"--input", L"a.obj", L"--cloudrecon", L"--cameras", L"shots.xml",
                              L"--targetcoordinatesystem", L"UTM84-32N"});
    ASSERT_TRUE(full.request);
    EXPECT_TRUE(full.request->cloudRecon);
    EXPECT_EQ(full.request->cameras, L"shots.xml");
    EXPECT_EQ(full.request->targetCS, L"UTM84-32N");

    const ProgramRun failed = runWith({L"--input", L"a.obj"}, false);
    EXPECT_EQ(failed.code, -1);
    EXPECT_EQ(failed.out.rfind("Total Time used: ", 0), 0u) << failed.out;
}

} // namespace
