/*
 * Classifies a .doc file by its first bytes and checks that a binary Word file is structurally
 * complete by walking its OLE compound-file layout. CompoundFile checks the header and loads the
 * allocation table in its constructor; Directory, Entry and StreamStart then follow sector chains
 * through that table. Every fault found is thrown as a Problem carrying a Dutch reason, which
 * WordBinaryFileProblem catches and returns.
 */
#include "WordBinaryFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;
// Present rejects any sector number above this, which includes kEndOfChain.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderFatEntries = 109;
// The first two bytes of the WordDocument stream of every Word 97-2003 document.
constexpr std::uint16_t kWordMark = 0xA5EC;

struct Problem {
    std::string reason;
};

// Little-endian reads with no bounds check; each caller reads inside the 512-byte header, a
// 128-byte directory entry or a whole sector.
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

std::uint64_t U64(std::string_view b, std::size_t at) {
    return static_cast<std::uint64_t>(U32(b, at)) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}

// Reads just enough of an OLE compound file to know that its structure is all there.
class CompoundFile {
  public:
    explicit CompoundFile(std::string_view bytes) : b_(bytes) {
        if (b_.size() < kHeaderSize) {
            throw Problem{"het bestand is maar " + std::to_string(b_.size()) +
                          " bytes groot, kleiner dan alleen de kop van een Word-document"};
        }
        if (b_.substr(0, kCompoundSignature.size()) != kCompoundSignature) {
            throw Problem{"het is geen Word 97-2003-document (de kop van een OLE-bestand ontbreekt)"};
        }
        // The major version must match the shift read next: 3 with 9 gives 512-byte sectors, 4
        // with 12 gives 4096-byte ones, and any other pair is refused.
        const std::uint16_t major = U16(b_, 26);
        const std::uint16_t shift = U16(b_, 30);
        if (U16(b_, 28) != 0xFFFE || !((major == 3 && shift == 9) || (major == 4 && shift == 12)) ||
            U16(b_, 32) != 6) {
            throw Problem{"de kop van het bestand is beschadigd"};
        }
        version4_ = major == 4;
        sectorSize_ = std::size_t{1} << shift;
        // The header takes the first sector's worth of bytes, so at least one more whole sector
        // must follow it.
        if (b_.size() < 2 * sectorSize_) {
            Truncated("alles na de kop");
        }
        // Counts only whole sectors after the header; a 5,200-byte file with 512-byte sectors has
        // (5200 - 512) / 512 = 9.
        sectorCount_ = (b_.size() - sectorSize_) / sectorSize_;
        ReadFat();
    }

    // The directory entry of the WordDocument stream and of the root.
    std::string_view Entry(std::string_view wanted) const {
        for (std::string_view e : Directory()) {
            // The name length is in UTF-16 bytes including the terminator, so "WordDocument" needs
            // 2 × 13 = 26; only entries of type 2, streams, are compared.
            const std::uint16_t nameBytes = U16(e, 64);
            if (e[66] != 2 || nameBytes != 2 * (wanted.size() + 1)) {
                continue;
            }
            bool same = true;
            for (std::size_t i = 0; i < wanted.size() && same; ++i) {
                const std::uint16_t c = U16(e, 2 * i);
                // Each name unit must be ASCII and equal the wanted letter, ignoring case.
                same = c < 128 && std::tolower(c) == std::tolower(static_cast<unsigned char>(wanted[i]));
            }
            if (same) {
                return e;
            }
        }
        return {};
    }

    // The first count bytes of a stream, after checking that every byte of it lies inside the file.
    std::string_view StreamStart(std::string_view entry, std::size_t count) const {
        const std::uint32_t start = U32(entry, 116);
        const std::uint64_t size = version4_ ? U64(entry, 120) : U32(entry, 120);
        if (size < count) {
            throw Problem{"de Word-tekst in het bestand is leeg"};
        }
        // A zero-length stream owns no sectors, so nothing further is checked.
        if (size == 0) {
            return {};
        }
        // Streams at least as large as the header value at offset 56 lie in regular sectors, and
        // the chain must hold enough of them: 1,300 bytes in 512-byte sectors needs (1300 + 511) /
        // 512 = 3.
        if (size >= U32(b_, 56)) {
            std::vector<std::uint32_t> chain = Chain(start, "een deel van de Word-tekst");
            if (chain.size() < (size + sectorSize_ - 1) / sectorSize_) {
                Truncated("een deel van de Word-tekst");
            }
            return Sector(chain.front()).substr(0, count);
        }
        // A small stream lies in the mini stream, which is kept in the chain of the root entry.
        std::string_view root = Directory().front();
        const std::uint64_t miniStreamSize = version4_ ? U64(root, 120) : U32(root, 120);
        std::vector<std::uint32_t> container = Chain(U32(root, 116), "de kleine stromen");
        if (container.size() < (miniStreamSize + sectorSize_ - 1) / sectorSize_) {
            Truncated("de kleine stromen");
        }
        std::vector<std::uint32_t> miniFat;
        // The mini allocation table is read from its own chain, one 32-bit next pointer per
        // 64-byte mini sector.
        for (std::uint32_t s : Chain(U32(b_, 60), "de tabel van de kleine stromen")) {
            std::string_view sector = Sector(s);
            for (std::size_t i = 0; i < sectorSize_; i += 4) {
                miniFat.push_back(U32(sector, i));
            }
        }
        std::vector<std::uint32_t> miniChain;
        for (std::uint32_t m = start; m != kEndOfChain;) {
            // Each mini sector must have a table entry and lie wholly inside the mini stream; a
            // chain longer than the table has entries can only be a loop.
            if (m >= miniFat.size() || (std::uint64_t{m} + 1) * kMiniSectorSize > miniStreamSize) {
                Truncated("een deel van de Word-tekst");
            }
            if (miniChain.size() >= miniFat.size()) {
                throw Problem{"het bestand is beschadigd: de Word-tekst verwijst naar zichzelf"};
            }
            miniChain.push_back(m);
            m = miniFat[m];
        }
        if (miniChain.size() < (size + kMiniSectorSize - 1) / kMiniSectorSize) {
            Truncated("een deel van de Word-tekst");
        }
        // Mini sector 10 sits at byte 640 of the mini stream, which with 512-byte sectors is
        // container sector 1 at offset 128.
        const std::uint64_t at = std::uint64_t{miniChain.front()} * kMiniSectorSize;
        return Sector(container[at / sectorSize_]).substr(at % sectorSize_, count);
    }

    std::vector<std::string_view> Directory() const {
        std::vector<std::string_view> entries;
        // Each directory sector holds sectorSize_ / 128 entries, 4 or 32; the first must be the
        // root, type 5.
        for (std::uint32_t s : Chain(U32(b_, 48), "de inhoudsopgave")) {
            std::string_view sector = Sector(s);
            for (std::size_t i = 0; i + kDirectoryEntrySize <= sectorSize_; i += kDirectoryEntrySize) {
                entries.push_back(sector.substr(i, kDirectoryEntrySize));
            }
        }
        if (entries.empty() || entries.front()[66] != 5) {
            throw Problem{"de inhoudsopgave van het bestand is beschadigd"};
        }
        return entries;
    }

  private:
    [[noreturn]] void Truncated(const std::string& what) const {
        throw Problem{"het bestand is afgebroken: " + what + " ontbreekt (het bestand is " +
                      std::to_string(b_.size()) + " bytes groot)"};
    }

    bool Present(std::uint32_t sector) const { return sector <= kMaxRegularSector && sector < sectorCount_; }

    std::string_view Sector(std::uint32_t sector) const {
        // The header occupies the slot before sector 0, so sector s starts at (s + 1) ×
        // sectorSize_; sector 2 in a file of 512-byte sectors starts at byte 1536.
        return b_.substr((std::size_t{sector} + 1) * sectorSize_, sectorSize_);
    }

    // The sectors of a chain in the allocation table; each must lie in the file, and a chain cannot be
    // longer than the file has sectors (that would be a loop).
    std::vector<std::uint32_t> Chain(std::uint32_t start, const std::string& what) const {
        std::vector<std::uint32_t> chain;
        // Each step checks that the sector lies both in the file and in the table; stopping after
        // sectorCount_ steps ends a cyclic chain.
        for (std::uint32_t s = start; s != kEndOfChain; s = fat_[s]) {
            if (!Present(s) || s >= fat_.size()) {
                Truncated(what);
            }
            if (chain.size() >= sectorCount_) {
                throw Problem{"het bestand is beschadigd: " + what + " verwijst naar zichzelf"};
            }
            chain.push_back(s);
        }
        return chain;
    }

    void ReadFat() {
        const std::uint32_t fatSectors = U32(b_, 44);
        // The count of allocation-table sectors at offset 44 must be at least one and no more than
        // the sectors the file has.
        if (fatSectors == 0 || fatSectors > sectorCount_) {
            Truncated("de toewijzingstabel");
        }
        std::vector<std::uint32_t> where;
        // The header lists at most 109 table sectors, four bytes each, from offset 76.
        for (std::size_t i = 0; i < std::min<std::size_t>(fatSectors, kHeaderFatEntries); ++i) {
            where.push_back(U32(b_, 76 + 4 * i));
        }
        // More allocation-table sectors than the header has room for are listed in a chain of their own.
        const std::size_t perSector = sectorSize_ / 4 - 1;
        std::uint32_t next = U32(b_, 68);
        for (std::uint32_t k = 0; where.size() < fatSectors; ++k) {
            // The walk is bounded by the extension-sector count at offset 72, so a chain that ends
            // early or runs on is reported as truncated.
            if (k >= U32(b_, 72) || !Present(next)) {
                Truncated("een deel van de toewijzingstabel");
            }
            std::string_view sector = Sector(next);
            for (std::size_t j = 0; j < perSector && where.size() < fatSectors; ++j) {
                where.push_back(U32(sector, 4 * j));
            }
            next = U32(sector, 4 * perSector);
        }
        fat_.reserve(where.size() * (sectorSize_ / 4));
        // Each table sector adds sectorSize_ / 4 next pointers, so fat_[s] is the sector after s.
        for (std::uint32_t s : where) {
            if (!Present(s)) {
                Truncated("een deel van de toewijzingstabel");
            }
            std::string_view sector = Sector(s);
            for (std::size_t i = 0; i < sectorSize_; i += 4) {
                fat_.push_back(U32(sector, i));
            }
        }
    }

    std::string_view b_;
    bool version4_ = false;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;
    std::vector<std::uint32_t> fat_;
};

}  // namespace

TLegacyDocContent LegacyDocContent(std::string_view bytes) {
    // Signatures decide first; otherwise a UTF-8 mark is skipped, and after a UTF-16 little-endian
    // mark the whitespace is stepped over two bytes at a time, testing only the low byte of each
    // unit.
    if (bytes.starts_with(kCompoundSignature)) {
        return TLegacyDocContent::CompoundFile;
    }
    if (bytes.starts_with("PK\x03\x04")) {
        return TLegacyDocContent::OfficePackage;
    }
    std::size_t step = 1;
    std::size_t at = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        at = 3;
    } else if (bytes.starts_with("\xFF\xFE")) {
        at = 2;
        step = 2;
    }
    if (bytes.substr(at).starts_with("{\\rtf")) {
        return TLegacyDocContent::Rtf;
    }
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
        at += step;
    }
    if (at < bytes.size() && bytes[at] == '<') {
        return TLegacyDocContent::Markup;
    }
    return TLegacyDocContent::Other;
}

std::string WordBinaryFileProblem(std::string_view bytes) {
    try {
        CompoundFile file(bytes);
        // The constructor has already checked the header and table; the WordDocument entry is
        // found before every stream's chain is walked, and the mark is read last.
        std::string_view word = file.Entry("WordDocument");
        if (word.empty()) {
            return "het bevat geen Word-tekst (de stroom WordDocument ontbreekt)";
        }
        // Every stream, not only the text: the tables, pictures and properties must be there as well.
        for (std::string_view entry : file.Directory()) {
            if (entry[66] == 2) {
                // A count of zero only checks that the stream's sectors all lie in the file.
                file.StreamStart(entry, 0);
            }
        }
        if (U16(file.StreamStart(word, 2), 0) != kWordMark) {
            return "het is geen Word 97-2003-document (de Word-tekst begint niet met het kenmerk van Word)";
        }
        return "";
    } catch (const Problem& p) {
        return p.reason;
    }
}
