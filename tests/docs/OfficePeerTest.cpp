/*
 * Runs edited documents through the installed office program and reads back what it shows. The
 * first test writes an RTF file and a DOCX file, and has the office program turn a second RTF file
 * into a .doc. In each it replaces a word split over formatting runs with a replacement holding
 * braces and a non-ASCII character, saves, and has the office program convert all three files to
 * UTF-8 text. The second test checks that WordBinaryFileProblem accepts a complete .doc written by
 * the office program and reports a problem for the same bytes cut short.
 */
#include <gtest/gtest.h>

#include "DocumentEditor.h"
#include "DocxTestFiles.h"
#include "OfficeConverter.h"
#include "WordBinaryFile.h"

// Opens our edited documents in a real office program and reads back what a user would see.
TEST(OfficePeer, EditedDocumentsShowTheReplacement) {
    // Without the office program nothing can read the files back, so the test is skipped rather
    // than failed.
    if (TOfficeConverter::FindOfficeProgram().empty()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    TempFolder dir;
    TOfficeConverter office;
    WriteBytes(
        dir.File("peer_rtf.rtf"),
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0 Geachte {\\b ge}me\\'ebnte Utrecht,\\par}");
    // The word is split over three runs, the middle one bold, so the match has to span runs with
    // different formatting.
    WriteDocx(
        dir.File("peer_docx.docx"),
        "<w:p><w:r><w:t xml:space=\"preserve\">Geachte </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>ge</w:t>"
        "</w:r><w:r><w:t xml:space=\"preserve\">me\xC3\xABnte Utrecht,</w:t></w:r></w:p>");
    // The legacy file is made by the office program itself from an RTF source.
    WriteBytes(dir.File("peer_doc.rtf"), "{\\rtf1\\ansi Geachte geme\\'ebnte Utrecht,\\par}");
    // The .doc opened further down as peer_doc.doc is the file this call writes into the same
    // folder, named after its RTF source.
    office.Convert({dir.File("peer_doc.rtf")}, "doc:MS Word 97", dir.Path(), "doc");

    // Braces have to be escaped in RTF, and the non-ASCII character has to survive the encoding of
    // all three formats.
    const std::string replacement = "stad {Zeist} \xC5\xB5";
    for (const char* name : {"peer_rtf.rtf", "peer_docx.docx"}) {
        auto doc = OpenDocumentEditor(dir.File(name));
        ASSERT_TRUE(doc->ReplaceAll("gemeënte", replacement)) << name;
        doc->Save();
    }
    {
        auto doc = OpenDocumentEditor(dir.File("peer_doc.doc"));
        // The search text for the .doc file is written in capitals, so this test also expects a
        // match where letter case differs from the stored text.
        ASSERT_TRUE(
            doc->ReplaceAll("GEME\xC3\x8B"
                            "NTE",
                            replacement));
        doc->Save();
    }
    // One conversion turns all three saved files into UTF-8 text. Convert returns the path of each
    // text file it writes, and the loop reads each of them.
    auto texts =
        office.Convert({dir.File("peer_rtf.rtf"), dir.File("peer_docx.docx"), dir.File("peer_doc.doc")},
                       "txt:Text (encoded):UTF8", dir.File("text"), "txt");
    for (const std::string& t : texts) {
        std::string text = ReadBytes(t);
        EXPECT_NE(text.find("Geachte " + replacement + " Utrecht,"), std::string::npos) << t << ": " << text;
        EXPECT_EQ(text.find("me\xC3\xABnte"), std::string::npos) << t << ": " << text;
    }
}

// The check of a converted .doc accepts what the office program writes, and refuses it cut short.
TEST(OfficePeer, WordDocumentsOfTheOfficeProgramPassTheCheckOnlyWhenComplete) {
    if (TOfficeConverter::FindOfficeProgram().empty()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    TempFolder dir;
    TOfficeConverter office;
    WriteBytes(dir.File("brief.rtf"),
               "{\\rtf1\\ansi Geachte heer,\\par " + std::string(6000, 'x') + "\\par}");
    const std::string doc =
        ReadBytes(office.Convert({dir.File("brief.rtf")}, "doc:MS Word 97", dir.Path(), "doc").front());
    EXPECT_EQ(LegacyDocContent(doc), TLegacyDocContent::CompoundFile);
    EXPECT_EQ(WordBinaryFileProblem(doc), "");
    // A cut after 100 bytes and a cut at half the length must each give a non-empty problem text.
    for (std::size_t size : {std::size_t{100}, doc.size() / 2}) {
        EXPECT_NE(WordBinaryFileProblem(doc.substr(0, size)), "") << size << " of " << doc.size();
    }
}
