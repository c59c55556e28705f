/*
 * Builds the shared input for the story tests. It writes one flat OpenDocument text that holds the
 * placeholder in every kind of story, and has the office program convert that single source into
 * four formats. Occurrences then lets the tests count how often the placeholder and the
 * replacement appear in what the office program reads back.
 */
#include "OfficeStoryFiles.h"

#include <filesystem>

#include "DocxTestFiles.h"
#include "OfficeConverter.h"

// The footer splits the placeholder as GEMEENTE inside a span with the bold automatic style T1,
// followed by _NAAM outside it. A match must therefore cross a formatting boundary. Each prefix
// used in the body is declared on the root element.
std::string StoriesFlatDocument() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles>
<style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"/><style:header-style/><style:footer-style/></style:page-layout>
<style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Standard" style:page-layout-name="pm1">
<style:header><text:p>Kop GEMEENTE_NAAM oneven</text:p></style:header>
<style:header-left><text:p>Kop GEMEENTE_NAAM even</text:p></style:header-left>
<style:footer><text:p>Voet <text:span text:style-name="T1">GEMEENTE</text:span>_NAAM</text:p></style:footer>
</style:master-page>
</office:master-styles>
<office:body><office:text>
<text:p>Geachte GEMEENTE_NAAM,<text:note text:id="ftn1" text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body><text:p>Voetnoot GEMEENTE_NAAM</text:p></text:note-body></text:note> en<text:note text:id="ftn2" text:note-class="endnote"><text:note-citation>i</text:note-citation><text:note-body><text:p>Eindnoot GEMEENTE_NAAM</text:p></text:note-body></text:note></text:p>
<text:p><office:annotation><dc:creator>Test</dc:creator><dc:date>2024-01-01T00:00:00</dc:date><text:p>Opmerking GEMEENTE_NAAM</text:p></office:annotation>Tekst</text:p>
<text:p><draw:frame draw:name="Kader1" text:anchor-type="paragraph" svg:width="6cm" svg:height="2cm" draw:z-index="0"><draw:text-box><text:p>Vak GEMEENTE_NAAM</text:p></draw:text-box></draw:frame>Na het vak</text:p>
</office:text></office:body>
</office:document>
)";
}

std::map<std::string, std::string> WriteOfficeStoryDocuments(TOfficeConverter& office,
                                                             const std::string& folder) {
    const std::string source = folder + "/verhalen.fodt";
    WriteBytes(source, StoriesFlatDocument());
    std::map<std::string, std::string> files;
    // Keys are file extensions and values are the targets passed to Convert; for docx and doc the
    // value also names a filter after the colon. The map iterates in key order: doc, docx, odt,
    // rtf.
    for (const auto& [ext, target] : std::map<std::string, std::string>{
             {"odt", "odt"}, {"docx", "docx:MS Word 2007 XML"}, {"rtf", "rtf"}, {"doc", "doc:MS Word 97"}}) {
        // Each under a name of its own, so that reading them back into one folder keeps them apart.
        const std::string written = office.Convert({source}, target, folder, ext).front();
        // For ext "docx" the file ends up as folder/verhalen_docx.docx, while the map key stays
        // "docx".
        files[ext] = folder + "/verhalen_" + ext + "." + ext;
        // std::filesystem::rename throws on failure, so a conversion that wrote no file stops the
        // whole setup.
        std::filesystem::rename(written, files[ext]);
    }
    return files;
}

int Occurrences(const std::string& haystack, const std::string& text) {
    int n = 0;
    // The search restarts one byte past the start of each hit, so overlapping hits count: "aaa" in
    // "aaaa" gives 2. An empty text is found at every position from 0 to the size, which gives
    // size + 1.
    for (std::size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1)) {
        ++n;
    }
    return n;
}
