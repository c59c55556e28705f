/*
 * Opens a binary .doc by having the office suite convert it to .docx in a private temporary
 * folder, edits that .docx through TDocxDocument, and on Save converts it back and overwrites the
 * original only after the result passes a Word-file check. The constructor does its steps in a
 * fixed order: office suite present, file exists, content is a word-processor document, folder
 * made, first conversion, .docx opened. workDir_ lives until the destructor removes it, and both
 * conversions write into subfolders of it.
 */
#include "LegacyDocDocument.h"

#include <stdlib.h>

#include <filesystem>

#include "FileBytes.h"
#include "WordBinaryFile.h"
#include "XOException.h"

namespace fs = std::filesystem;

TLegacyDocDocument::TLegacyDocDocument(std::string path, const DocumentEditorOptions& options)
    : path_(std::move(path)),
      office_(std::make_unique<TOfficeConverter>(options.OfficeProgram, options.OfficeTimeoutSeconds)) {
    if (!office_->Available()) {
        throw XOException("Kan '" + path_ +
                          "' niet openen: er is geen tekstverwerker (LibreOffice) geinstalleerd");
    }
    if (!fs::is_regular_file(path_)) {
        throw XOException("Het bestand '" + path_ + "' bestaat niet");
    }
    // The office program reads what it does not recognise as plain text; edited that way and saved as .doc,
    // such a file would come back as a different document.
    const std::string bytes = ReadFileBytes(path_);
    if (LegacyDocContent(bytes) == TLegacyDocContent::Other) {
        throw TDocumentRefused("Het bestand '" + path_ + "' wordt niet bewerkt: " +
                               (bytes.empty()
                                    ? std::string("het is leeg")
                                    : std::string("het heet .doc maar is geen Word-document; de "
                                                  "tekstverwerker zou het als platte tekst lezen")));
    }
    std::string pattern = (fs::temp_directory_path() / "pelvan-doc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw XOException("Kan geen tijdelijke map maken voor '" + path_ + "'");
    }
    workDir_ = pattern;
    // A constructor that throws runs no destructor, so the folder made just above is removed here
    // on every failure; office_, already fully built, still removes its own profile folder when it
    // is destroyed.
    try {
        // One input gives one output path.
        docxPath_ = office_->Convert({path_}, "docx:MS Word 2007 XML", workDir_ + "/open", "docx").front();
        try {
            docx_ = std::make_unique<TDocxDocument>(docxPath_);
        } catch (const XOException& e) {
            throw XOException("De tekstverwerker gaf bij het omzetten geen bruikbaar document terug (" +
                              std::string(e.what()) + ")");
        }
    } catch (const XOException& e) {
        std::error_code ec;
        fs::remove_all(workDir_, ec);
        throw TDocumentRefused("Het document '" + path_ + "' kan niet worden geopend: " + e.what());
    } catch (...) {
        std::error_code ec;
        fs::remove_all(workDir_, ec);
        throw;
    }
}

TLegacyDocDocument::~TLegacyDocDocument() {
    std::error_code ec;
    fs::remove_all(workDir_, ec);
}

TEditResult TLegacyDocDocument::Edit(const std::string& findText, const std::string& replacement,
                                     const std::string& unlessFollowedBy, TEditMode mode) {
    return docx_->Edit(findText, replacement, unlessFollowedBy, mode);
}

void TLegacyDocDocument::Save() {
    const std::string refused = "Het document '" + path_ + "' is niet gewijzigd: ";
    std::string bytes;
    try {
        // The edited .docx is written first, so the conversion back reads the edits; an
        // XOException from any of these steps leaves the original file as it was.
        docx_->Save();
        std::string back = office_->Convert({docxPath_}, "doc:MS Word 97", workDir_ + "/save", "doc").front();
        bytes = ReadFileBytes(back);
    } catch (const XOException& e) {
        throw TDocumentRefused(refused + e.what());
    }
    // The office program can end well and still leave an unfinished file behind.
    if (std::string problem = WordBinaryFileProblem(bytes); !problem.empty()) {
        throw TDocumentRefused(refused + "de tekstverwerker gaf bij het omzetten naar .doc geen volledig " +
                               "Word-document terug: " + problem);
    }
    // Reached only when the bytes passed the check above, so the original is only ever replaced by
    // a result that passed it.
    WriteFileAtomically(path_, bytes);
}
