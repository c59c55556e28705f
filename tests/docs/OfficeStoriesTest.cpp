#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentEditor.h"
#include "DocxTestFiles.h"
#include "OfficeConverter.h"
#include "OfficeStoryFiles.h"

namespace {

constexpr TStory kAllStories[] = {TStory::Body,     TStory::Header,    TStory::Footer,  TStory::Footnotes,
                                  TStory::Endnotes, TStory::TextBoxes, TStory::Comments};

}  // namespace

// Documents written by the office program hold the placeholder in every story. Counting says per story what
// a replacement would change and changes nothing; the replacement changes exactly that; and the office
// program, reading the saved documents back, finds the new text everywhere and the placeholder nowhere.
TEST(OfficeStories, EveryStoryOfEveryFormatIsCountedReplacedAndReadBackByTheOfficeProgram) {
    if (TOfficeConverter::FindOfficeProgram().empty()) {
        GTEST_SKIP() << "LibreOffice is not installed";
    }
    TempFolder dir;
    TOfficeConverter office;
    const std::map<std::string, std::string> files = WriteOfficeStoryDocuments(office, dir.Path());
    const std::string replacement = "Gemeente Zeist";
    std::vector<std::string> edited;
    std::map<std::string, int> changedPlaces;
    for (const auto& [ext, path] : files) {
        SCOPED_TRACE(ext);
        const std::string before = ReadBytes(path);
        auto doc = OpenDocumentEditor(path);
        const TEditResult counted = doc->ReplaceAll(kStoryPlaceholder, replacement, TEditMode::CountOnly);
        const TEditResult replaced = doc->ReplaceAll(kStoryPlaceholder, replacement);
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(counted.Changed, replaced.Changed);
        EXPECT_EQ(counted.Found, replaced.Found);
        for (TStory story : kAllStories) {
            EXPECT_GE(replaced.Changed[story], 1) << StoryName(story) << ": " << replaced.Changed.Describe();
        }
        // Nothing but the stories: the even header is kept only where the format has one.
        EXPECT_LE(replaced.Changed.Total(), 9) << replaced.Changed.Describe();
        doc->Save();
        changedPlaces[ext] = replaced.Changed.Total();
        edited.push_back(path);
    }
    const auto back = office.Convert(edited, "fodt", dir.File("terug"), "fodt");
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(edited[i]);
        const std::string text = ReadBytes(back[i]);
        EXPECT_EQ(Occurrences(text, kStoryPlaceholder), 0) << text;
        EXPECT_GE(Occurrences(text, replacement), 7) << text;
    }
}
