/*
 * Builds the files the document tests run on. These are .docx packages written with libzip, zip
 * archives assembled byte by byte so they can hold what a library would not, and a small OLE
 * compound file with a WordDocument stream. It also writes a shell script that imitates the office
 * converter and takes snapshots of a file's bytes and attributes. The archive writer lays out its
 * headers with PutLittleEndian and Crc32, while the compound-file builder fills a preset buffer
 * with SetLittleEndian. WriteDocx and DocxParts share the same content types, relationships and
 * document XML, so either way word/document.xml is the main part.
 */
#include "DocxTestFiles.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace {
// Declares defaults for .rels and .xml parts and overrides /word/document.xml with the
// main-document content type.
const char* kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";
// The package relationship whose officeDocument target, word/document.xml, is the main part.
const char* kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// Wraps bodyXml in w:document and w:body; the CRLF after the declaration lets tests check that
// this line survives a save unchanged.
std::string DocumentXml(const std::string& bodyXml) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           bodyXml + "</w:body></w:document>";
}

// Appends the low bytes of value, least significant first: 0x0201 with bytes 2 gives 0x01 then
// 0x02, and bytes above the field width are dropped.
void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// Same layout as PutLittleEndian but overwrites in place; at plus bytes must lie within out.
void SetLittleEndian(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Bitwise CRC-32 as zip uses it: start from all ones, shift right once per bit, XOR in 0xEDB88320
// when the bit shifted out was 1, and invert at the end.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, which masks
            // the polynomial without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

}  // namespace

void WriteDocx(const std::string& path, const std::string& bodyXml) {
    std::filesystem::remove(path);
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        throw std::runtime_error("cannot create " + path);
    }
    // zip_source_buffer with freep 0 neither copies nor frees the data, which is read only when
    // zip_close writes the archive, so doc must still exist at that point.
    static std::string doc;
    doc = DocumentXml(bodyXml);
    auto add = [&](const char* name, const char* data, std::size_t size) {
        zip_source_t* s = zip_source_buffer(z, data, size, 0);
        zip_file_add(z, name, s, ZIP_FL_OVERWRITE);
    };
    add("[Content_Types].xml", kContentTypes, std::strlen(kContentTypes));
    add("_rels/.rels", kRels, std::strlen(kRels));
    add("word/document.xml", doc.data(), doc.size());
    // zip_close is where the archive is actually written, so a bad path or a full disk shows up
    // here.
    if (zip_close(z) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string ReadDocxPart(const std::string& path, const std::string& part) {
    int err = 0;
    // Opened read-only; zip_discard at the end closes it without writing anything back.
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!z) {
        throw std::runtime_error("cannot open " + path);
    }
    zip_stat_t st;
    zip_stat(z, part.c_str(), 0, &st);
    zip_file_t* f = zip_fopen(z, part.c_str(), 0);
    // The string is sized from the part's uncompressed size and filled by a single read.
    std::string data(st.size, '\0');
    zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    zip_discard(z);
    return data;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the trailing XXXXXX inside the buffer itself, so a mutable copy of the path
    // is passed and then kept.
    std::string pattern = (std::filesystem::temp_directory_path() / "pelvan-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // Binary mode writes the bytes without newline translation; an existing file is truncated.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The same three parts WriteDocx writes, in the same order, for tests that change them before
// StoredZip packs them.
std::vector<std::pair<std::string, std::string>> DocxParts(const std::string& bodyXml) {
    return {{"[Content_Types].xml", kContentTypes},
            {"_rels/.rels", kRels},
            {"word/document.xml", DocumentXml(bodyXml)}};
}

// Writes each entry as a local header followed by its raw data, collecting the matching
// central-directory records in a second buffer. It then appends that directory and the end record
// that points to it. Nothing is deduplicated or compressed. Sizes and offsets go into 4-byte
// fields and counts into 2-byte fields, so only their low bytes are kept.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    std::string central;
    for (const auto& [name, data] : entries) {
        const std::uint32_t crc = Crc32(data);
        // Offset of this local header, repeated in its central record so that readers can find the
        // entry.
        const std::size_t offset = out.size();
        PutLittleEndian(out, 0x04034b50, 4);
        PutLittleEndian(out, 20, 2);  // version needed
        PutLittleEndian(out, 0, 2);   // flags
        // Method 0 means stored, so both sizes below are data.size().
        PutLittleEndian(out, 0, 2);   // stored
        PutLittleEndian(out, 0, 4);   // time and date
        PutLittleEndian(out, crc, 4);
        PutLittleEndian(out, data.size(), 4);
        PutLittleEndian(out, data.size(), 4);
        PutLittleEndian(out, name.size(), 2);
        // No extra field, so the name follows at once and then the data.
        PutLittleEndian(out, 0, 2);
        out += name;
        out += data;
        PutLittleEndian(central, 0x02014b50, 4);
        PutLittleEndian(central, 20, 2);  // made by
        PutLittleEndian(central, 20, 2);  // needed
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 2);
        PutLittleEndian(central, 0, 4);
        PutLittleEndian(central, crc, 4);
        PutLittleEndian(central, data.size(), 4);
        PutLittleEndian(central, data.size(), 4);
        PutLittleEndian(central, name.size(), 2);
        PutLittleEndian(central, 0, 2);  // extra
        PutLittleEndian(central, 0, 2);  // comment
        PutLittleEndian(central, 0, 2);  // disk
        PutLittleEndian(central, 0, 2);  // internal attributes
        PutLittleEndian(central, 0, 4);  // external attributes
        PutLittleEndian(central, offset, 4);
        central += name;
    }
    // The central directory starts right after the last entry's data.
    const std::size_t centralOffset = out.size();
    out += central;
    // End record: both disk numbers are 0, followed by the entry count on this disk and in total,
    // the directory's size and offset, and an empty comment.
    PutLittleEndian(out, 0x06054b50, 4);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, entries.size(), 2);
    PutLittleEndian(out, entries.size(), 2);
    PutLittleEndian(out, central.size(), 4);
    PutLittleEndian(out, centralOffset, 4);
    PutLittleEndian(out, 0, 2);
    return out;
}

// Lays out 11 sectors of 512 bytes, 5632 bytes in all, where sector n starts at byte (n + 1) * 512
// because the header fills the first 512 bytes.
std::string MinimalWordDocument(char fill) {
    constexpr std::size_t kSector = 512;
    constexpr std::uint32_t kFree = 0xFFFFFFFF;
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
    // Header, then sector 0 the allocation table, sector 1 the directory, sectors 2 to 9 the WordDocument
    // stream.
    std::string file(kSector * 11, '\0');
    std::memcpy(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    SetLittleEndian(file, 24, 0x3E, 2);
    SetLittleEndian(file, 26, 3, 2);
    SetLittleEndian(file, 28, 0xFFFE, 2);
    // A sector shift of 9 gives 2^9 = 512-byte sectors, matching kSector.
    SetLittleEndian(file, 30, 9, 2);
    SetLittleEndian(file, 32, 6, 2);
    SetLittleEndian(file, 44, 1, 4);     // allocation-table sectors
    SetLittleEndian(file, 48, 1, 4);     // first directory sector
    SetLittleEndian(file, 56, 4096, 4);  // smaller streams go to the mini stream
    SetLittleEndian(file, 60, kEnd, 4);  // no mini allocation table
    SetLittleEndian(file, 68, kEnd, 4);  // no further allocation-table list
    // The header's list of allocation-table sectors: the first slot names sector 0, and the other
    // 108 are marked free.
    SetLittleEndian(file, 76, 0, 4);
    for (std::size_t i = 1; i < 109; ++i) {
        SetLittleEndian(file, 76 + 4 * i, kFree, 4);
    }
    const std::size_t fat = kSector;
    for (std::size_t i = 0; i < kSector / 4; ++i) {
        SetLittleEndian(file, fat + 4 * i, kFree, 4);
    }
    // Entry 0 marks sector 0 as allocation table; entry 1 ends the directory's one-sector chain.
    SetLittleEndian(file, fat, kFatSector, 4);
    SetLittleEndian(file, fat + 4, kEnd, 4);
    // Chains sector 2 to 3 and so on up to 9, where the chain ends: 8 sectors of 512 bytes carry
    // the 4096-byte stream.
    for (std::uint32_t s = 2; s < 9; ++s) {
        SetLittleEndian(file, fat + 4 * s, s + 1, 4);
    }
    SetLittleEndian(file, fat + 4 * 9, kEnd, 4);
    // Sector 1, which begins at byte 1024.
    const std::size_t dir = 2 * kSector;
    auto entry = [&](std::size_t index, const std::string& name, int type, std::uint32_t child,
                     std::uint32_t start, std::uint32_t size) {
        // Each directory entry takes 128 bytes, four to a sector; entries 2 and 3 only fill out
        // the sector.
        const std::size_t at = dir + 128 * index;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Names are stored as 2-byte little-endian units, one per character, which suits the
            // ASCII names used here.
            SetLittleEndian(file, at + 2 * i, static_cast<unsigned char>(name[i]), 2);
        }
        // Length in bytes including the terminating unit: "WordDocument" has 12 characters, so 2 *
        // 13 = 26.
        SetLittleEndian(file, at + 64, name.empty() ? 0 : 2 * (name.size() + 1), 2);
        file[at + 66] = static_cast<char>(type);
        file[at + 67] = 1;
        // No left or right sibling.
        SetLittleEndian(file, at + 68, kFree, 4);
        SetLittleEndian(file, at + 72, kFree, 4);
        SetLittleEndian(file, at + 76, child, 4);
        SetLittleEndian(file, at + 116, start, 4);
        SetLittleEndian(file, at + 120, size, 4);
    };
    entry(0, "Root Entry", 5, 1, kEnd, 0);
    // 4096 equals the cutoff written at offset 56, so the stream is not smaller than it and lives
    // in regular sectors from sector 2 onward.
    entry(1, "WordDocument", 2, kFree, 2, 4096);
    entry(2, "", 0, kFree, 0, 0);
    entry(3, "", 0, kFree, 0, 0);
    // Sector 2, which begins at byte 1536.
    const std::size_t stream = 3 * kSector;
    std::memset(file.data() + stream, fill, 4096);
    // The first two bytes become Word's mark, and the rest keeps the fill byte.
    SetLittleEndian(file, stream, 0xA5EC, 2);
    return file;
}

// The script keeps the values after --convert-to and --outdir, ignores other options and takes the
// last plain argument as input. OUT is the output folder plus the input's name without its last
// extension: brief.doc converted to docx gives $outdir/brief.docx. The docx pattern comes first
// because doc* would also match a docx target.
std::string WriteFakeOffice(const std::string& folder, const std::string& toDocx, const std::string& toDoc) {
    const std::string path = folder + "/soffice";
    WriteBytes(path,
               "#!/bin/sh\n"
               "while [ $# -gt 0 ]; do\n"
               "  case \"$1\" in\n"
               "    --convert-to) target=\"$2\"; shift ;;\n"
               "    --outdir) outdir=\"$2\"; shift ;;\n"
               "    -*) ;;\n"
               "    *) input=\"$1\" ;;\n"
               "  esac\n"
               "  shift\n"
               "done\n"
               "name=$(basename \"$input\")\n"
               "stem=\"${name%.*}\"\n"
               "case \"$target\" in\n"
               "  docx*) OUT=\"$outdir/$stem.docx\"\n" +
                   toDocx +
                   "\n  ;;\n"
                   "  doc*) OUT=\"$outdir/$stem.doc\"\n" +
                   toDoc +
                   "\n  ;;\n"
                   "esac\n");
    // The owner may read, write and run the script, the group may read and run it, and others get
    // nothing.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    return path;
}

FileState StateOf(const std::string& path) {
    FileState state;
    struct stat st {};
    // lstat describes a link itself rather than its target; for a path that does not exist the
    // default state, all zero and empty, is returned.
    if (::lstat(path.c_str(), &st) != 0) {
        return state;
    }
    if (S_ISLNK(st.st_mode)) {
        state.link = std::filesystem::read_symlink(path).string();
    }
    state.links = st.st_nlink;
    // Only the permission, setuid, setgid and sticky bits are kept; the file-type bits are masked
    // off.
    state.mode = st.st_mode & 07777;
    state.uid = st.st_uid;
    state.gid = st.st_gid;
    // Reading goes through the path, so for a link these are the target's bytes.
    state.bytes = ReadBytes(path);
    return state;
}

// Prints, for example, {5632 bytes, mode 0640, 1234:2345, 1 names}; a link adds ", link to" and
// its target before the name count.
std::ostream& operator<<(std::ostream& out, const FileState& state) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", state.mode);
    return out << "{" << state.bytes.size() << " bytes, mode " << mode << ", " << state.uid << ":"
               << state.gid << (state.link.empty() ? "" : ", link to " + state.link) << ", " << state.links
               << " names}";
}

// All parts share one set of namespace declarations; mimetype comes first and holds the media type
// with no trailing newline.
std::vector<std::pair<std::string, std::string>> OdtParts(const std::string& bodyXml,
                                                          const std::string& masterXml) {
    const std::string ns =
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\""
        " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.3\"";
    return {
        {"mimetype", "application/vnd.oasis.opendocument.text"},
        {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" + ns +
                            "><office:body><office:text>" + bodyXml +
                            "</office:text></office:body></office:document-content>"},
        {"styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-styles" + ns +
                           "><office:master-styles><style:master-page style:name=\"Standard\">" + masterXml +
                           "</style:master-page></office:master-styles></office:document-styles>"},
        {"META-INF/manifest.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
         "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\">"
         "<manifest:file-entry manifest:full-path=\"/\" "
         "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
         "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
         "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
         "</manifest:manifest>"}};
}

void WriteOdt(const std::string& path, const std::string& bodyXml, const std::string& masterXml) {
    // Packed by StoredZip, so every entry, mimetype included, is left uncompressed.
    WriteBytes(path, StoredZip(OdtParts(bodyXml, masterXml)));
}
