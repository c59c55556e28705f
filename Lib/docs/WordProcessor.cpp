/*
 * Picks a document editor by file extension and wraps it in TWordProcessor, which holds at most
 * one open document and forwards edits and saves to it. FindAndReplace, FindAndAddAfter and Save
 * throw XOException until Open has succeeded; Connect and Disconnect do nothing.
 */
#include "WordProcessor.h"

#include <algorithm>
#include <filesystem>

#include "DocxDocument.h"
#include "LegacyDocDocument.h"
#include "OdfDocument.h"
#include "ProcessList.h"
#include "RtfDocument.h"
#include "TextDocument.h"
#include "XOException.h"

std::unique_ptr<IDocumentEditor> OpenDocumentEditor(const std::string& path,
                                                    const DocumentEditorOptions& options) {
    std::string ext = std::filesystem::path(path).extension().string();
    // Compared in lower case, so "Report.DOCX" opens as .docx; a path without an extension falls
    // through to the unsupported-type error.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".txt") {
        return std::make_unique<TTextDocument>(path);
    }
    if (ext == ".rtf") {
        return std::make_unique<TRtfDocument>(path);
    }
    if (ext == ".docx") {
        return std::make_unique<TDocxDocument>(path);
    }
    if (ext == ".odt" || ext == ".ott") {
        return std::make_unique<TOdfDocument>(path);
    }
    if (ext == ".doc") {
        return std::make_unique<TLegacyDocDocument>(path, options);
    }
    throw XOException("Het documenttype van '" + path + "' wordt niet ondersteund");
}

TWordProcessor::TWordProcessor(DocumentEditorOptions options) : options_(std::move(options)) {}

void TWordProcessor::Connect() {}

void TWordProcessor::Open(const std::string& path) {
    // The old document is dropped before the new one is opened, so a failing open leaves no
    // document open rather than the previous one.
    document_.reset();
    document_ = OpenDocumentEditor(path, options_);
}

TEditResult TWordProcessor::FindAndReplace(const std::string& findText, const std::string& replacement,
                                           TEditMode mode) {
    if (!document_) {
        throw XOException("Er is geen document geopend");
    }
    return document_->ReplaceAll(findText, replacement, mode);
}

TEditResult TWordProcessor::FindAndAddAfter(const std::string& findText, const std::string& addition,
                                            TEditMode mode) {
    if (!document_) {
        throw XOException("Er is geen document geopend");
    }
    return document_->AddAfterAll(findText, addition, mode);
}

void TWordProcessor::Save() {
    if (!document_) {
        throw XOException("Er is geen document geopend");
    }
    document_->Save();
}

void TWordProcessor::CloseDocument() {
    document_.reset();
}

// Quitting only drops the open document, as CloseDocument does.
void TWordProcessor::Quit() {
    document_.reset();
}

void TWordProcessor::Disconnect() {}

bool TWordProcessor::IsRunning() {
    return WordProcessorRunning();
}
