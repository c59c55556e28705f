/*
 * Every method reads the instruction files afresh from the update folder, in SortedEntries order,
 * through LoadInstructionFile. That function refuses malformed files and unusable numbers,
 * reporting each file at most once per run. HaalVolgendeActie moves an instruction from open to
 * bezig and saves the file before returning. SchrijfActieStatus then sets it to gesloten or back
 * to open. An instruction still bezig at the start was interrupted; BusyInstructions finds it and
 * OfferToRetryInterrupted can reopen it. A file with nothing open is deleted, its version
 * remembered, only when no file failed to load or holds a bezig instruction.
 */
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "FolderEntries.h"
#include "XOException.h"
#include "XmlFile.h"
#include "modDocUpdate.h"
#include "xolib.h"

// The instruction store: reading and checking the instruction files, the status listing, picking the next
// instruction and writing its status back, the instructions an interrupted run left behind, and the release
// a finished file brings.

namespace fs = std::filesystem;

namespace {

// Placed between the listing of interrupted instructions and the question that follows it.
constexpr const char* kCR = "\r";

// All text inside an element, as the instruction format means it.
std::string NodeText(pugi::xml_node node) {
    return XmlNodeText(node);
}

// All children are removed first, so text split over several nodes, or mixed with elements,
// becomes a single plain text node.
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
    // Only the root name, the versie attribute and the presence of the seven children are checked.
    // Their text may be empty, and non-element nodes such as comments are passed over.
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
        // "i + 1 == size" gives " en " before the last item only, and a single item gets no
        // separator.
        text += (i == 0 ? "" : i + 1 == items.size() ? " en " : ", ") + items[i];
    }
    return text;
}

// What is wrong with the numbers of the instructions in a file; empty when each has a number of its own that
// is a positive whole number. The number is how an instruction is known within its file (in the status
// listing, in the messages, for the restarts of the word processor); a repeated one would make two
// instructions one, and one of 0 or less cannot be told from "no instruction left".
std::string NumberFaults(pugi::xml_node root) {
    // used counts each valid number in ascending order. unusable keeps each bad text once with its
    // count, in first-seen order. missing holds positions such as "3e".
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
        // ReadNummer gives -1 for text that is not a whole number, so 0, negatives and non-numbers
        // all end up in unusable.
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
    // Numbers 1, 2, 2, x, x plus a sixth element without one give "nummer 2 staat er meer dan eens
    // in; nummer 'x' is geen positief geheel getal (2 keer); de 6e instructie heeft geen nummer".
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
    // Only elements named document, the same set NumberFaults checked, so an index here matches
    // positie as HaalVolgendeActie and ReadInstructions set it.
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

void ReadInstruction(pugi::xml_node node, TXMLDocumentActie& Actie) {
    // In a loaded file this is positive, because NumberFaults has already refused anything else.
    Actie.nummer = TmodDocUpdate::ReadNummer(node.attribute("nummer").value());
    Actie.DocumentNaam = NodeText(node.child("naam"));
    Actie.Actie = NodeText(node.child("actie"));
    Actie.ZoekTekst = NodeText(node.child("zoektekst"));
    Actie.Vervanging = NodeText(node.child("vervanging"));
    // True only for the yes words IsYesValue accepts, in any letter case.
    Actie.Confirmatie = TmodDocUpdate::IsYesValue(NodeText(node.child("confirmatie")));
    Actie.Beschrijving = NodeText(node.child("beschrijving"));
}

}  // namespace

std::vector<std::string> TmodDocUpdate::InstructionFiles() const {
    std::vector<std::string> files;
    for (const std::string& name : SortedEntries(DocUpdateDir())) {
        // Keeps regular files whose name ends in .xml in any case; hidden names never reach this
        // loop.
        if (IsXmlName(name) && IsFile(DocUpdateDir() + name)) {
            files.push_back(name);
        }
    }
    return files;
}

bool TmodDocUpdate::LoadInstructionFile(const std::string& fileName, TXmlFile& file) {
    try {
        // Loading and both checks throw on failure, and the handlers below turn every failure into
        // false.
        file = TXmlFile::Load(DocUpdateDir() + fileName, kInstructionFileLimit, "Het instructiebestand");
        CheckInstructionFormat(file);
        if (std::string faults = NumberFaults(file.Root()); !faults.empty()) {
            throw TNumbersRefused(faults);
        }
        return true;
    } catch (const TNumbersRefused& e) {
        // The reason is recorded on every load, while reportedMalformed_ lets the message out only
        // once per file name per run.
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
    // The value is upper-cased first, so "ja", "Yes" and "on" all count; anything else, including
    // empty text, is no.
    for (const char* yes : {"J", "JA", "Y", "YES", "T", "TRUE", "1", "ON"}) {
        if (upper == yes) {
            return true;
        }
    }
    return false;
}

int TmodDocUpdate::ReadNummer(const std::string& value) {
    // Surrounding space and one leading plus are dropped, so " +12 " gives 12. "12a", "", and a
    // value beyond int give -1, while "-3" gives -3.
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
    // A comma is read as the decimal point, so "2,5" gives 2.5; empty or partly numeric text gives
    // 0.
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

bool TmodDocUpdate::XMLBeschrijfbaar(std::string& FileName) {
    // A non-empty replace folder lets the run go on without instruction files, so every other
    // check is skipped.
    if (HasEntries(DocReplace4Dir())) {
        return true;
    }
    std::error_code ec;
    if (!fs::is_directory(DocUpdateDir(), ec)) {
        // Whether the program file sits in the program folder decides which of the two messages
        // explains the missing folder.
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
        // Opening for append tests write access without changing the file. FileName gets the first
        // file that fails, or the first file when the folder is not writable.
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
    // Ends as the number of open instructions across all files that loaded.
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
        // A refused file adds no line, but ProcessMessages still runs for it, as it does after
        // each loaded file.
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
            // Produces lines such as "3: vervanging van stuk tekst in document \"brief\" (open)".
            Strings.push_back(std::string(doc.attribute("nummer").value()) + ": " + description + " \"" +
                              NodeText(doc.child("naam")) + "\" (" + status + ")");
        }
        ProcessMessages();
    }
}

void TmodDocUpdate::HaalVolgendeActie(TXMLDocumentActie& Actie, std::string& FileName) {
    // nummer -1 tells the caller that no open instruction was found.
    Actie.nummer = -1;
    Actie.positie = -1;
    // A finished file is cleaned up, and its release counted, only while no other instruction file is left
    // unread or holds an unfinished instruction: otherwise that release would be lost from the record once
    // the other file is done.
    std::vector<std::pair<std::string, TXmlFile>> files;
    bool keepFinished = false;
    // Every file is loaded before any is cleaned, so keepFinished also takes account of files
    // later in the order.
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
    // Takes the first open instruction in the first file that has one; files after it are not
    // looked at in this call.
    for (auto& [name, file] : files) {
        AppLog().AddLog(ltStandard, "Loading xml document " + DocUpdateDir() + name);
        const std::vector<pugi::xml_node> instructions = Instructions(file);
        auto picked = std::find_if(instructions.begin(), instructions.end(), [](pugi::xml_node doc) {
            return NodeText(doc.child("status")) == "open";
        });
        if (picked != instructions.end()) {
            pugi::xml_node node = *picked;
            Actie.positie = static_cast<int>(picked - instructions.begin());
            ReadInstruction(node, Actie);
            FileName = name;
            // Saved as bezig before returning, so a run that breaks off leaves the instruction for
            // BusyInstructions to find.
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
        // The file's versie is remembered before the file is deleted.
        OnthoudVersie(file.Root().attribute("versie").value());
        std::string naam;
        // Removes the .rtf, .txt and .doc files named after each instruction's document, then the
        // instruction file itself; removal errors are ignored.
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
                // nummer is the trimmed attribute text, not the parsed number.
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
    // retryInterrupted_ can answer without asking; only Ask puts the question to the user.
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
    // Resetting to open lets HaalVolgendeActie pick these instructions again in file order; a file
    // is saved only when something in it changed.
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
    // The position is tried first and confirmed by number. When the two disagree, the number is
    // searched for, and numbers being unique makes that search exact.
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
        // A failed instruction goes back to open, so the next HaalVolgendeActie picks it again.
        SetNodeText(node.child("status"), Outcome ? "gesloten" : "open");
        file.Save();
    } else {
        AppLog().AddLog(ltStandard, "Instructie " + std::to_string(Actie.nummer) + " staat niet meer in " +
                                        FileName + "; haar status is niet bijgewerkt");
    }
}

void TmodDocUpdate::OnthoudVersie(const std::string& AVersie) {
    double number = VersionNumber(AVersie);
    // The text is kept as written and replaced only by one whose number is higher; a version
    // reading as 0 is never kept.
    if ((FLatestVersionNumber.empty() && number > 0) || number > VersionNumber(FLatestVersionNumber)) {
        FLatestVersionNumber = AVersie;
    }
}

bool TmodDocUpdate::ReadInstructions(const std::string& fileName,
                                     std::vector<TStoredInstruction>& instructions) {
    // Cleared first, so a refused file leaves an empty list along with false.
    instructions.clear();
    TXmlFile file;
    if (!LoadInstructionFile(fileName, file)) {
        return false;
    }
    int place = 0;
    for (pugi::xml_node doc : Instructions(file)) {
        TStoredInstruction stored;
        ReadInstruction(doc, stored.Actie);
        // positie is the index among document elements, the same one HaalVolgendeActie sets, so
        // SchrijfActieStatus can find the element by place.
        stored.Actie.positie = place++;
        stored.Nummer = Trim(doc.attribute("nummer").value());
        stored.Status = NodeText(doc.child("status"));
        instructions.push_back(std::move(stored));
    }
    return true;
}
