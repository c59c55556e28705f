#pragma once

#include <string>
#include <string_view>

// What a file named .doc holds, judged by its first bytes. Word opens each of these under a .doc name; what
// is none of them an office program reads as plain text.
enum class TLegacyDocContent {
    CompoundFile,   // the binary Word 97-2003 format (an OLE compound file)
    Rtf,            // rich text
    OfficePackage,  // a .docx package (a zip archive)
    Markup,         // HTML or XML saved by a word processor
    Other,          // plain text, an empty file, or bytes of no known kind
};
TLegacyDocContent LegacyDocContent(std::string_view bytes);

// Checks that bytes form a complete Word 97-2003 document: an OLE compound file whose header, allocation
// table and directory are all present in the file, holding a WordDocument stream that lies wholly inside the
// file and starts with the mark of Word's file-information block. Returns "" when they do, otherwise the
// reason in Dutch ("het bestand is afgebroken: ...").
std::string WordBinaryFileProblem(std::string_view bytes);
