#include "modDocUpdate.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "DocumentReplace.h"
#include "FileBytes.h"
#include "ProgramFolder.h"
#include "TerminationSignals.h"
#include "XODateTime.h"
#include "XOException.h"
#include "XmlFile.h"
#include "xolib.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCR = "\r";

std::string WithSeparator(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') {
        return folder;
    }
    return folder + "/";
}

bool HasEntries(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return false;
    }
    return fs::directory_iterator(folder, ec) != fs::directory_iterator();
}

bool IsXmlName(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    std::string ext = LowerCase(name.substr(name.size() - 4));
    return ext == ".xml";
}

// The names in a folder in the order a directory listing of the product's platform gives: compared without
// regard to case ("a.xml" before "B.xml"), names that differ only in case in byte order. Names that begin
// with "." are skipped.
std::vector<std::string> SortedEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        if (!name.starts_with(".")) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = LowerCase(a);
        std::string lb = LowerCase(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// All text inside an element, as the instruction format means it.
std::string NodeText(pugi::xml_node node) {
    return XmlNodeText(node);
}

void SetNodeText(pugi::xml_node node, const char* value) {
    while (node.first_child()) {
        node.remove_child(node.first_child());
    }
    node.append_child(pugi::node_pcdata).set_value(value);
}

constexpr const char* kChildren[] = {"naam",        "actie",        "zoektekst", "vervanging",
                                     "confirmatie", "beschrijving", "status"};

// Raises XOException describing what is missing from an instruction file.
void CheckInstructionFormat(const TXmlFile& file) {
    pugi::xml_node root = file.Root();
    if (std::string_view(root.name()) != "documenten") {
        throw XOException(std::string("het hoofdelement heet '") + root.name() +
                          "' in plaats van 'documenten'");
    }
    if (!root.attribute("versie")) {
        throw XOException("het attribuut 'versie' van 'documenten' ontbreekt");
    }
    for (pugi::xml_node doc = root.first_child(); doc; doc = doc.next_sibling()) {
        if (doc.type() != pugi::node_element) {
            continue;
        }
        if (std::string_view(doc.name()) != "document") {
            throw XOException(std::string("onbekend element '") + doc.name() + "' in 'documenten'");
        }
        for (const char* child : kChildren) {
            if (!doc.child(child)) {
                throw XOException(std::string("document ") + doc.attribute("nummer").value() +
                                  " mist het element '" + child + "'");
            }
        }
    }
}

// "a", "a en b", "a, b en c".
std::string JoinDutch(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " en " : ", ") + items[i];
    }
    return text;
}

// What is wrong with the numbers of the instructions in a file; empty when each has a number of its own that
// is a positive whole number. The number is how an instruction is known within its file (in the status
// listing, in the messages, for the restarts of the word processor); a repeated one would make two
// instructions one, and one of 0 or less cannot be told from "no instruction left".
std::string NumberFaults(pugi::xml_node root) {
    std::map<int, int> used;
    std::vector<std::pair<std::string, int>> unusable;
    std::vector<std::string> missing;
    int place = 0;
    for (pugi::xml_node doc : root.children("document")) {
        ++place;
        pugi::xml_attribute attribute = doc.attribute("nummer");
        if (!attribute) {
            missing.push_back(std::to_string(place) + "e");
            continue;
        }
        int nummer = TmodDocUpdate::ReadNummer(attribute.value());
        if (nummer > 0) {
            ++used[nummer];
            continue;
        }
        auto same = std::find_if(unusable.begin(), unusable.end(),
                                 [&](const auto& u) { return u.first == attribute.value(); });
        if (same == unusable.end()) {
            unusable.emplace_back(attribute.value(), 1);
        } else {
            ++same->second;
        }
    }
    std::vector<std::string> faults;
    std::vector<std::string> repeated;
    for (const auto& [nummer, count] : used) {
        if (count > 1) {
            repeated.push_back(std::to_string(nummer));
        }
    }
    if (repeated.size() == 1) {
        faults.push_back("nummer " + repeated[0] + " staat er meer dan eens in");
    } else if (!repeated.empty()) {
        faults.push_back("de nummers " + JoinDutch(repeated) + " staan er meer dan eens in");
    }
    for (const auto& [value, count] : unusable) {
        faults.push_back("nummer '" + value + "' is geen positief geheel getal" +
                         (count > 1 ? " (" + std::to_string(count) + " keer)" : ""));
    }
    if (missing.size() == 1) {
        faults.push_back("de " + missing[0] + " instructie heeft geen nummer");
    } else if (!missing.empty()) {
        faults.push_back("de " + JoinDutch(missing) + " instructie hebben geen nummer");
    }
    std::string text;
    for (const std::string& fault : faults) {
        text += (text.empty() ? "" : "; ") + fault;
    }
    return text;
}

// An instruction file whose numbers do not identify its instructions.
class TNumbersRefused : public XOException {
  public:
    using XOException::XOException;
};

// The instruction elements of a file, in file order.
std::vector<pugi::xml_node> Instructions(const TXmlFile& file) {
    std::vector<pugi::xml_node> list;
    for (pugi::xml_node doc : file.Root().children("document")) {
        list.push_back(doc);
    }
    return list;
}

std::string Description(const std::string& actie, const std::string& previous) {
    static const std::pair<const char*, const char*> kDescriptions[] = {
        {"nieuw", "nieuw document"},
        {"controleerbestaan", "controle bestaan document"},
        {"kopie", "nieuw document kopieren van bestaand document"},
        {"vervang", "vervanging van stuk tekst in document"},
        {"extra", "extra tekst in document"},
        {"erase", "verwijder het document"},
        {"verwijder", "verwijdering van een stuk tekst in document"}};
    for (const auto& [value, text] : kDescriptions) {
        if (actie == value) {
            return text;
        }
    }
    return previous;
}

}  // namespace

TmodDocUpdate::TmodDocUpdate(IUserPrompts& prompts, IWordProcessor& word) : prompts_(prompts), word_(word) {}

std::string TmodDocUpdate::ProgramFolder() const {
    return programFolder_.empty() ? ::ProgramFolder() : programFolder_;
}

void TmodDocUpdate::SetProgramFolder(const std::string& folder) {
    programFolder_ = WithSeparator(folder);
}

std::string TmodDocUpdate::DocUpdateDir() const {
    return ProgramFolder() + "docupdate/";
}

std::string TmodDocUpdate::DocReplace4Dir() const {
    return ProgramFolder() + "docreplace4/";
}

std::string TmodDocUpdate::DocumentDir() {
    return docDirProvider_ ? WithSeparator(docDirProvider_()) : std::string();
}

void TmodDocUpdate::DoMelding(const std::string& AText) {
    lastMelding_ = AText;
    if (OnMelding) {
        OnMelding(this, AText);
    }
}

void TmodDocUpdate::Report(const std::string& text) {
    DoMelding(text);
    AppLog().AddLog(ltStandard, text);
}

void TmodDocUpdate::ProcessMessages() {
    if (OnProcessMessages) {
        OnProcessMessages();
    }
}

std::vector<std::string> TmodDocUpdate::InstructionFiles() const {
    std::vector<std::string> files;
    for (const std::string& name : SortedEntries(DocUpdateDir())) {
        if (IsXmlName(name) && IsFile(DocUpdateDir() + name)) {
            files.push_back(name);
        }
    }
    return files;
}

bool TmodDocUpdate::LoadInstructionFile(const std::string& fileName, TXmlFile& file) {
    try {
        file = TXmlFile::Load(DocUpdateDir() + fileName);
        CheckInstructionFormat(file);
        if (std::string faults = NumberFaults(file.Root()); !faults.empty()) {
            throw TNumbersRefused(faults);
        }
        return true;
    } catch (const TNumbersRefused& e) {
        refusedNumbers_[fileName] = e.what();
        if (reportedMalformed_.insert(fileName).second) {
            Report("Het instructiebestand '" + fileName + "' wordt geweigerd: " + e.what() + ".");
        }
        return false;
    } catch (const std::exception& e) {
        // Reported once per run; the file itself is left alone so that nothing of it is lost.
        if (reportedMalformed_.insert(fileName).second) {
            Report("Het instructiebestand '" + fileName + "' wordt overgeslagen, het is geen geldig " +
                   "instructiebestand: " + e.what());
        }
        return false;
    }
}

bool TmodDocUpdate::IsYesValue(const std::string& value) {
    std::string upper = UpperCase(value);
    for (const char* yes : {"J", "JA", "Y", "YES", "T", "TRUE", "1", "ON"}) {
        if (upper == yes) {
            return true;
        }
    }
    return false;
}

int TmodDocUpdate::ReadNummer(const std::string& value) {
    std::string t = Trim(value);
    if (t.starts_with("+")) {
        t.erase(0, 1);
    }
    int n = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        return -1;
    }
    return n;
}

double TmodDocUpdate::VersionNumber(const std::string& value) {
    std::string t = ReplaceChar(Trim(value), ',', '.');
    double d = 0;
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, t.data() + t.size(), d);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) {
        return 0;
    }
    return d;
}

bool TmodDocUpdate::IsSafeDocumentName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// ---------------------------------------------------------------------------------------------------------
// Writability and status

bool TmodDocUpdate::XMLBeschrijfbaar(std::string& FileName) {
    if (HasEntries(DocReplace4Dir())) {
        return true;
    }
    std::error_code ec;
    if (!fs::is_directory(DocUpdateDir(), ec)) {
        if (IsFile(ProgramFolder() + "Nelo.exe") || IsFile(ProgramFolder() + "Nelo")) {
            prompts_.Error("Kan de directory '" + DocUpdateDir() +
                           "' niet vinden, er zijn kennelijk geen updates?");
        } else {
            prompts_.Error(
                "Dit programma staat niet in dezelfde directory als Nelo, neem contact op met uw "
                "applicatiebeheerder.");
        }
        return false;
    }
    std::vector<std::string> files = InstructionFiles();
    if (files.empty()) {
        prompts_.Error("Kan de geen xml-bestanden in '" + DocUpdateDir() +
                       "' vinden, er zijn kennelijk geen updates?");
        return false;
    }
    // Every instruction file is rewritten through a temporary file in the same folder, so both the file and
    // the folder must be writable. The files themselves are not touched here.
    const bool folderWritable = access(DocUpdateDir().c_str(), W_OK) == 0;
    for (const std::string& name : files) {
        int fd = ::open((DocUpdateDir() + name).c_str(), O_WRONLY | O_APPEND);
        if (fd >= 0) {
            ::close(fd);
        }
        if (fd < 0 || !folderWritable) {
            FileName = name;
            return false;
        }
    }
    return true;
}

void TmodDocUpdate::SchrijfStatus(std::vector<std::string>& Strings) {
    Strings.clear();
    FAantalMeldingen = 0;
    if (HasEntries(DocReplace4Dir())) {
        Strings.push_back(
            "Alle documenten worden verplaatst naar de submap pre4_documenten, en vervangen door nieuwe "
            "documenten");
    }
    // An action outside the table repeats the description of the line before it, also when that line came
    // from the file before.
    std::string description;
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        if (!LoadInstructionFile(name, file)) {
            ProcessMessages();
            continue;
        }
        AppLog().AddLog(ltStandard, "Updating status " + DocUpdateDir() + name);
        for (pugi::xml_node doc = file.Root().first_child(); doc; doc = doc.next_sibling()) {
            if (doc.type() != pugi::node_element) {
                continue;
            }
            std::string status = NodeText(doc.child("status"));
            if (status == "open") {
                ++FAantalMeldingen;
            }
            description = Description(NodeText(doc.child("actie")), description);
            Strings.push_back(std::string(doc.attribute("nummer").value()) + ": " + description + " \"" +
                              NodeText(doc.child("naam")) + "\" (" + status + ")");
        }
        ProcessMessages();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Picking, status, release

void TmodDocUpdate::HaalVolgendeActie(TXMLDocumentActie& Actie, std::string& FileName) {
    Actie.nummer = -1;
    Actie.positie = -1;
    // A finished file is cleaned up, and its release counted, only while no other instruction file is left
    // unread or holds an unfinished instruction: otherwise that release would be lost from the record once
    // the other file is done.
    std::vector<std::pair<std::string, TXmlFile>> files;
    bool keepFinished = false;
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        if (!LoadInstructionFile(name, file)) {
            keepFinished = true;
            continue;
        }
        const std::vector<pugi::xml_node> instructions = Instructions(file);
        if (std::any_of(instructions.begin(), instructions.end(),
                        [](pugi::xml_node doc) { return NodeText(doc.child("status")) == "bezig"; })) {
            keepFinished = true;
        }
        files.emplace_back(name, std::move(file));
    }
    for (auto& [name, file] : files) {
        AppLog().AddLog(ltStandard, "Loading xml document " + DocUpdateDir() + name);
        const std::vector<pugi::xml_node> instructions = Instructions(file);
        auto picked = std::find_if(instructions.begin(), instructions.end(), [](pugi::xml_node doc) {
            return NodeText(doc.child("status")) == "open";
        });
        if (picked != instructions.end()) {
            pugi::xml_node node = *picked;
            Actie.positie = static_cast<int>(picked - instructions.begin());
            Actie.nummer = ReadNummer(node.attribute("nummer").value());
            Actie.DocumentNaam = NodeText(node.child("naam"));
            Actie.Actie = NodeText(node.child("actie"));
            Actie.ZoekTekst = NodeText(node.child("zoektekst"));
            Actie.Vervanging = NodeText(node.child("vervanging"));
            Actie.Confirmatie = IsYesValue(NodeText(node.child("confirmatie")));
            Actie.Beschrijving = NodeText(node.child("beschrijving"));
            FileName = name;
            SetNodeText(node.child("status"), "bezig");
            file.Save();
            return;
        }
        if (keepFinished) {
            AppLog().AddLog(ltStandard,
                            "Keeping " + DocUpdateDir() + name +
                                ": an instruction file is unread or holds an unfinished instruction");
            continue;
        }
        AppLog().AddLog(ltStandard, "Cleaning");
        OnthoudVersie(file.Root().attribute("versie").value());
        std::string naam;
        for (pugi::xml_node doc = file.Root().first_child(); doc; doc = doc.next_sibling()) {
            if (pugi::xml_node n = doc.child("naam")) {
                naam = NodeText(n);
            }
            if (naam.empty() || !IsSafeDocumentName(naam)) {
                continue;
            }
            for (const char* ext : {".rtf", ".txt", ".doc"}) {
                std::error_code ec;
                fs::remove(DocUpdateDir() + naam + ext, ec);
            }
        }
        std::error_code ec;
        fs::remove(DocUpdateDir() + name, ec);
    }
}

std::vector<TmodDocUpdate::TBusyInstruction> TmodDocUpdate::BusyInstructions() {
    std::vector<TBusyInstruction> busy;
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        if (!LoadInstructionFile(name, file)) {
            continue;
        }
        for (pugi::xml_node doc : file.Root().children("document")) {
            if (NodeText(doc.child("status")) == "bezig") {
                busy.push_back({name, Trim(doc.attribute("nummer").value()), NodeText(doc.child("actie")),
                                NodeText(doc.child("naam"))});
            }
        }
    }
    return busy;
}

std::string TmodDocUpdate::DescribeBusy(const std::vector<TBusyInstruction>& busy) {
    std::string text;
    for (const TBusyInstruction& b : busy) {
        text +=
            "\r\n- " + b.file + ", instructie " + b.nummer + ": " + b.actie + " in document '" + b.naam + "'";
    }
    return text;
}

void TmodDocUpdate::OfferToRetryInterrupted() {
    std::vector<TBusyInstruction> busy = BusyInstructions();
    if (busy.empty()) {
        return;
    }
    std::string text =
        "Een eerdere uitvoering is afgebroken tijdens deze instructies; het is niet zeker dat hun wijziging "
        "is "
        "doorgevoerd:" +
        DescribeBusy(busy);
    Report(text);
    bool again = false;
    switch (retryInterrupted_) {
        case TRetryInterrupted::Ask:
            again = prompts_.AskYesNo(text + kCR + " Wilt u deze instructies opnieuw laten uitvoeren?");
            break;
        case TRetryInterrupted::Yes:
            again = true;
            break;
        case TRetryInterrupted::No:
            break;
    }
    if (!again) {
        AppLog().AddLog(ltStandard, "Interrupted instructions are not carried out again");
        return;
    }
    AppLog().AddLog(ltStandard, "Interrupted instructions are carried out again");
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        if (!LoadInstructionFile(name, file)) {
            continue;
        }
        bool changed = false;
        for (pugi::xml_node doc : file.Root().children("document")) {
            if (NodeText(doc.child("status")) == "bezig") {
                SetNodeText(doc.child("status"), "open");
                changed = true;
            }
        }
        if (changed) {
            file.Save();
        }
    }
}

void TmodDocUpdate::RemoveInterruptedWriteLeftovers() {
    std::string docDir = DocumentDir();
    std::error_code ec;
    if (docDir.empty() || !fs::is_directory(docDir, ec)) {
        return;
    }
    for (const fs::directory_entry& e : fs::directory_iterator(docDir, ec)) {
        std::string name = e.path().filename().string();
        if (IsInterruptedWriteLeftover(name) && e.is_regular_file(ec) && !e.is_symlink(ec)) {
            std::error_code removeError;
            if (fs::remove(e.path(), removeError)) {
                AppLog().AddLog(
                    ltStandard,
                    "Tijdelijk bestand van een onderbroken schrijfactie verwijderd: " + e.path().string());
            }
        }
    }
}

std::string TmodDocUpdate::UnfinishedText() {
    std::string text;
    std::string skipped;
    for (const std::string& name : InstructionFiles()) {
        if (reportedMalformed_.count(name) != 0) {
            skipped += "\r\n- " + name;
        }
    }
    if (!skipped.empty()) {
        text += "Deze instructiebestanden zijn overgeslagen, omdat ze niet gelezen konden worden:" + skipped;
    }
    std::vector<TBusyInstruction> busy = BusyInstructions();
    if (!busy.empty()) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += "Deze instructies zijn begonnen maar niet afgemaakt (status 'bezig'):" + DescribeBusy(busy);
    }
    if (text.empty()) {
        return text;
    }
    text +=
        "\r\nDe update is daarom niet voltooid en de documentversie wordt niet bijgewerkt; de "
        "instructiebestanden blijven bewaard. Herstel of vervang een overgeslagen bestand. Laat een "
        "onderbroken instructie opnieuw uitvoeren (zonder venster: velmar --unattended "
        "--herhaal-onderbroken), of zet haar status op 'gesloten' als u zeker weet dat de wijziging al is "
        "doorgevoerd. Start het programma daarna opnieuw.";
    return text;
}

void TmodDocUpdate::SchrijfActieStatus(const std::string& FileName, const TXMLDocumentActie& Actie,
                                       bool Outcome) {
    TXmlFile file;
    if (!LoadInstructionFile(FileName, file)) {
        return;
    }
    // The element the instruction was picked from. Should the file have been changed by hand in between, the
    // element with the instruction's number (numbers are unique within a loaded file).
    const std::vector<pugi::xml_node> instructions = Instructions(file);
    pugi::xml_node node;
    if (Actie.positie >= 0 && Actie.positie < static_cast<int>(instructions.size()) &&
        ReadNummer(instructions[Actie.positie].attribute("nummer").value()) == Actie.nummer) {
        node = instructions[Actie.positie];
    } else {
        for (pugi::xml_node doc : instructions) {
            if (ReadNummer(doc.attribute("nummer").value()) == Actie.nummer) {
                node = doc;
                break;
            }
        }
    }
    if (node) {
        SetNodeText(node.child("status"), Outcome ? "gesloten" : "open");
        file.Save();
    } else {
        AppLog().AddLog(ltStandard, "Instructie " + std::to_string(Actie.nummer) + " staat niet meer in " +
                                        FileName + "; haar status is niet bijgewerkt");
    }
}

std::string TmodDocUpdate::RefusedNumbersText() const {
    std::string text =
        "Er is niets uitgevoerd: de nummers van de instructies in deze instructiebestanden kloppen niet:";
    for (const auto& [name, faults] : refusedNumbers_) {
        text += "\r\n- " + name + ": " + faults;
    }
    return text +
           "\r\nElke instructie in een bestand heeft een eigen nummer nodig, een positief geheel getal, "
           "zodat "
           "haar voortgang in het bestand kan worden bijgehouden. De instructiebestanden en de documenten "
           "zijn "
           "niet gewijzigd en de documentversie wordt niet bijgewerkt. Herstel de nummers en start het "
           "programma daarna opnieuw.";
}

void TmodDocUpdate::OnthoudVersie(const std::string& AVersie) {
    double number = VersionNumber(AVersie);
    if ((FLatestVersionNumber.empty() && number > 0) || number > VersionNumber(FLatestVersionNumber)) {
        FLatestVersionNumber = AVersie;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The run

bool TmodDocUpdate::StartUpdate(std::vector<std::string>& Strings) {
    FLatestVersionNumber.clear();
    reportedMalformed_.clear();
    refusedNumbers_.clear();
    bool result = false;
    bool lastOutcome = false;
    if (InstructionFiles().empty()) {
        return false;
    }
    // Every file is checked before anything runs: a file whose numbers do not identify its instructions stops
    // the whole run, as the releases must be carried out in their order.
    for (const std::string& name : InstructionFiles()) {
        TXmlFile file;
        LoadInstructionFile(name, file);
    }
    if (!refusedNumbers_.empty()) {
        Report(RefusedNumbersText());
        return false;
    }
    RemoveInterruptedWriteLeftovers();
    if (word_.IsRunning()) {
        prompts_.Notice(
            "MS Word wordt exclusief gebruikt voor deze update, het is verstandig om MS Word te sluiten.");
    }
    OfferToRetryInterrupted();
    TXMLDocumentActie actie;
    do {
        ProcessMessages();
        // SIGTERM or Ctrl-C: stop between two instructions. Each finished instruction has its status written
        // and no document is half written, so the next run goes on where this one stopped; this run records
        // no release.
        if (TerminationSignals::Requested()) {
            Report(
                "De update is afgebroken op verzoek van het systeem. De volgende keer gaat de update verder "
                "bij de eerste instructie die nog open staat.");
            return false;
        }
        std::string fileName;
        HaalVolgendeActie(actie, fileName);
        if (actie.nummer > 0) {
            bool outcome = false;
            try {
                if (actie.Confirmatie) {
                    if (prompts_.AskYesNo(actie.Beschrijving + kCR +
                                          " Wilt u deze wijziging laten doorvoeren?")) {
                        outcome = VoerActieUit(actie);
                    } else {
                        outcome = true;
                    }
                } else {
                    outcome = VoerActieUit(actie);
                }
            } catch (...) {
                // An instruction that raised is not done: it goes back to "open" and is picked again next
                // run.
                if (OnActionProcessed) {
                    OnActionProcessed();
                }
                SchrijfActieStatus(fileName, actie, false);
                throw;
            }
            lastOutcome = outcome;
            if (OnActionProcessed) {
                OnActionProcessed();
            }
            SchrijfActieStatus(fileName, actie, lastOutcome);
        }
        SchrijfStatus(Strings);
        if (OnStatus) {
            OnStatus(Strings);
        }
    } while (actie.nummer > 0 && lastOutcome);

    // A file that could not be read, or an instruction left unfinished, means the update is not complete:
    // the run says which, and its release is not recorded.
    std::string unfinished = UnfinishedText();
    if (!unfinished.empty()) {
        bool failedBefore = actie.nummer > 0 && !lastOutcome;
        Report(failedBefore ? lastMelding_ + "\r\n\r\n" + unfinished : unfinished);
    } else if (actie.nummer == -1) {
        prompts_.Information("Alle updates zijn verwerkt");
        result = true;
    }
    if (word_.IsRunning()) {
        word_.ShowWindow();
    }
    return result;
}

bool TmodDocUpdate::VoerActieUit(const TXMLDocumentActie& Actie) {
    AppLog().AddLogFmt(ltStandard, "Uitvoeren van actie %s op document %s", Actie.Actie, Actie.DocumentNaam);
    std::string actie = LowerCase(Actie.Actie);
    for (const std::string& name : {Actie.DocumentNaam, actie == "kopie" ? Actie.ZoekTekst : std::string(),
                                    actie == "kopie" ? Actie.Vervanging : std::string()}) {
        if (!IsSafeDocumentName(name)) {
            Report("De documentnaam '" + name + "' in instructie " + std::to_string(Actie.nummer) +
                   " is niet toegestaan: een naam mag geen map, scheidingsteken of '..' bevatten.");
            return false;
        }
    }
    std::string docDir = DocumentDir();
    std::error_code ec;
    if (docDir.empty() || !fs::is_directory(docDir, ec)) {
        Report("De map met brondocumenten '" + docDir +
               "' bestaat niet, de actie kan niet worden uitgevoerd.");
        return false;
    }
    bool result = true;
    if (actie == "nieuw") {
        result = KopieerNieuwDocument(Actie, true);
    } else if (actie == "controleerbestaan") {
        result = KopieerNieuwDocument(Actie, false);
    } else if (actie == "kopie") {
        result = KopieerDocument(Actie);
    } else if (actie == "vervang") {
        result = VervangTekst(Actie);
    } else if (actie == "verwijder") {
        result = VerwijderTekst(Actie);
    } else if (actie == "erase") {
        result = VerwijderDocument(Actie);
    } else if (actie == "extra") {
        result = VoegTekstToe(Actie);
    } else {
        // Not carried out, so not done: the instruction stays open and the run ends here.
        Report("Interne fout, actie is niet herkend (" + Actie.Actie + ") in instructie " +
               std::to_string(Actie.nummer) + " voor document '" + Actie.DocumentNaam +
               "'; bekend zijn nieuw, controleerbestaan, kopie, vervang, verwijder, erase en extra. De " +
               "instructie is niet uitgevoerd.");
        result = false;
    }
    AppLog().AddLog(ltStandard, "Uitvoeren gedaan");
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// File steps

bool TmodDocUpdate::KopieerBestand(const std::string& Source, const std::string& Target) {
    try {
        if (!IsFile(Source)) {
            Report(Format("Kan bestand '%s' niet vinden, controleer de paden", Source));
            return false;
        }
        Report("Kopieren van bestand '" + Source + "' naar '" + Target + "'");
        // The old version stays beside the new one. A second backup on the same day gets a number, so that it
        // never replaces the first.
        const std::string stamp = FormatDateTime("yyyy mm dd", Now());
        std::string backup =
            ReplaceKeepingBackup(Source, Target, [&](const std::string& target, int attempt) {
                fs::path t(target);
                std::string number = attempt > 1 ? "(" + std::to_string(attempt) + ") " : "";
                return (t.parent_path() / ("orgineel van " + stamp + " " + number + t.filename().string()))
                    .string();
            });
        if (!backup.empty()) {
            AppLog().AddLog(ltStandard,
                            "De vorige versie van '" + Target + "' staat nu als '" + backup + "'");
        }
        Report("Kopieren van bestand '" + Source + "' naar '" + Target + "' gelukt.");
        return true;
    } catch (const XOException& e) {
        // The text names the files and the reason; the document is as it was.
        Report(e.what());
        return false;
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, e.what());
        DoMelding(std::string("Foutmelding : ") + e.what());
        return false;
    }
}

bool TmodDocUpdate::KopieerNieuwDocument(const TXMLDocumentActie& Actie, bool Overwrite) {
    bool found = false;
    std::string docDir = DocumentDir();
    for (const char* ext : {".doc", ".docx", ".rtf", ".txt"}) {
        std::string source = DocUpdateDir() + Actie.DocumentNaam + ext;
        if (!IsFile(source)) {
            continue;
        }
        std::string target = docDir + Actie.DocumentNaam + ext;
        if (!Overwrite && IsFile(target)) {
            found = true;
            continue;
        }
        found = true;
        // A failed copy ends the instruction: a later kind copied after it would report the whole as done.
        if (!KopieerBestand(source, target)) {
            return false;
        }
    }
    if (!found) {
        prompts_.Warning("Waarschuwing; document " + Actie.DocumentNaam + " niet gevonden");
    }
    return true;
}

bool TmodDocUpdate::KopieerDocument(const TXMLDocumentActie& Actie) {
    std::string docDir = DocumentDir();
    std::string ext = ".doc";
    if (IsFile(docDir + Actie.ZoekTekst + ".rtf")) {
        ext = ".rtf";
    } else if (IsFile(docDir + Actie.ZoekTekst + ".txt")) {
        ext = ".txt";
    }
    std::string source = docDir + Actie.ZoekTekst + ext;
    std::string target = docDir + Actie.Vervanging + ext;
    if (IsFile(source)) {
        if (IsFile(target)) {
            return true;
        }
        return KopieerBestand(source, target);
    }
    prompts_.Warning("Waarschuwing; document " + Actie.ZoekTekst + ext +
                     " niet gevonden, had wel gemoeten, neem contact op met Orvanto");
    return true;
}

bool TmodDocUpdate::VerwijderDocument(const TXMLDocumentActie& Actie) {
    std::string base = DocumentDir() + Actie.DocumentNaam;
    std::string tried;
    bool result = true;
    bool found = false;
    for (const char* ext : {"", ".nlo", ".rtf", ".txt", ".doc"}) {
        tried = base + ext;
        if (IsFile(tried)) {
            std::error_code ec;
            result = fs::remove(tried, ec);
            found = true;
            break;
        }
    }
    if (!found) {
        AppLog().AddLog(ltStandard, "Waarschuwing; document " + Actie.DocumentNaam + " niet gevonden");
    }
    AppLog().AddLog(ltStandard, "Deleting file " + tried);
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Edits inside documents

std::string TmodDocUpdate::ZoekDocumentPad(const std::string& Naam) {
    std::string docDir = DocumentDir();
    // .docx comes last: templates of that kind are edited too, where a file of an older kind is absent.
    for (const char* ext : {".rtf", ".txt", ".doc", ".docx"}) {
        if (IsFile(docDir + Naam + ext)) {
            return docDir + Naam + ext;
        }
    }
    Report("Het bestand '" + docDir + Naam + "' is niet gevonden, kan de aanpassing daarom niet doen!");
    return "";
}

std::string TmodDocUpdate::NotFoundTail() const {
    return "niet uitvoeren. Het programma gaat gewoon door, omdat waarschijnlijk de tekst al aangepast was. "
           "In Word "
           "is het document nu geopend, indien u dit wilt controleren.";
}

bool TmodDocUpdate::EditDocument(const TXMLDocumentActie& Actie, int restartInterval,
                                 const std::function<TAddOutcome()>& edit,
                                 const std::function<std::string(const std::string&)>& notFoundText) {
    std::string path = ZoekDocumentPad(Actie.DocumentNaam);
    if (path.empty()) {
        return true;
    }
    bool result = true;
    bool opened = false;
    try {
        word_.Connect();
        word_.Open(path);
        opened = true;
    } catch (const TDocumentRefused& e) {
        // The editing layer leaves the document as it was and says which file and why.
        Report(e.what());
        result = false;
    } catch (const std::exception& e) {
        AppLog().AddLog(ltStandard, e.what());
        Report("Kan geen connectie maken met word of het document");
        result = false;
    }
    if (opened) {
        try {
            TAddOutcome outcome = edit();
            if (outcome == TAddOutcome::NotFound) {
                word_.ShowWindow();
                std::string text = notFoundText(path);
                prompts_.Information(text);
                AppLog().AddLog(ltStandard, text);
            } else if (outcome == TAddOutcome::AlreadyThere) {
                Report("De extra tekst '" + Actie.Vervanging + "' staat in '" + path + "' al na '" +
                       Actie.ZoekTekst + "'; er is niets toegevoegd.");
            }
            // Only a changed document is written back: every save rewrites the file, and a legacy .doc goes
            // through a conversion that loses fields and layout.
            if (outcome == TAddOutcome::Added) {
                word_.Save();
            }
        } catch (const TDocumentRefused& e) {
            Report(e.what());
            result = false;
        }
        word_.CloseDocument();
    }
    if (Actie.nummer % restartInterval == 0) {
        word_.Quit();
    }
    word_.Disconnect();
    return result;
}

bool TmodDocUpdate::VervangTekst(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 5,
        [&] {
            return word_.FindAndReplace(Actie.ZoekTekst, Actie.Vervanging) ? TAddOutcome::Added
                                                                           : TAddOutcome::NotFound;
        },
        [&](const std::string& path) {
            return "Kan de vervanging in '" + path + "' van" + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   "naar" + kCR + "'" + Actie.Vervanging + "'" + kCR + NotFoundTail();
        });
}

// The text is added only where it does not already follow the search text, so that an instruction carried
// out again after an interruption does not add it twice.
bool TmodDocUpdate::VoegTekstToe(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 10, [&] { return word_.FindAndAddAfter(Actie.ZoekTekst, Actie.Vervanging); },
        [&](const std::string& path) {
            return "Kan de extra tekst in '" + path + "' van " + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   "naar" + kCR + "'" + Actie.Vervanging + "'" + kCR + NotFoundTail();
        });
}

bool TmodDocUpdate::VerwijderTekst(const TXMLDocumentActie& Actie) {
    return EditDocument(
        Actie, 10,
        [&] {
            return word_.FindAndReplace(Actie.ZoekTekst, "") ? TAddOutcome::Added : TAddOutcome::NotFound;
        },
        [&](const std::string& path) {
            return "Kan de verwijdering in '" + path + "' van " + kCR + "'" + Actie.ZoekTekst + "'" + kCR +
                   NotFoundTail();
        });
}

// ---------------------------------------------------------------------------------------------------------
// Release-4 replacement of the whole document set

bool TmodDocUpdate::CheckFor4() {
    std::string source = DocReplace4Dir();
    std::string docDir = DocumentDir();
    std::string backup = docDir + "pre4_documents/";
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
        return false;
    }
    if (docDir.empty() || !fs::is_directory(docDir, ec)) {
        Report("De map met brondocumenten '" + docDir +
               "' bestaat niet, de documenten kunnen niet worden vervangen.");
        return false;
    }
    // A backup folder from an earlier replacement is looked at before anything moves: moving the documents
    // into it and then stopping would leave the document folder empty.
    if (fs::exists(backup, ec)) {
        Report(
            "De map '" + backup + "' bestaat al, van een eerdere vervanging van de documenten. Er is " +
            "niets verplaatst of vervangen: de documenten in '" + docDir +
            "' zijn ongewijzigd en de nieuwe documenten staan nog in '" + source + "'. Kijk na wat er in '" +
            backup +
            "' staat; hernoem of verplaats die map daarna en start het programma opnieuw. Neem bij twijfel " +
            "contact op met uw applicatiebeheerder.");
        return false;
    }
    if (!fs::create_directories(backup, ec)) {
        prompts_.Error(Format("Aanmaken van map '%s' niet gelukt!", backup));
        return false;
    }
    for (const std::string& name : SortedEntries(docDir)) {
        if (name == "pre4_documents") {
            continue;
        }
        if (KopieerBestand(docDir + name, backup + name)) {
            fs::remove(docDir + name, ec);
        }
    }
    for (const std::string& name : SortedEntries(source)) {
        if (KopieerBestand(source + name, docDir + name)) {
            fs::remove(source + name, ec);
        }
    }
    if (HasEntries(source)) {
        return false;
    }
    OnthoudVersie("4.0");
    fs::remove_all(source, ec);
    return true;
}
