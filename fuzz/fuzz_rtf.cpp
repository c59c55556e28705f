// RTF editor on arbitrary bytes: open, find, replace or add after, save.
// Properties: without a replacement the bytes come back unchanged; after a replacement the visible text is
// the one before with every occurrence replaced and nothing else changed, so the search text is gone from it
// (where the replacement is empty, the text on both sides of a removed occurrence may form it again, as in
// any editor's replace-all); after adding a text behind every occurrence that lacks it, the visible text is
// what the same edit makes of the plain text; the result is again a document the editor reads.
#include "DocumentText.h"
#include "FuzzSupport.h"
#include "RtfDocument.h"
#include "XOException.h"

namespace {

// The text with every occurrence of find (ASCII letters, letter case not regarded) replaced, left to right.
std::string ReplacedText(const std::string& text, const std::string& find, const std::string& replacement) {
    const std::string lower = AsciiLower(text);
    const std::string key = AsciiLower(find);
    std::string out;
    std::size_t pos = 0;
    for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, pos)) {
        out.append(text, pos, at - pos);
        out += replacement;
        pos = at + key.size();
    }
    return out + text.substr(pos);
}

// The plain text after adding addition behind every occurrence of find that it does not follow yet (the
// occurrence is written as find).
std::string AddedText(const std::string& text, const std::string& find, const std::string& addition) {
    const DocChars chars = Utf8ToChars(text);
    const DocChars needle = Utf8ToChars(find);
    const std::vector<std::size_t> open =
        NotFollowedBy(chars, FindOccurrences(chars, needle), needle.size(), Utf8ToChars(addition));
    DocChars out;
    std::size_t pos = 0;
    for (std::size_t at : open) {
        out.append(chars, pos, at - pos);
        out += Utf8ToChars(find + addition);
        pos = at + needle.size();
    }
    out.append(chars, pos, DocChars::npos);
    return CharsToUtf8(out);
}

}  // namespace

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
        const std::string before = doc.VisibleText();
        doc.ReplaceAll(pick.Find, pick.Replacement);
        doc.Save();
        FUZZ_CHECK(doc.VisibleText() == ReplacedText(before, pick.Find, pick.Replacement),
                   "every occurrence replaced and nothing else changed");
        FUZZ_CHECK(pick.Replacement.empty() ||
                       AsciiLower(doc.VisibleText()).find(AsciiLower(pick.Find)) == std::string::npos,
                   "no search text left behind");
        TRtfDocument again = TRtfDocument::FromBytes(doc.Bytes());
        (void)again.VisibleText();

        TRtfDocument added = TRtfDocument::FromBytes(input);
        added.AddAfterAll(pick.Find, pick.Replacement);
        FUZZ_CHECK(added.VisibleText() == AddedText(before, pick.Find, pick.Replacement),
                   "the addition behind every occurrence that lacked it and nothing else changed");
    } catch (const XOException&) {
        // A refusal with a message is a correct answer to bad input.
    }
    return 0;
}
