// The wizard's script reader: splitting a script into statements and what lies between them, DDL detection
// and the password mask of the log.
// Properties: the pieces of a script joined give back the script exactly, each piece has the lines it
// covers, and a statement neither starts nor ends with a blank; a script the splitter refuses names a line of
// the script; a masked statement never holds the password literal that followed PASSWORD.
#include <algorithm>

#include "FbScript.h"
#include "FuzzSupport.h"
#include "ScriptLines.h"
#include "ScriptSplitter.h"

namespace {

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

void CheckPieces(const std::string& text) {
    std::vector<TScriptPiece> pieces;
    try {
        pieces = SplitScript(text);
    } catch (const TScriptSyntaxError& e) {
        const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        FUZZ_CHECK(e.Line() >= 1 && e.Line() <= lines, "a refused script names one of its lines");
        return;
    }
    std::string joined;
    int line = 1;
    for (const TScriptPiece& piece : pieces) {
        FUZZ_CHECK(piece.Begin == joined.size(), "the pieces follow each other without a gap");
        FUZZ_CHECK(piece.End > piece.Begin && piece.End <= text.size(), "a piece is not empty");
        const std::string part = text.substr(piece.Begin, piece.End - piece.Begin);
        FUZZ_CHECK(piece.FirstLine == line, "a piece starts on the line it names");
        const int breaks = static_cast<int>(std::count(part.begin(), part.end() - 1, '\n'));
        FUZZ_CHECK(piece.LastLine == line + breaks, "a piece ends on the line it names");
        line += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
        if (piece.Kind == TScriptPieceKind::Statement) {
            FUZZ_CHECK(!IsBlankChar(part.front()) && !IsBlankChar(part.back()),
                       "a statement starts and ends with what its author wrote");
            (void)IsDdlStatement(part);
            (void)IsCommitStatement(part);
            (void)MaskPasswords(part);
        } else if (piece.Kind == TScriptPieceKind::Blank) {
            FUZZ_CHECK(std::all_of(part.begin(), part.end(), IsBlankChar), "a blank piece holds only blanks");
        }
        joined += part;
    }
    FUZZ_CHECK(joined == text, "the pieces joined give back the script");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    CheckPieces(input);
    CheckPieces(ScriptText(input));
    const std::string secret = "Zz9secretQq";
    // Whatever follows it, a closed password literal at the start is masked.
    const std::string masked = MaskPasswords("password '" + secret + "' " + input);
    if (input.find(secret) == std::string::npos) {
        FUZZ_CHECK(masked.find(secret) == std::string::npos, "the password literal is masked");
    }
    return 0;
}
