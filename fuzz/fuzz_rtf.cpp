// RTF editor on arbitrary bytes: open, find, replace, save.
// Properties: without a replacement the bytes come back unchanged; after a replacement the search text is
// gone from the visible text, and the result is again a document the editor reads.
#include "FuzzSupport.h"
#include "RtfDocument.h"
#include "XOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    TFindReplace pick = PickFindReplace(data);
    std::string input = data.ConsumeRemainingBytesAsString();
    try {
        TRtfDocument unchanged = TRtfDocument::FromBytes(input);
        (void)unchanged.VisibleText();
        unchanged.Save();
        FUZZ_CHECK(unchanged.Bytes() == input, "a document without replacement is saved byte for byte");

        TRtfDocument doc = TRtfDocument::FromBytes(input);
        doc.ReplaceAll(pick.Find, pick.Replacement);
        doc.Save();
        FUZZ_CHECK(AsciiLower(doc.VisibleText()).find(AsciiLower(pick.Find)) == std::string::npos,
                   "no search text left behind");
        TRtfDocument again = TRtfDocument::FromBytes(doc.Bytes());
        (void)again.VisibleText();
    } catch (const XOException&) {
        // A refusal with a message is a correct answer to bad input.
    }
    return 0;
}
