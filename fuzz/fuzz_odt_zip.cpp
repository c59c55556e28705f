// OpenDocument reader and editor on arbitrary bytes as the package file.
#include "FuzzSupport.h"
#include "OdfDocument.h"
#include "XOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    TFindReplace pick = PickFindReplace(data);
    TFuzzFile file(".odt");
    // Arbitrary bytes, which may not form a zip archive at all, become the package file.
    file.Write(data.ConsumeRemainingBytesAsString());
    try {
        TOdfDocument doc(file.Path());
        // The count is discarded; this target only requires that counting and then replacing on
        // the same document finish without a crash.
        doc.ReplaceAll(pick.Find, pick.Replacement, TEditMode::CountOnly);
        if (doc.ReplaceAll(pick.Find, pick.Replacement)) {
            doc.Save();
        }
    } catch (const XOException&) {
    }
    return 0;
}
