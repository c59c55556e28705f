#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

#include "DocxTestFiles.h"
#include "OdfDocument.h"
#include "ZipPackage.h"

namespace {

// The entries of an archive in order, with their bytes and whether each is stored uncompressed.
struct Entry {
    std::string name;
    std::string bytes;
    bool stored = false;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries(const std::string& path) {
    TZipPackage package(path, "zip");
    std::vector<Entry> entries;
    for (const std::string& name : package.EntryNames()) {
        Entry e{name, "", package.IsStored(name)};
        package.ReadPart(name, 1u << 30, e.bytes);
        entries.push_back(e);
    }
    return entries;
}

const std::string kMaster =
    "<style:header><text:p>Kop <text:span>GEM</text:span>EENTE</text:p></style:header>"
    "<style:header-left><text:p>Even gemeente</text:p></style:header-left>"
    "<style:header-first><text:p>Eerste gemeente</text:p></style:header-first>"
    "<style:footer><text:p>Voet gemeente</text:p></style:footer>";
const std::string kBody =
    "<text:p>Geachte <text:span text:style-name=\"T1\">gem</text:span>eente,<text:note "
    "text:note-class=\"footnote\"><text:note-citation>1</text:note-citation><text:note-body><text:p>Noot "
    "gemeente</text:p></text:note-body></text:note></text:p>"
    "<text:p>Een<text:tab/>gemeente<text:s "
    "text:c=\"2\"/>en<office:annotation><dc:creator>x</dc:creator><text:p>"
    "Opmerking gemeente</text:p></office:annotation></text:p>"
    "<text:p><draw:frame><draw:text-box><text:p>Vak gemeente</text:p></draw:text-box></draw:frame></text:p>"
    "<text:tracked-changes><text:changed-region><text:deletion><text:p>Weg gemeente</text:p></text:deletion>"
    "</text:changed-region></text:tracked-changes>";

}  // namespace

// Every story is counted and replaced; the replacement takes the span of the first replaced character;
// deleted text kept for change tracking and everything outside the paragraphs stay as they were.
TEST(OdfDocument, EveryStoryIsCountedAndReplacedInContentAndStyles) {
    TempFolder dir;
    const std::string path = dir.File("brief.odt");
    WriteOdt(path, kBody, kMaster);
    TOdfDocument doc(path);
    const TEditResult counted = doc.ReplaceAll("gemeente", "stad", TEditMode::CountOnly);
    EXPECT_EQ(counted.Changed.Describe(),
              "hoofdtekst 2, koptekst 3, voettekst 1, voetnoten 1, tekstvakken 1, opmerkingen 1");
    EXPECT_EQ(doc.StoryText(TStory::Header), "Kop GEMEENTE\nEven gemeente\nEerste gemeente\n");
    const TEditResult replaced = doc.ReplaceAll("gemeente", "stad");
    EXPECT_EQ(replaced.Changed, counted.Changed);
    doc.Save();
    TOdfDocument back(path);
    // The paragraph that holds the text box has no text of its own.
    EXPECT_EQ(back.StoryText(TStory::Body), "Geachte stad,\nEen\tstad\ten\n\n");
    EXPECT_EQ(back.StoryText(TStory::Header), "Kop stad\nEven stad\nEerste stad\n");
    EXPECT_EQ(back.StoryText(TStory::Footnotes), "Noot stad\n");
    EXPECT_EQ(back.StoryText(TStory::Comments), "Opmerking stad\n");
    EXPECT_EQ(back.StoryText(TStory::TextBoxes), "Vak stad\n");
    const std::vector<Entry> entries = Entries(path);
    ASSERT_EQ(entries.size(), 4u);
    const std::string content = entries[1].bytes;
    EXPECT_NE(content.find("Geachte <text:span text:style-name=\"T1\">stad</text:span>,"), std::string::npos)
        << content;
    EXPECT_NE(content.find("Weg gemeente"), std::string::npos);
    EXPECT_NE(entries[2].bytes.find("Kop <text:span>stad</text:span></text:p>"), std::string::npos)
        << entries[2].bytes;
}

// After a save "mimetype" is still the first entry, stored, with its bytes; every other entry that the edit
// did not concern is the same, and the file keeps its mode.
TEST(OdfDocument, SavingKeepsMimetypeFirstAndStoredAndEveryOtherEntryAsItWas) {
    TempFolder dir;
    const std::string path = dir.File("brief.odt");
    WriteOdt(path, "<text:p>Geachte heer,</text:p>", "<style:footer><text:p>Voet</text:p></style:footer>");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const std::vector<Entry> before = Entries(path);
    {
        TOdfDocument doc(path);
        ASSERT_TRUE(doc.ReplaceAll("heer", "mevrouw"));
        doc.Save();
    }
    const std::vector<Entry> after = Entries(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[0].name, "mimetype");
    EXPECT_TRUE(after[0].stored);
    // What readers test to recognise the format: the name and the type at fixed places.
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 39), "application/vnd.oasis.opendocument.text");
    EXPECT_NE(after[1].bytes, before[1].bytes);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], before[3]);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A package that cannot be edited as a text document is refused on opening, with the file and the reason
// named, and stays as it was.
TEST(OdfDocument, BadPackagesAreRefusedNamingTheFileAndStayAsTheyWere) {
    TempFolder dir;
    std::vector<std::pair<std::string, std::string>> parts = OdtParts("<text:p>Geachte heer,</text:p>");
    auto without = [&](const std::string& name) {
        auto copy = parts;
        std::erase_if(copy, [&](const auto& p) { return p.first == name; });
        return StoredZip(copy);
    };
    auto with = [&](const std::string& name, const std::string& bytes) {
        auto copy = parts;
        for (auto& p : copy) {
            if (p.first == name) {
                p.second = bytes;
            }
        }
        return StoredZip(copy);
    };
    // A content part that inflates beyond the limit from a few hundred kilobytes.
    const std::string huge = dir.File("groot.odt");
    {
        int error = 0;
        zip_t* zip = zip_open(huge.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        static const std::string kBig(65u * 1024 * 1024, ' ');
        for (const auto& [name, data] : parts) {
            const std::string& bytes = name == "content.xml" ? kBig : data;
            zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
            ASSERT_GE(zip_file_add(zip, name.c_str(), source, 0), 0);
        }
        ASSERT_EQ(zip_close(zip), 0);
    }
    const std::string whole = StoredZip(parts);
    struct Case {
        std::string name;
        std::string bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"afgebroken.odt", whole.substr(0, whole.size() / 2), "geen geldig OpenDocument-document"},
        {"leeg.odt", "", "geen geldig OpenDocument-document"},
        {"zonder-inhoud.odt", without("content.xml"), "het deel 'content.xml' ontbreekt"},
        {"zonder-type.odt", without("mimetype"), "het deel 'mimetype' ontbreekt"},
        {"rekenblad.odt", with("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
         "geen tekstdocument"},
        {"kapot.odt", with("content.xml", "<office:document-content><text:p>"), "beschadigd"},
        {"dubbel.odt", StoredZip({parts[0], parts[1], parts[1], parts[2]}), "meer dan eens"},
        {"groot.odt", ReadBytes(huge), "pakt uit tot meer dan 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        WriteBytes(path, c.bytes);
        try {
            auto doc = OpenDocumentEditor(path);
            ADD_FAILURE() << "opened";
        } catch (const TDocumentRefused& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}
