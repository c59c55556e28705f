#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "WordProcessor.h"
#include "modDocUpdate.h"
#include "uLog.h"

// Records every box the engine shows and answers its questions.
struct RecordingPrompts : IUserPrompts {
    struct Box {
        std::string kind;
        std::string text;
    };
    std::vector<Box> boxes;
    bool answer = true;
    void Error(const std::string& t) override { boxes.push_back({"error", t}); }
    void Warning(const std::string& t) override { boxes.push_back({"warning", t}); }
    void Information(const std::string& t) override { boxes.push_back({"information", t}); }
    void Notice(const std::string& t) override { boxes.push_back({"notice", t}); }
    bool AskYesNo(const std::string& t) override {
        boxes.push_back({"question", t});
        return answer;
    }
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const Box& b : boxes) {
            if (b.kind == kind) {
                out.push_back(b.text);
            }
        }
        return out;
    }
};

// The real word processor, with counters and the means to make it fail.
struct ObservedWordProcessor : IWordProcessor {
    TWordProcessor real;
    int quits = 0;
    int opens = 0;
    int saves = 0;
    bool running = false;
    bool failOpen = false;
    bool throwOnFind = false;
    void Connect() override { real.Connect(); }
    void Open(const std::string& path) override {
        ++opens;
        if (failOpen) {
            throw XOException("kan niet openen");
        }
        real.Open(path);
    }
    TEditResult FindAndReplace(const std::string& f, const std::string& r,
                               TEditMode mode = TEditMode::Apply) override {
        if (throwOnFind) {
            throw XOException("zoeken mislukt");
        }
        return real.FindAndReplace(f, r, mode);
    }
    TEditResult FindAndAddAfter(const std::string& f, const std::string& a,
                                TEditMode mode = TEditMode::Apply) override {
        if (throwOnFind) {
            throw XOException("zoeken mislukt");
        }
        return real.FindAndAddAfter(f, a, mode);
    }
    void Save() override {
        ++saves;
        real.Save();
    }
    void CloseDocument() override { real.CloseDocument(); }
    void Quit() override {
        ++quits;
        real.Quit();
    }
    void Disconnect() override { real.Disconnect(); }
    void ShowWindow() override {}
    bool IsRunning() override { return running; }
};

struct Instr {
    std::string nummer{};
    std::string naam{};
    std::string actie{};
    std::string zoek{};
    std::string verv{};
    std::string conf{};
    std::string beschr{};
    std::string status = "open";
};

inline std::string InstructionXml(const std::string& versie, const std::vector<Instr>& list) {
    std::string x =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<documenten versie=\"" + versie + "\">\r\n";
    for (const Instr& i : list) {
        x += "  <document nummer=\"" + i.nummer + "\">\r\n    <naam>" + i.naam + "</naam>\r\n    <actie>" +
             i.actie + "</actie>\r\n    <zoektekst>" + i.zoek + "</zoektekst>\r\n    <vervanging>" + i.verv +
             "</vervanging>\r\n    <confirmatie>" + i.conf + "</confirmatie>\r\n    <beschrijving>" +
             i.beschr + "</beschrijving>\r\n    <status>" + i.status + "</status>\r\n  </document>\r\n";
    }
    return x + "</documenten>\r\n";
}

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppLog().SetLogToFile(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern + "/";
        program = root + "program/";
        docupdate = program + "docupdate/";
        docs = root + "docs/";
        std::filesystem::create_directories(docupdate);
        std::filesystem::create_directories(docs);
        engine = std::make_unique<TmodDocUpdate>(prompts, word);
        engine->SetProgramFolder(program);
        engine->SetDocDirProvider([this] { return docs; });
        engine->OnMelding = [this](const void*, const std::string& t) { meldingen.push_back(t); };
        engine->OnActionProcessed = [this] { ++processed; };
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // Every file and folder under a folder, with the bytes of each file, to compare a folder before and
    // after.
    static std::map<std::string, std::string> Tree(const std::string& folder) {
        std::map<std::string, std::string> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
            std::string rel = std::filesystem::relative(e.path(), folder).string();
            files[rel] = e.is_directory() ? "<map>" : Read(e.path().string());
        }
        return files;
    }
    // The status of instruction nummer in an instruction file.
    std::string StatusOf(const std::string& file, const std::string& nummer) const {
        std::string x = Read(docupdate + file);
        std::size_t at = x.find("nummer=\"" + nummer + "\"");
        if (at == std::string::npos) {
            return "";
        }
        std::size_t s = x.find("<status>", at) + 8;
        return x.substr(s, x.find("</status>", s) - s);
    }
    bool Run() {
        std::vector<std::string> lines;
        return engine->StartUpdate(lines);
    }
    bool Mentioned(const std::string& part) const {
        for (const std::string& m : meldingen) {
            if (m.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string root, program, docupdate, docs;
    RecordingPrompts prompts;
    ObservedWordProcessor word;
    std::unique_ptr<TmodDocUpdate> engine;
    std::vector<std::string> meldingen;
    int processed = 0;
};
