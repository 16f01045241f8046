// Feeds arbitrary bytes to the scene-description parser, then writes what was
// read, reads that back, deep-copies the project and deletes everything: every
// path must end in an error or a well-formed tree, never a crash.
#include "io/xml/CxmlFormatter.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlParser.h"
#include "io/xml/vexl/CvexlProject.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CvexlDocument document;
    CvexlParser parser;
    parser.ParseBuffer(data, size, &document);

    std::ostringstream out;
    {
        CxmlFormatter formatter(out, true);
        formatter.WriteDocument(document);
    }
    const std::string written = out.str();
    CvexlDocument again;
    CvexlParser().ParseBuffer(written.data(), written.size(), &again);

    if (const CvexlProject* project = document.GetProject()) {
        CvexlProject copy;
        copy.Copy(*project, true);
        copy.RemoveAllShots();
        copy.RemoveAllSceneObjects();
    }
    return 0;
}
