/*
 * Checks WordBinaryFileProblem, which returns an empty string for an intact Word binary file and
 * otherwise a Dutch reason, and LegacyDocContent, which tells what a file named .doc holds. Every
 * damaged case starts from MinimalWordDocument and changes a prefix length, one byte or one 32-bit
 * value at a fixed offset. The test only checks that the reason contains the expected phrase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocxTestFiles.h"
#include "WordBinaryFile.h"

namespace {

// Writes value little-endian into the four bytes from at, lowest byte first: 0x00002328 (9000)
// becomes 28 23 00 00. The caller must make sure at + 3 lies inside bytes.
void Set32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace

TEST(WordBinaryFile, AcceptsOnlyACompleteWordDocument) {
    const std::string whole = MinimalWordDocument();
    // The unchanged document must pass, so each failure below comes from its own change.
    ASSERT_EQ(WordBinaryFileProblem(whole), "");
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    std::vector<Case> cases;
    // Prefixes below 512 bytes must be reported as too small, and longer ones, up to one byte
    // short of the whole, as cut off.
    for (std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{511}, std::size_t{512},
                             std::size_t{1024}, std::size_t{1536}, whole.size() / 2, whole.size() - 1}) {
        cases.push_back({"afgebroken na " + std::to_string(size) + " bytes", whole.substr(0, size),
                         size < 512 ? "kleiner dan" : "afgebroken"});
    }
    std::string text = "Dit is platte tekst en geen Word-document. " + std::string(600, 'x');
    cases.push_back({"platte tekst", text, "kop van een OLE-bestand"});
    std::string noMark = whole;
    // Changes the byte at offset 1536; the reason must name "kenmerk van Word".
    noMark[3 * 512] = 'x';
    cases.push_back({"zonder het kenmerk van Word", noMark, "kenmerk van Word"});
    std::string otherStream = whole;
    otherStream[2 * 512 + 128] = 'X';  // "XordDocument"
    cases.push_back({"zonder WordDocument", otherStream, "WordDocument ontbreekt"});
    std::string loop = whole;
    // The 32-bit entry at 512 + 4 * 5 belongs to sector 5 in the table at offset 512.
    Set32(loop, 512 + 4 * 5, 3);  // sector 5 leads back to sector 3
    cases.push_back({"met een kring in de sectoren", loop, "verwijst naar zichzelf"});
    std::string tooLong = whole;
    Set32(tooLong, 2 * 512 + 128 + 120, 9000);  // the stream claims more than its chain holds
    cases.push_back({"langer dan zijn sectoren", tooLong, "afgebroken"});
    std::string badHeader = whole;
    // Changes only the header byte at offset 30.
    badHeader[30] = 10;
    cases.push_back({"met een beschadigde kop", badHeader, "kop van het bestand is beschadigd"});
    for (const Case& c : cases) {
        std::string problem = WordBinaryFileProblem(c.bytes);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << c.name << ": " << problem;
    }
}

TEST(WordBinaryFile, TellsWhatAFileNamedDocHolds) {
    struct Case {
        std::string bytes;
        TLegacyDocContent content;
    };
    const std::vector<Case> cases = {
        {MinimalWordDocument(), TLegacyDocContent::CompoundFile},
        {"{\\rtf1\\ansi Geachte heer,}", TLegacyDocContent::Rtf},
        {"\xEF\xBB\xBF{\\rtf1 x}", TLegacyDocContent::Rtf},
        {StoredZip(DocxParts("")), TLegacyDocContent::OfficePackage},
        {"\r\n  <html><body>Geachte heer,</body></html>", TLegacyDocContent::Markup},
        {"Geachte heer,\r\nHierbij ...", TLegacyDocContent::Other},
        {"", TLegacyDocContent::Other},
        {std::string("\x00\x01\x02\x03", 4), TLegacyDocContent::Other},
    };
    for (const Case& c : cases) {
        // A byte order mark before "{\rtf" and white space before "<html>" are passed over, while
        // plain text, an empty string and control bytes all give Other.
        EXPECT_EQ(LegacyDocContent(c.bytes), c.content) << c.bytes;
    }
}
