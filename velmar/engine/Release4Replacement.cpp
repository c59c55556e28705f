/*
 * Carries out the one-time release-4 swap of the document folder. When the replacement folder
 * exists, every entry of the document folder moves into the backup subfolder pre4_documents, and
 * every entry of the replacement folder then moves into the document folder. Each move is a copy
 * followed by removing the original only when that copy succeeded, so an entry whose copy fails
 * stays where it was. The release is recorded as 4.0, and the replacement folder removed, only
 * when every new entry left it.
 */
#include <filesystem>

#include "FolderEntries.h"
#include "modDocUpdate.h"
#include "xolib.h"

// The one-time release-4 replacement of the whole document set.

namespace fs = std::filesystem;

bool TmodDocUpdate::CheckFor4() {
    std::string source = DocReplace4Dir();
    std::string docDir = DocumentDir();
    std::string backup = docDir + "pre4_documents/";
    std::error_code ec;
    // No replacement folder means nothing to replace: false, with no message.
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
        // The backup folder lies inside the document folder and must not be moved into itself.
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
    // An entry still here means its copy failed: the version is not recorded and the folder is
    // kept with what remains.
    if (HasEntries(source)) {
        return false;
    }
    OnthoudVersie("4.0");
    fs::remove_all(source, ec);
    return true;
}
