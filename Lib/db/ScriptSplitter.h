#pragma once

// Splits the text of an SQL script into the statements its author wrote, as isql reads a script:
// a statement ends at the terminator (";" until a SET TERM chooses another one) outside quoted texts
// ('...' with '' inside, and q'{...}' forms), quoted names ("..." with "" inside), "--" comments and
// "/* */" comments. A statement may span many lines; the terminator is not part of it. SET TERM itself is
// applied here and never sent to the server. Text after the last terminator is a statement of its own.
//
// A script without any terminator (no ";" outside texts and comments, and no SET TERM) is in the earlier
// form of one statement per line: there every line break outside a text or comment ends a statement.
//
// The result is the whole text cut into pieces, in order and without gaps, so that the pieces joined give
// back the text exactly: each statement, terminator and SET TERM command, and what is skipped between them
// (comments and blanks).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "XOException.h"

enum class TScriptPieceKind : std::uint8_t {
    // One statement as it goes to the server: from its first word to its last, without the terminator.
    Statement,
    // What ended a statement: the terminator, or the line break in the one-statement-per-line form.
    Terminator,
    // A SET TERM command with the terminator that ends it.
    SetTerm,
    // A "--" comment (without its line break) or a "/* */" comment outside a statement.
    Comment,
    // Blanks and line breaks outside a statement.
    Blank,
};

struct TScriptPiece {
    TScriptPieceKind Kind = TScriptPieceKind::Blank;
    std::size_t Begin = 0;  // offset of the first character in the text
    std::size_t End = 0;    // one past the last character
    int FirstLine = 1;      // line (from 1) of the first character
    int LastLine = 1;       // line of the last character
};

struct TScriptStatement {
    std::string Text;
    int FirstLine = 1;
    int LastLine = 1;
    bool operator==(const TScriptStatement&) const = default;
};

// A script the splitter cannot read: a text, name or comment that is not closed, or a SET TERM it cannot
// apply. The message is Dutch and names the line.
class TScriptSyntaxError : public XOException {
  public:
    TScriptSyntaxError(const std::string& message, int line) : XOException(message), line_(line) {}
    int Line() const { return line_; }

  private:
    int line_;
};

// All pieces of the text; raises TScriptSyntaxError.
std::vector<TScriptPiece> SplitScript(std::string_view text);

// Only the statements, with the lines they start and end on; raises TScriptSyntaxError.
std::vector<TScriptStatement> ScriptStatements(std::string_view text);
