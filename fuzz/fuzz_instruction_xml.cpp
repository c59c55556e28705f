// Instruction files: the XML reader, the text of every instruction element, and writing back.
// Property: what is written back reads again and is then written back to the same bytes.
#include "FuzzSupport.h"
#include "XOException.h"
#include "XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    try {
        TXmlFile file = TXmlFile::FromBytes(input, "fuzz.xml");
        for (pugi::xml_node doc : file.Root().children("document")) {
            for (const char* child : {"naam", "actie", "zoektekst", "vervanging", "status", "nummer"}) {
                (void)XmlNodeText(doc.child(child));
            }
        }
        (void)XmlNodeText(file.Root());
        const std::string written = file.ToBytes();
        TXmlFile reread = TXmlFile::FromBytes(written, "fuzz.xml");
        FUZZ_CHECK(reread.ToBytes() == written, "a written file reads back to the same bytes");
    } catch (const XOException&) {
    }
    return 0;
}
