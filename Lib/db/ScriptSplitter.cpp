/*
 * Cuts a script into pieces with one forward scan. TSplitter keeps a position pos_ and its line
 * line_, and each Add records the piece from pos_ to an end and moves both on, so the pieces
 * follow each other without gaps. Run alternates gaps of blanks and comments, stray terminators,
 * SET TERM commands and statements; a SET TERM changes terminator_ for the rest of the scan.
 * SplitScript splits in terminator form first and splits again in line form only when no
 * terminator or SET TERM was seen and some statement spans several lines. ScriptStatements keeps
 * just the statement pieces.
 */
#include "ScriptSplitter.h"

#include <algorithm>
#include <cctype>

#include "Format.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsWordChar(char c) {
    // Because _ and $ are word characters, a q right after them belongs to a name and does not
    // open a quoted text.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

class TSplitter {
  public:
    TSplitter(std::string_view text, bool lineForm) : text_(text), lineForm_(lineForm) {}

    std::vector<TScriptPiece> Run() {
        while (pos_ < text_.size()) {
            AddGap(text_.size());
            // The gap may run to the end of the text, as with trailing blanks, leaving nothing to
            // read.
            if (pos_ >= text_.size()) {
                break;
            }
            if (!lineForm_ && At(pos_, terminator_)) {
                // A terminator without a statement before it: nothing to send.
                AddTerminator(pos_ + terminator_.size());
            } else if (lineForm_ || !ReadSetTerm()) {
                ReadStatement();
            }
        }
        return std::move(pieces_);
    }

    // True when a terminator or a SET TERM was found: the script is not in the one-statement-per-line form.
    bool SawTerminator() const { return sawTerminator_; }

  private:
    bool At(std::size_t at, std::string_view word) const { return text_.substr(at).starts_with(word); }

    bool AtWord(std::size_t at, std::string_view word) const {
        // Compares with upper-case letters, so word must be given in capitals; "set" and "Set" in
        // the text both match "SET".
        if (at + word.size() > text_.size()) {
            return false;
        }
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (std::toupper(static_cast<unsigned char>(text_[at + k])) != word[k]) {
                return false;
            }
        }
        return true;
    }

    bool AtComment(std::size_t at) const { return At(at, "--") || At(at, "/*"); }

    // q'<x>...<x>' with a delimiter pair such as { }; only where a word cannot go on into the q.
    bool AtQuotedText(std::size_t at) const {
        // at + 2 is checked before reading the delimiter. "q'{a}'" at the start of a text counts,
        // while in "aq'x'" the q continues the word a.
        return (text_[at] == 'q' || text_[at] == 'Q') && at + 2 < text_.size() && text_[at + 1] == '\'' &&
               !IsBlank(text_[at + 2]) && (at == 0 || !IsWordChar(text_[at - 1]));
    }

    int LineOf(std::size_t offset) const {
        return 1 +
               static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<long>(offset), '\n'));
    }

    void Add(TScriptPieceKind kind, std::size_t end) {
        TScriptPiece piece;
        piece.Kind = kind;
        piece.Begin = pos_;
        piece.End = end;
        piece.FirstLine = line_;
        const auto first = text_.begin() + static_cast<long>(pos_);
        piece.LastLine =
            line_ + static_cast<int>(std::count(first, text_.begin() + static_cast<long>(end - 1), '\n'));
        line_ += static_cast<int>(std::count(first, text_.begin() + static_cast<long>(end), '\n'));
        pieces_.push_back(piece);
        pos_ = end;
    }

    void AddTerminator(std::size_t end) {
        Add(TScriptPieceKind::Terminator, end);
        sawTerminator_ = true;
    }

    // The end of a comment that starts at the offset.
    std::size_t CommentEnd(std::size_t at) const {
        if (At(at, "--")) {
            const std::size_t eol = text_.find('\n', at);
            return eol == std::string_view::npos ? text_.size() : eol;
        }
        const std::size_t close = text_.find("*/", at + 2);
        if (close == std::string_view::npos) {
            throw TScriptSyntaxError(
                Format("Op regel %d begint commentaar /* dat niet wordt afgesloten met */.", LineOf(at)),
                LineOf(at));
        }
        return close + 2;
    }

    // The end of a quoted text or name that starts at the offset.
    std::size_t QuotedEnd(std::size_t at) const {
        if (text_[at] != '\'' && text_[at] != '"') {
            // The text starts with q': the delimiter is the character after the quote, and the
            // text closes at its partner (or the same character) followed by a quote; q'{it's}'
            // ends after "}'", so the quote inside needs no doubling.
            const char open = text_[at + 2];
            const char close = open == '('   ? ')'
                               : open == '[' ? ']'
                               : open == '{' ? '}'
                               : open == '<' ? '>'
                                             : open;
            const std::string closing{close, '\''};
            const std::size_t end = text_.find(closing, at + 3);
            if (end == std::string_view::npos) {
                throw TScriptSyntaxError(
                    Format("Op regel %d begint een tekst q'%c die niet wordt afgesloten met %s.", LineOf(at),
                           open, closing),
                    LineOf(at));
            }
            return end + 2;
        }
        const char quote = text_[at];
        std::size_t i = at + 1;
        while (true) {
            i = text_.find(quote, i);
            if (i == std::string_view::npos) {
                throw TScriptSyntaxError(
                    quote == '\''
                        ? Format("Op regel %d begint een tekst tussen enkele aanhalingstekens (') die niet "
                                 "wordt "
                                 "afgesloten.",
                                 LineOf(at))
                        : Format("Op regel %d begint een naam tussen dubbele aanhalingstekens (\") die niet "
                                 "wordt afgesloten.",
                                 LineOf(at)),
                    LineOf(at));
            }
            // In 'it''s' the doubled quote is stepped over and the scan ends one past the final
            // quote.
            if (i + 1 < text_.size() && text_[i + 1] == quote) {
                i += 2;  // a doubled quote stands for itself
            } else {
                return i + 1;
            }
        }
    }

    // Blanks and comments from the current position, up to the limit at most.
    void AddGap(std::size_t limit) {
        while (pos_ < limit) {
            if (IsBlank(text_[pos_])) {
                std::size_t end = pos_;
                while (end < limit && IsBlank(text_[end])) {
                    ++end;
                }
                Add(TScriptPieceKind::Blank, end);
            } else if (AtComment(pos_)) {
                Add(TScriptPieceKind::Comment, std::min(CommentEnd(pos_), limit));
            } else {
                return;
            }
        }
    }

    bool AtTerminator(std::size_t at) const { return lineForm_ ? text_[at] == '\n' : At(at, terminator_); }

    void ReadStatement() {
        std::size_t i = pos_;
        std::size_t last = pos_;  // one past the statement's last character that is not blank or comment
        while (i < text_.size() && !AtTerminator(i)) {
            if (text_[i] == '\'' || text_[i] == '"' || AtQuotedText(i)) {
                // Quoted texts count as statement text, so last moves to their end; comments and
                // blanks do not, so trailing ones are left out of the statement.
                i = last = QuotedEnd(i);
            } else if (AtComment(i)) {
                i = CommentEnd(i);
            } else if (IsBlank(text_[i])) {
                ++i;
            } else {
                last = ++i;
            }
        }
        Add(TScriptPieceKind::Statement, last);
        // The blanks and comments between the statement's last character and the terminator become
        // pieces of their own. At the end of the text no terminator piece follows.
        AddGap(i);
        if (i < text_.size()) {
            AddTerminator(i + (lineForm_ ? 1 : terminator_.size()));
        }
    }

    std::size_t SkipBlanks(std::size_t i) const {
        while (i < text_.size() && IsBlank(text_[i])) {
            ++i;
        }
        return i;
    }

    // SET TERM <new> <current>: from here on statements end at <new>. False when the text at the current
    // position is not such a command.
    bool ReadSetTerm() {
        std::size_t i = pos_;
        // SET must be followed by a blank, so SETTING and "SET;" are not commands.
        if (!AtWord(i, "SET") || i + 3 >= text_.size() || !IsBlank(text_[i + 3])) {
            return false;
        }
        i = SkipBlanks(i + 3);
        std::size_t word = 0;
        for (const std::string_view candidate : {std::string_view("TERMINATOR"), std::string_view("TERM")}) {
            // Either word needs a blank after it; in "SET TERM ^ ;" TERM matches and word is 4.
            if (AtWord(i, candidate) && i + candidate.size() < text_.size() &&
                IsBlank(text_[i + candidate.size()])) {
                word = candidate.size();
                break;
            }
        }
        if (word == 0) {
            return false;
        }
        const int line = LineOf(pos_);
        i = SkipBlanks(i + word);
        if (i >= text_.size()) {
            throw TScriptSyntaxError(Format("SET TERM op regel %d noemt geen nieuw afsluitteken.", line),
                                     line);
        }
        const std::size_t start = i++;
        // The first character is always taken, so the new terminator is never empty; it runs to a
        // blank or the current terminator, so "SET TERM ^;" chooses "^".
        while (i < text_.size() && !IsBlank(text_[i]) && !At(i, terminator_)) {
            ++i;
        }
        const std::string_view chosen = text_.substr(start, i - start);
        if (chosen.find_first_of("'\"") != std::string_view::npos || chosen.starts_with("--") ||
            chosen.starts_with("/*")) {
            throw TScriptSyntaxError(
                Format("SET TERM op regel %d: %s kan geen afsluitteken zijn.", line, std::string(chosen)),
                line);
        }
        i = SkipBlanks(i);
        // The command itself ends with the old terminator, which belongs to the SetTerm piece.
        if (!At(i, terminator_)) {
            throw TScriptSyntaxError(
                Format("SET TERM op regel %d wordt niet afgesloten met %s.", line, terminator_), line);
        }
        Add(TScriptPieceKind::SetTerm, i + terminator_.size());
        // Changed only after the piece is added, because the command's own end used the old
        // terminator.
        terminator_ = std::string(chosen);
        sawTerminator_ = true;
        return true;
    }

    std::string_view text_;
    bool lineForm_;
    std::string terminator_ = ";";
    std::vector<TScriptPiece> pieces_;
    std::size_t pos_ = 0;
    int line_ = 1;  // the line of pos_
    bool sawTerminator_ = false;
};

}  // namespace

std::vector<TScriptPiece> SplitScript(std::string_view text) {
    TSplitter splitter(text, false);
    std::vector<TScriptPiece> pieces = splitter.Run();
    const bool multiLine = std::any_of(pieces.begin(), pieces.end(), [](const TScriptPiece& p) {
        return p.Kind == TScriptPieceKind::Statement && p.LastLine > p.FirstLine;
    });
    if (!splitter.SawTerminator() && multiLine) {
        return TSplitter(text, true).Run();
    }
    return pieces;
}

std::vector<TScriptStatement> ScriptStatements(std::string_view text) {
    std::vector<TScriptStatement> statements;
    for (const TScriptPiece& piece : SplitScript(text)) {
        if (piece.Kind == TScriptPieceKind::Statement) {
            statements.push_back({std::string(text.substr(piece.Begin, piece.End - piece.Begin)),
                                  piece.FirstLine, piece.LastLine});
        }
    }
    return statements;
}
