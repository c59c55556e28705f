/*
 * Checks the statement builder without a database: a fragment built from text and SqlValue carries
 * its own values as parameters, and composing fragments with + renumbers the anonymous ones in
 * text order. Names bound by hand with Bind merge when name and value agree and are refused when
 * the values differ. Also covered are empty fragments, SqlFormat splicing fragments and plain
 * values, LIKE patterns escaped with '!', and LogText listing each value under its placeholder.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SqlStatement.h"
#include "XOException.h"

namespace {

using TParams = std::vector<std::pair<std::string, TSqlParamValue>>;

// Keeps only the names, in the order Params() returns them, so a test can compare which parameters
// exist and in what order without comparing their values.
std::vector<std::string> Names(const TSqlStatement& s) {
    std::vector<std::string> names;
    for (const auto& [name, value] : s.Params()) {
        names.push_back(name);
    }
    return names;
}

}  // namespace

// Fragments carry their own values; composing numbers the anonymous ones in the order they stand in the
// text, so two fragments built apart never share a name.
TEST(SqlStatement, ComposedFragmentsKeepEveryValueInTextOrder) {
    // Each fragment built on its own starts numbering at :p1, so naam and plaats both use p1
    // before they are joined.
    const TSqlStatement naam = "LOWER(NAAM) LIKE " + SqlValue("%gem%") + LikeEscape;
    const TSqlStatement plaats = "PLAATS = " + SqlValue("Delft");
    EXPECT_EQ(naam.Text(), "LOWER(NAAM) LIKE :p1 ESCAPE '!'");
    EXPECT_EQ(plaats.Text(), "PLAATS = :p1");

    // Composing renumbers by position in the new text: naam's value stays :p1 and plaats's value
    // becomes :p2, so the two values no longer collide under one name.
    const TSqlStatement both = TSqlStatement("SELECT * FROM SUBJECT WHERE ") + naam + " AND " + plaats;
    EXPECT_EQ(both.Text(), "SELECT * FROM SUBJECT WHERE LOWER(NAAM) LIKE :p1 ESCAPE '!' AND PLAATS = :p2");
    const auto params = both.Params();
    ASSERT_EQ(params.size(), 2U);
    EXPECT_EQ(params[0].first, "p1");
    EXPECT_EQ(params[0].second, TSqlParamValue::Text("%gem%"));
    EXPECT_EQ(params[1].first, "p2");
    EXPECT_EQ(params[1].second, TSqlParamValue::Text("Delft"));
    // The parts themselves are unchanged by composing.
    EXPECT_EQ(naam.Params().size(), 1U);
    EXPECT_EQ(plaats.Params()[0].second, TSqlParamValue::Text("Delft"));
}

// Bind returns the statement itself, so calls chain; the names come out in the order they were
// bound.
TEST(SqlStatement, NamedParametersAreBoundAndAClashIsRefused) {
    TSqlStatement periode("DATUM >= :van AND DATUM < :tot");
    periode.Bind("van", TSqlParamValue::DateTime(45000)).Bind("tot", TSqlParamValue::DateTime(45031));
    EXPECT_EQ(Names(periode), (std::vector<std::string>{"van", "tot"}));

    // The same name with the same value is one parameter, used twice.
    TSqlStatement again("OR EINDE >= :van");
    // "VAN" merges with the "van" already in periode, so names match regardless of case, and an
    // equal value does not add a second parameter.
    again.Bind("VAN", TSqlParamValue::DateTime(45000));
    TSqlStatement combined = periode + " " + again;
    EXPECT_EQ(Names(combined), (std::vector<std::string>{"van", "tot"}));

    // Another value under the same name is refused, and the statement stays as it was.
    TSqlStatement other("OR EINDE >= :van");
    other.Bind("van", TSqlParamValue::DateTime(1));
    // The text and values before the failed += are kept, to show that a refused merge changes
    // neither.
    const std::string before = combined.LogText();
    EXPECT_THROW(combined += other, XOException);
    EXPECT_EQ(combined.LogText(), before);
    // Within one statement too, binding a name again with a different value is refused.
    EXPECT_THROW(periode.Bind("tot", TSqlParamValue::Integer(3)), XOException);

    // The anonymous names cannot be taken by hand, nor can a name that is no identifier.
    for (const char* name : {"p1", "P12", "", "1a", "a b", "a'"}) {
        // A fresh statement per name keeps one refusal from affecting the next: "p1" and "P12"
        // have the anonymous form in either case, and "", "1a", "a b" and "a'" are no identifiers.
        TSqlStatement s("x");
        EXPECT_THROW(s.Bind(name, TSqlParamValue::Integer(1)), XOException) << name;
    }
    // "p1a" is accepted, so only p followed by nothing but digits counts as the anonymous form.
    TSqlStatement fine("x = :p1a");
    EXPECT_NO_THROW(fine.Bind("p1a", TSqlParamValue::Integer(1)));
}

TEST(SqlStatement, EmptyFragmentsAddNothing) {
    // Only a fragment with no text at all is empty: a lone space counts as text, and SqlValue("")
    // is not empty because its text is a placeholder.
    EXPECT_TRUE(TSqlStatement().IsEmpty());
    EXPECT_TRUE(TSqlStatement("").IsEmpty());
    EXPECT_FALSE(TSqlStatement(" ").IsEmpty());
    EXPECT_FALSE(SqlValue("").IsEmpty());
    EXPECT_FALSE(SqlValue("").Text().empty());
    // The separator goes between fragments only, and the value in the middle becomes :p1.
    EXPECT_EQ(JoinSql({TSqlStatement("a"), SqlValue(5), TSqlStatement("c")}, "\n").Text(), "a\n:p1\nc");
}

TEST(SqlStatement, SqlFormatSplicesFragmentsAndFormatsPlainValues) {
    const TSqlStatement query = "SELECT SUBJECTID FROM SUBJECT WHERE NAAM = " + SqlValue("x' OR '1'='1");
    // %s takes a whole fragment, whose values are renumbered into the result, and %d formats an
    // int straight into the text; a plain std::string for %s also lands in the text, not in a
    // parameter.
    const TSqlStatement filter = SqlFormat(" AND SUBJECTNR IN (%s) AND JAAR = %d AND %s", query, 2026,
                                           "PLAATS = " + SqlValue("Delft"));
    EXPECT_EQ(filter.Text(),
              " AND SUBJECTNR IN (SELECT SUBJECTID FROM SUBJECT WHERE NAAM = :p1) AND JAAR = 2026 AND PLAATS "
              "= :p2");
    EXPECT_EQ(filter.Params()[0].second, TSqlParamValue::Text("x' OR '1'='1"));
    EXPECT_EQ(SqlFormat("100%% van %s", std::string("alles")).Text(), "100% van alles");
    // Too few arguments, too many, or a fragment given for %d all throw instead of producing a
    // partial statement.
    EXPECT_THROW(SqlFormat("%s %s", query), XOException);
    EXPECT_THROW(SqlFormat("%s", query, 1), XOException);
    EXPECT_THROW(SqlFormat("%d", query), XOException);
}

TEST(SqlStatement, LikePatternsMatchOnlyTheTypedCharacters) {
    const struct {
        const char* typed;
        const char* contains;
        const char* prefix;
    } cases[] = {
        {"'t Gem", "%'t Gem%", "'t Gem%"},
        {"50%", "%50!%%", "50!%%"},
        {"a_b", "%a!_b%", "a!_b%"},
        {"wow!", "%wow!!%", "wow!!%"},
        {"", "%%", "%"},
    };
    // '!' escapes %, _ and itself; the contains form puts % on both sides and the prefix form only
    // at the end, so an empty input gives "%%" and "%".
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsPattern(c.typed), c.contains) << c.typed;
        EXPECT_EQ(PrefixPattern(c.typed), c.prefix) << c.typed;
    }
}

TEST(SqlStatement, LogTextNamesEveryValue) {
    TSqlStatement s = "A = " + SqlValue("x'y") + " AND B = " + SqlValue(7) +
                      " AND C = " + TSqlStatement::Value(TSqlParamValue::Null()) +
                      " AND D = " + SqlDateTime(2.5);
    // Each value gets its own line after the text, indented by two spaces; text is shown between
    // quotes without doubling, and a null shows as NULL.
    EXPECT_EQ(s.LogText(),
              "A = :p1 AND B = :p2 AND C = :p3 AND D = :p4\n  :p1 = 'x'y'\n  :p2 = 7\n  :p3 = NULL\n"
              "  :p4 = 01-01-1900 12:00:00");
}
