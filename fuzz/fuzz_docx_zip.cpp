// DOCX reader and editor on arbitrary bytes as the package file.
#include "DocxDocument.h"
#include "FuzzSupport.h"
#include "XOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    TFindReplace pick = PickFindReplace(data);
    TFuzzFile file(".docx");
    file.Write(data.ConsumeRemainingBytesAsString());
    try {
        TDocxDocument doc(file.Path());
        if (doc.ReplaceAll(pick.Find, pick.Replacement)) {
            doc.Save();
        }
    } catch (const XOException&) {
    }
    return 0;
}
