// The wizard's script reader: splitting into lines, the statement of a line, DDL detection and the password
// mask of the log.
// Property: a masked statement never holds the password literal that followed PASSWORD.
#include "FuzzSupport.h"
#include "ScriptLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    for (const std::string& line : SplitScriptText(input)) {
        std::optional<std::string> statement = StatementFromLine(line);
        if (statement) {
            (void)IsDdlStatement(*statement);
            (void)MaskPasswords(*statement);
        }
    }
    const std::string secret = "Zz9secretQq";
    // Whatever follows it, a closed password literal at the start is masked.
    const std::string masked = MaskPasswords("password '" + secret + "' " + input);
    if (input.find(secret) == std::string::npos) {
        FUZZ_CHECK(masked.find(secret) == std::string::npos, "the password literal is masked");
    }
    return 0;
}
