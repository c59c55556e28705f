#include "LegacyDocDocument.h"

#include <stdlib.h>

#include <filesystem>

#include "FileBytes.h"
#include "XOException.h"

namespace fs = std::filesystem;

TLegacyDocDocument::TLegacyDocDocument(std::string path, const std::string& officeProgram)
    : path_(std::move(path)), office_(std::make_unique<TOfficeConverter>(officeProgram)) {
    if (!office_->Available()) {
        throw XOException("Kan '" + path_ +
                          "' niet openen: er is geen tekstverwerker (LibreOffice) geinstalleerd");
    }
    if (!fs::is_regular_file(path_)) {
        throw XOException("Het bestand '" + path_ + "' bestaat niet");
    }
    std::string pattern = (fs::temp_directory_path() / "pelvan-doc-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw XOException("Kan geen tijdelijke map maken voor '" + path_ + "'");
    }
    workDir_ = pattern;
    try {
        docxPath_ = office_->Convert({path_}, "docx:MS Word 2007 XML", workDir_ + "/open", "docx").front();
        docx_ = std::make_unique<TDocxDocument>(docxPath_);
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

bool TLegacyDocDocument::ReplaceAll(const std::string& findText, const std::string& replacement) {
    return docx_->ReplaceAll(findText, replacement);
}

TAddOutcome TLegacyDocDocument::AddAfterAll(const std::string& findText, const std::string& addition) {
    return docx_->AddAfterAll(findText, addition);
}

void TLegacyDocDocument::Save() {
    docx_->Save();
    std::string back = office_->Convert({docxPath_}, "doc:MS Word 97", workDir_ + "/save", "doc").front();
    CopyFileAtomically(back, path_);
}
