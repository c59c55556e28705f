#include <filesystem>

#include "DocxTestFiles.h"
#include "EngineFixture.h"
#include "OdfDocument.h"

namespace {

const char* kWordNs = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

// A .docx package whose body, header and footnotes each hold text.
std::string DocxWithStories(const std::string& body, const std::string& header, const std::string& footnote) {
    auto parts = DocxParts("<w:p><w:r><w:t>" + body + "</w:t></w:r></w:p>");
    parts.push_back({"word/_rels/document.xml.rels",
                     "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
                     "Target=\"header1.xml\"/><Relationship Id=\"rId2\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes\" "
                     "Target=\"footnotes.xml\"/></Relationships>"});
    parts.push_back({"word/header1.xml", std::string("<w:hdr ") + kWordNs + "><w:p><w:r><w:t>" + header +
                                             "</w:t></w:r></w:p></w:hdr>"});
    parts.push_back({"word/footnotes.xml", std::string("<w:footnotes ") + kWordNs +
                                               "><w:footnote w:id=\"1\"><w:p><w:r><w:t>" + footnote +
                                               "</w:t></w:r></w:p></w:footnote></w:footnotes>"});
    return StoredZip(parts);
}

// Every document kind the engine edits, each holding the placeholder in its body and in headers, footers or
// notes; the look-up takes .odt after every kind it took before.
class Stories : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Write(docs + "brief.rtf",
              "{\\rtf1\\ansi{\\header Kop {\\b GEM}EENTE}{\\footer Voet gemeente}Geachte gemeente,"
              "{\\super\\chftn{\\*\\footnote\\chftn Noot gemeente}}\\par}");
        Write(docs + "akte.docx", DocxWithStories("Akte gemeente", "Kop gemeente", "Noot gemeente"));
        WriteOdt(docs + "memo.odt", "<text:p>Memo gemeente</text:p>",
                 "<style:header><text:p>Kop gemeente</text:p></style:header>"
                 "<style:footer-left><text:p>Voet gemeente</text:p></style:footer-left>");
    }
};

TEST_F(Stories, AReplacementReachesEveryStoryAndTheSummaryCountsThemPerStory) {
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "brief", "vervang", "gemeente", "stad"},
                                                      {"2", "akte", "vervang", "gemeente", "stad"},
                                                      {"3", "memo", "extra", "gemeente", " Zeist"},
                                                      {"4", "weg", "vervang", "gemeente", "stad"}}));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "brief.rtf"),
              "{\\rtf1\\ansi{\\header Kop {\\b stad}}{\\footer Voet stad}Geachte stad,"
              "{\\super\\chftn{\\*\\footnote\\chftn Noot stad}}\\par}");
    EXPECT_EQ(ReadDocxPart(docs + "akte.docx", "word/header1.xml"),
              std::string("<w:hdr ") + kWordNs +
                  "><w:p><w:r><w:t xml:space=\"preserve\">Kop stad</w:t></w:r></w:p></w:hdr>");
    const std::vector<TInstructionResult>& results = engine->Results();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0].Changed.Describe(), "hoofdtekst 1, koptekst 1, voettekst 1, voetnoten 1");
    EXPECT_EQ(results[1].Changed.Describe(), "hoofdtekst 1, koptekst 1, voetnoten 1");
    EXPECT_EQ(results[2].Document, "memo.odt");
    EXPECT_EQ(results[2].Changed.Describe(), "hoofdtekst 1, koptekst 1, voettekst 1");
    EXPECT_EQ(results[3].Kind, TInstructionResult::TKind::DocumentNotFound);
    EXPECT_EQ(
        SummaryLines(results, false),
        (std::vector<std::string>{
            "Overzicht van de update:",
            "- a.xml, instructie 1 (vervang 'brief'): uitgevoerd in 'brief.rtf', gewijzigd: hoofdtekst 1, "
            "koptekst 1, voettekst 1, voetnoten 1",
            "- a.xml, instructie 2 (vervang 'akte'): uitgevoerd in 'akte.docx', gewijzigd: hoofdtekst 1, "
            "koptekst 1, voetnoten 1",
            "- a.xml, instructie 3 (extra 'memo'): uitgevoerd in 'memo.odt', gewijzigd: hoofdtekst 1, "
            "koptekst 1, voettekst 1",
            "- a.xml, instructie 4 (vervang 'weg'): document niet gevonden (waarschuwing)",
            "Uitgevoerd: 3, al gedaan: 0, document niet gevonden: 1, mislukt: 0. Gewijzigde plaatsen: "
            "hoofdtekst 3, koptekst 3, voettekst 2, voetnoten 2."}));
    EXPECT_EQ(NotFoundDocuments(results), std::vector<std::string>{"a.xml, instructie 4 ('weg')"});
}

// The look-up order: the kinds it took before come first, so a folder without OpenDocument files behaves as
// before, and an .odt template is edited where no other kind stands.
TEST_F(Stories, LookUpTakesOpenDocumentAfterEveryEarlierKind) {
    Write(docs + "akte.odt", ReadBytes(docs + "memo.odt"));
    const std::string odtBefore = Read(docs + "akte.odt");
    EXPECT_EQ(engine->ZoekDocumentPad("akte"), docs + "akte.docx");
    EXPECT_EQ(engine->ZoekDocumentPad("memo"), docs + "memo.odt");
    Write(docs + "sjabloon.ott", ReadBytes(docs + "memo.odt"));
    EXPECT_EQ(engine->ZoekDocumentPad("sjabloon"), docs + "sjabloon.ott");
    Write(docupdate + "a.xml", InstructionXml("4.6", {{"1", "akte", "vervang", "gemeente", "stad"},
                                                      {"2", "memo", "vervang", "gemeente", "stad"}}));
    EXPECT_TRUE(Run());
    EXPECT_EQ(Read(docs + "akte.odt"), odtBefore);
    TOdfDocument memo(docs + "memo.odt");
    EXPECT_EQ(memo.StoryText(TStory::Body), "Memo stad\n");
    EXPECT_EQ(memo.StoryText(TStory::Header), "Kop stad\n");
}

// The trial run goes through every open instruction, says per instruction what it would do and per story
// what it would change, asks nothing, and changes no document, no instruction file and no status.
TEST_F(Stories, TrialRunCountsPerStoryAndChangesNothing) {
    Write(docupdate + "a.xml",
          InstructionXml("4.6", {{"1", "brief", "vervang", "gemeente", "stad", "ja", "Vervangen?"},
                                 {"2", "memo", "extra", "gemeente", " Zeist"},
                                 {"3", "akte", "verwijder", "afwezig"},
                                 {"4", "nieuwe", "nieuw"},
                                 {"5", "weg", "erase"},
                                 {"6", "brief", "vervang", "klaar", "x", "", "", "gesloten"}}));
    Write(docupdate + "b.xml", InstructionXml("4.7", {{"1", "akte", "verplaats"}}));
    Write(docupdate + "nieuwe.rtf", "{\\rtf1 nieuw}");
    const auto docsBefore = Tree(docs);
    const auto updateBefore = Tree(docupdate);
    EXPECT_FALSE(engine->StartTrial());
    EXPECT_EQ(Tree(docs), docsBefore);
    EXPECT_EQ(Tree(docupdate), updateBefore);
    EXPECT_EQ(word.saves, 0);
    EXPECT_TRUE(prompts.boxes.empty());
    EXPECT_EQ(
        SummaryLines(engine->Results(), true),
        (std::vector<std::string>{
            "Proef: wat de update zou doen (er is niets gewijzigd):",
            "- a.xml, instructie 1 (vervang 'brief'): kan worden uitgevoerd in 'brief.rtf', te wijzigen: "
            "hoofdtekst 1, koptekst 1, voettekst 1, voetnoten 1",
            "- a.xml, instructie 2 (extra 'memo'): kan worden uitgevoerd in 'memo.odt', te wijzigen: "
            "hoofdtekst 1, koptekst 1, voettekst 1",
            "- a.xml, instructie 3 (verwijder 'akte'): al gedaan in 'akte.docx' (de zoektekst komt er niet "
            "in voor)",
            "- a.xml, instructie 4 (nieuw 'nieuwe'): kan worden uitgevoerd in 'nieuwe.rtf'",
            "- a.xml, instructie 5 (erase 'weg'): document niet gevonden (waarschuwing)",
            "- b.xml, instructie 1 (verplaats 'akte'): kan niet worden uitgevoerd: Interne fout, actie is "
            "niet herkend (verplaats) in instructie 1 voor document 'akte'; bekend zijn nieuw, "
            "controleerbestaan, kopie, vervang, verwijder, erase en extra. De instructie is niet "
            "uitgevoerd.",
            "Uit te voeren: 3, al gedaan: 1, document niet gevonden: 1, niet uit te voeren: 1. Te "
            "wijzigen plaatsen: hoofdtekst 2, koptekst 2, voettekst 2, voetnoten 1."}));

    // Without the instruction that cannot be carried out, the trial says every one can, and the run then
    // changes exactly what the trial counted.
    std::filesystem::remove(docupdate + "b.xml");
    EXPECT_TRUE(engine->StartTrial());
    const std::vector<TInstructionResult> trial = engine->Results();
    EXPECT_TRUE(Run());
    ASSERT_EQ(engine->Results().size(), trial.size());
    for (std::size_t i = 0; i < trial.size(); ++i) {
        EXPECT_EQ(engine->Results()[i].Changed, trial[i].Changed) << i;
        EXPECT_EQ(engine->Results()[i].Kind, trial[i].Kind) << i;
    }
}

// Instructions an interrupted run left "bezig" cannot be carried out by a run unless it is told to repeat
// them; the trial says so, unless it is told the same.
TEST_F(Stories, TrialRunNamesInterruptedInstructions) {
    Write(docupdate + "a.xml",
          InstructionXml("4.6", {{"1", "brief", "vervang", "gemeente", "stad", "", "", "bezig"}}));
    EXPECT_FALSE(engine->StartTrial());
    ASSERT_EQ(engine->Results().size(), 1u);
    EXPECT_EQ(engine->Results()[0].Kind, TInstructionResult::TKind::Failed);
    EXPECT_NE(engine->Results()[0].Reason.find("--herhaal-onderbroken"), std::string::npos);
    engine->SetRetryInterrupted(TmodDocUpdate::TRetryInterrupted::Yes);
    EXPECT_TRUE(engine->StartTrial());
    EXPECT_EQ(engine->Results()[0].Changed.Total(), 4);
    EXPECT_EQ(StatusOf("a.xml", "1"), "bezig");
}

}  // namespace
