// DOCX editor on a well-formed package whose main document part holds arbitrary bytes.
// Property: after a replacement the search text is gone from the visible text of the saved package.
#include <zip.h>

#include "DocxDocument.h"
#include "FuzzSupport.h"
#include "XOException.h"

namespace {

// Adds one part to the archive. On failure it frees the source, which the archive does not own
// until it has been added, and aborts, so a package that cannot be built is never handed to the
// editor. libzip reads the bytes only at zip_close, so the caller's string must live until then.
void AddPart(zip_t* archive, const char* name, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        std::abort();
    }
}

// Declares a default type for .xml parts and names /word/document.xml as the main document part.
// It lives at namespace scope so it outlives zip_close.
const std::string kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></"
    "Types>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    TFindReplace pick = PickFindReplace(data);
    const std::string documentXml = data.ConsumeRemainingBytesAsString();
    TFuzzFile file(".docx");
    {
        int error = 0;
        // The path depends only on the process id, so every input reuses the same file;
        // ZIP_TRUNCATE discards the package of the previous input.
        zip_t* archive = zip_open(file.Path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr) {
            std::abort();
        }
        AddPart(archive, "[Content_Types].xml", kContentTypes);
        AddPart(archive, "word/document.xml", documentXml);
        if (zip_close(archive) != 0) {
            std::abort();
        }
    }
    try {
        TDocxDocument doc(file.Path());
        // Saving and reading the package again happen only when ReplaceAll reports a change. Both
        // sides are compared in ASCII lower case, so an occurrence in any letter case counts as
        // left behind.
        if (doc.ReplaceAll(pick.Find, pick.Replacement)) {
            doc.Save();
            TDocxDocument saved(file.Path());
            FUZZ_CHECK(AsciiLower(saved.VisibleText()).find(AsciiLower(pick.Find)) == std::string::npos,
                       "no search text left behind");
        }
    } catch (const XOException&) {
    }
    return 0;
}
