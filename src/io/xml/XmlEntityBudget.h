#pragma once
// A look at a document's internal DTD subset before the XML library reads it:
// how much text its entity references expand to in total. The library caps
// the number of expansions, not their size, so one large entity used a few
// thousand times (or entities built from entities) turns a kilobyte into
// gigabytes. Documents of this system declare no entities at all.

#include <cstddef>
#include <string>

// Empty when the references of the document expand to at most `limit`
// characters in all; otherwise why it is refused. The count is made on the
// raw text (UTF-8, or UTF-16 in either byte order) and errs on the large side:
// references in comments and CDATA count as if they were expanded.
std::wstring CheckEntityExpansion(const void* bytes, std::size_t length, std::size_t limit);
