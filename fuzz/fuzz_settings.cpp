// The settings file: reading arbitrary bytes, writing them back and reading that again.
// Property: the round trip keeps every line, so every name=value pair.
#include "FuzzSupport.h"
#include "SettingsFile.h"
#include "XOException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    try {
        SettingsFile first = SettingsFile::FromBytes(input);
        SettingsFile second = SettingsFile::FromBytes(first.ToBytes());
        FUZZ_CHECK(first.Lines() == second.Lines(), "a round trip keeps every line");
        for (const std::string& line : first.Lines()) {
            if (SettingsFile::HasNamePart(line)) {
                const std::string name(SettingsFile::NameOf(line));
                FUZZ_CHECK(first.Value(name) == second.Value(name), "a round trip keeps every value");
            }
        }
        SettingsFile changed = first;
        changed.SetValue("password", "ge\xc3\xafm=pro\"visoir");
        SettingsFile reread = SettingsFile::FromBytes(changed.ToBytes());
        FUZZ_CHECK(reread.Value("password") == "ge\xc3\xafm=pro\"visoir", "a value set is read back");
    } catch (const XOException&) {
    }
    return 0;
}
