/*
 * Opens a zip-based office package read-only over an in-memory copy of the file, refuses packages
 * that name a part twice, reads single parts under a size limit and rebuilds the file with
 * replaced parts. bytes_ backs the open archive, so whenever bytes_ changes Open must run again,
 * as Save does at its end.
 */
#include "ZipPackage.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "DocumentEditor.h"
#include "FileBytes.h"
#include "XOException.h"

namespace {

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

TZipPackage::TZipPackage(std::string path, std::string kind)
    : path_(std::move(path)), kind_(std::move(kind)), bytes_(ReadFileBytes(path_)) {
    Open();
    // Every part name once: readers differ in which copy of a repeated part they read (the first or the
    // last), so a package that holds one twice cannot be edited so that every reader sees the edit.
    std::set<std::string> seen;
    const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0);
        if (!name) {
            throw TDocumentRefused("Het bestand '" + path_ + "' is geen " + kind_);
        }
        // Names are compared in ASCII lower case, so "word/document.xml" and "Word/Document.xml"
        // count as the same part.
        if (!seen.insert(AsciiLower(name)).second) {
            throw TDocumentRefused("Het bestand '" + path_ +
                                   "' wordt niet bewerkt: het archief bevat het deel '" + name +
                                   "' meer dan eens, en tekstverwerkers lezen daarvan niet dezelfde kopie");
        }
    }
}

TZipPackage::~TZipPackage() = default;

void TZipPackage::Open() {
    zip_.reset();
    zip_error_t error;
    zip_error_init(&error);
    // The source reads bytes_ in place and does not own it, so bytes_ must stay unchanged while
    // zip_ is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        // When opening fails, the source is still the caller's to free.
        zip_source_free(source);
        throw TDocumentRefused("Het bestand '" + path_ + "' is geen " + kind_);
    }
    zip_.reset(zip);
}

std::string TZipPackage::Locate(const std::string& name) const {
    // Finds the part ignoring case and returns its name as the archive spells it, or "" when
    // absent.
    zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return "";
    }
    const char* found = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(index), 0);
    return found ? found : "";
}

// Returns false only for an absent part; a size that is unknown, exceeds maxBytes or reads short
// raises TDocumentRefused.
bool TZipPackage::ReadPart(const std::string& name, std::uint64_t maxBytes, std::string& data) const {
    zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) {
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        (st.valid & ZIP_STAT_SIZE) == 0) {
        throw TDocumentRefused("Het bestand '" + path_ + "' kan niet worden gelezen: het deel '" + name +
                               "' is onleesbaar");
    }
    // Checked against the recorded size before anything is unpacked; the limit is shown in whole
    // MB, so 100 × 1024 × 1024 bytes reads as 100.
    if (st.size > maxBytes) {
        throw TDocumentRefused("Het bestand '" + path_ + "' wordt niet bewerkt: het deel '" + name +
                               "' pakt uit tot meer dan " + std::to_string(maxBytes / (1024 * 1024)) + " MB");
    }
    zip_file_t* f = zip_fopen_index(zip_.get(), static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        throw TDocumentRefused("Het bestand '" + path_ + "' kan niet worden gelezen: het deel '" + name +
                               "' is onleesbaar");
    }
    data.assign(static_cast<std::size_t>(st.size), '\0');
    zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        throw TDocumentRefused("Het bestand '" + path_ + "' kan niet worden gelezen: het deel '" + name +
                               "' is beschadigd");
    }
    return true;
}

std::vector<std::string> TZipPackage::EntryNames() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_.get(), static_cast<zip_uint64_t>(i), 0);
        // An entry without a name is listed as "", keeping positions aligned with entry indices.
        names.push_back(name ? name : "");
    }
    return names;
}

bool TZipPackage::IsStored(const std::string& name) const {
    // Unlike Locate, this lookup is case-sensitive; true only when the part exists and is stored
    // without compression.
    zip_int64_t index = zip_name_locate(zip_.get(), name.c_str(), 0);
    zip_stat_t st;
    zip_stat_init(&st);
    return index >= 0 && zip_stat_index(zip_.get(), static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
           (st.valid & ZIP_STAT_COMP_METHOD) != 0 && st.comp_method == ZIP_CM_STORE;
}

void TZipPackage::Save(const std::vector<std::pair<std::string, std::string>>& parts) {
    // The package is rebuilt in a private folder and then written over the file in one step, like every
    // other document, so that the file keeps its attributes and a link stays a link.
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "pelvan-package-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the folder; remover deletes it
    // and its contents on every exit, including a throw.
    if (!mkdtemp(folder.data())) {
        throw XOException("Kan '" + path_ + "' niet opslaan: " + std::strerror(errno));
    }
    struct FolderRemover {
        std::string folder;
        ~FolderRemover() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } remover{folder};
    const std::string work = folder + "/package.zip";
    // Edits run on a copy of the bytes as read, so the file itself stays untouched until the final
    // write.
    WriteFileAtomically(work, bytes_);
    int err = 0;
    zip_t* zip = zip_open(work.c_str(), 0, &err);
    if (!zip) {
        throw XOException("Kan '" + path_ + "' niet opslaan");
    }
    for (const auto& [name, data] : parts) {
        // Parts can only replace entries already present; an unknown name discards every change
        // and throws.
        zip_int64_t index = zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE);
        // The data is neither copied nor owned here, so parts must stay alive until zip_close has
        // written the archive.
        zip_source_t* part = zip_source_buffer(zip, data.data(), data.size(), 0);
        bool ok = index >= 0 && part && zip_file_replace(zip, static_cast<zip_uint64_t>(index), part, 0) == 0;
        if (!ok) {
            if (part) {
                zip_source_free(part);
            }
            zip_discard(zip);
            throw XOException("Kan '" + path_ + "' niet opslaan");
        }
    }
    if (zip_close(zip) != 0) {
        // The reason is taken before zip_discard releases the handle.
        std::string reason = zip_strerror(zip);
        zip_discard(zip);
        throw XOException("Kan '" + path_ + "' niet opslaan: " + reason);
    }
    std::string package = ReadFileBytes(work);
    // The rebuilt package replaces the file in one write and becomes bytes_; Open then reopens the
    // archive over the new buffer, since the old one is gone.
    WriteFileAtomically(path_, package);
    bytes_ = std::move(package);
    Open();
}
