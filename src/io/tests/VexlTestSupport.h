#pragma once
#include "io/xml/CxmlFormatter.h"
#include "io/xml/vexl/CvexlDocument.h"
#include "io/xml/vexl/CvexlParser.h"

#include <memory>
#include <sstream>
#include <string>

// Parses scene-description text into a new document.
inline std::unique_ptr<CvexlDocument> ParseVexl(const std::string& text, bool* ok = nullptr)
{
    auto document = std::make_unique<CvexlDocument>();
    CvexlParser parser;
    const bool parsed = parser.ParseBuffer(text.data(), text.size(), document.get());
    if (ok)
        *ok = parsed;
    return document;
}

// Writes a document with the narrow, indenting writer.
inline std::string WriteXml(const CxmlDocument& document, bool indent = true)
{
    std::ostringstream out;
    CxmlFormatter formatter(out, indent);
    formatter.WriteDocument(document);
    return out.str();
}

inline const char* kUtf8Head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
