// OpenDocument editor on a well-formed package whose content part holds arbitrary bytes.
// Properties: counting changes nothing and says what the replacement then changes; after a replacement the
// search text is gone from the body of the saved package, and "mimetype" is still its first, stored entry.
#include <zip.h>

#include "FuzzSupport.h"
#include "OdfDocument.h"
#include "XOException.h"
#include "ZipPackage.h"

namespace {

void AddPart(zip_t* archive, const char* name, const std::string& bytes, bool store) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
        zip_source_free(source);
        std::abort();
    }
    if (store) {
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
}

// The archive reads the bytes of its parts only when it is closed, so they must live until then.
const std::string kMimetype = "application/vnd.oasis.opendocument.text";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    TFindReplace pick = PickFindReplace(data);
    const std::string contentXml = data.ConsumeRemainingBytesAsString();
    TFuzzFile file(".odt");
    {
        int error = 0;
        zip_t* archive = zip_open(file.Path().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (archive == nullptr) {
            std::abort();
        }
        AddPart(archive, "mimetype", kMimetype, true);
        AddPart(archive, "content.xml", contentXml, false);
        if (zip_close(archive) != 0) {
            std::abort();
        }
    }
    try {
        TOdfDocument doc(file.Path());
        const TEditResult counted = doc.ReplaceAll(pick.Find, pick.Replacement, TEditMode::CountOnly);
        const TEditResult replaced = doc.ReplaceAll(pick.Find, pick.Replacement);
        FUZZ_CHECK(counted.Changed == replaced.Changed, "counting says what the replacement changes");
        if (replaced) {
            doc.Save();
            TOdfDocument saved(file.Path());
            FUZZ_CHECK(
                AsciiLower(saved.StoryText(TStory::Body)).find(AsciiLower(pick.Find)) == std::string::npos,
                "no search text left behind");
            TZipPackage package(file.Path(), "zip");
            FUZZ_CHECK(package.EntryNames().front() == "mimetype" && package.IsStored("mimetype"),
                       "mimetype first and stored");
        }
    } catch (const XOException&) {
    }
    return 0;
}
