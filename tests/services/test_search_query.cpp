/*
 * Checks how typed search text becomes an SQL condition with its LIKE patterns. Small helpers
 * spell out the patterns expected for a plain, an exact and an author term, and the tables of
 * cases combine them for single terms and for two terms joined by a bar. Patterns are compared in
 * order, since each one fills the placeholder at the same position. The last tests cover blank
 * input and check that typed text stays out of the SQL.
 */
#include "services/search_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using services::buildSearchQuery;
using services::SearchCondition;

namespace {

// These texts are compared character for character, so a harmless change of spacing or order in
// the builder fails the cases too.
const std::string plainSql = "phrase LIKE ? OR phrase LIKE ?";
const std::string exactSql = "phrase LIKE ? OR phrase LIKE ? OR phrase LIKE ? OR phrase LIKE ?";
const std::string authorSql = "author LIKE ? OR author LIKE ?";

// A plain term matches where a word begins, either after a space or at the start of the text:
// "amo" gives "% amo%" and "amo%", which find "amore" but not the middle of "chiamo".
std::vector<std::string> plain(const std::string& t) { return {"% " + t + "%", t + "%"}; }
// An exact word must be closed by a space, a full stop, or a comma and a space. An empty word is
// still put into the four patterns, so the first becomes a wildcard on each side of two spaces.
std::vector<std::string> exact(const std::string& w) { return {"% " + w + " %", w + " %", "% " + w + ".%", "% " + w + ", %"}; }
// The pattern for the start of the text comes first here, the reverse of a plain term; the
// comparison depends on this order.
std::vector<std::string> author(const std::string& a) { return {a + "%", "% " + a + "%"}; }
// Appends the second term's patterns after the first's, matching the order of the placeholders in
// both().
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The parentheses matter because AND binds tighter than OR: without them, a plain term with an
// author would group the plain term's second pattern with the author's first.
std::string both(const std::string& first, const char* op, const std::string& second) {
    return "(" + first + ") " + op + " (" + second + ")";
}

struct Case {
    const char* name;
    std::string input;
    std::string query;  // the remembered, trimmed text
    // Only the SQL and the parameters are filled in and compared; the index filter is left out
    // here.
    SearchCondition condition;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name. It has to
// stay in the same namespace as Case to be found.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

class BuildSearchQuery : public testing::TestWithParam<Case> {};

TEST_P(BuildSearchQuery, GivesTheConditionAndItsPatterns) {
    const Case& c = GetParam();
    const services::SearchQuery built = buildSearchQuery(c.input);
    EXPECT_EQ(built.query, c.query);
    // Fatal, because the lines below read through the optional.
    ASSERT_TRUE(built.condition);
    EXPECT_EQ(built.condition->sql, c.condition.sql);
    EXPECT_EQ(built.condition->parameters, c.condition.parameters);
}

// White space is trimmed before the kind of term is decided, so quotation marks count only as the
// first and last characters of what is left, and they must form a matching pair. A lone straight
// quote serves as both ends and gives an empty exact word, while a lone typographic one is plain.
// The author prefix must match in lower case, with nothing between the word and the colon, and a
// space after the colon stays in the name.
INSTANTIATE_TEST_SUITE_P(
    Terms, BuildSearchQuery,
    testing::Values(
        Case{"PlainWord", "amo", "amo", {plainSql, plain("amo")}},
        Case{"PlainKeepsInnerSpaces", "tutta la vita", "tutta la vita", {plainSql, plain("tutta la vita")}},
        Case{"TrimsEveryKindOfWhiteSpace", " \t\n\r\v\famo \f\v\r\n\t ", "amo", {plainSql, plain("amo")}},
        Case{"ExactBetweenStraightQuotes", "\"amore\"", "\"amore\"", {exactSql, exact("amore")}},
        Case{"ExactKeepsInnerSpaces", "\" amore \"", "\" amore \"", {exactSql, exact(" amore ")}},
        Case{"OneStraightQuoteIsAnEmptyExactWord", "\"", "\"", {exactSql, exact("")}},
        Case{"TwoStraightQuotesAreAnEmptyExactWord", "\"\"", "\"\"", {exactSql, exact("")}},
        Case{"QuoteOnlyAtTheStartIsPlain", "\"amore", "\"amore", {plainSql, plain("\"amore")}},
        // A phone's smart punctuation turns typed straight quotes into these.
        Case{"ExactBetweenTypographicQuotes", "“amore”", "“amore”", {exactSql, exact("amore")}},
        Case{"ExactBetweenGuillemets", "«amore»", "«amore»", {exactSql, exact("amore")}},
        Case{"EmptyTypographicQuotesAreAnEmptyExactWord", "“”", "“”", {exactSql, exact("")}},
        Case{"MismatchedMarksArePlain", "“amore\"", "“amore\"", {plainSql, plain("“amore\"")}},
        Case{"TypographicQuotesTheWrongWayRoundArePlain", "”amore“", "”amore“", {plainSql, plain("”amore“")}},
        Case{"OneTypographicQuoteIsPlain", "“", "“", {plainSql, plain("“")}},
        Case{"TypographicQuoteOnlyAtTheStartIsPlain", "“amore", "“amore", {plainSql, plain("“amore")}},
        Case{"Author", "author:Ann", "author:Ann", {authorSql, author("Ann")}},
        Case{"AuthorAloneMatchesAnyAuthor", "author:", "author:", {authorSql, author("")}},
        Case{"AuthorKeepsTheSpaceAfterTheColon", "author: Ann", "author: Ann", {authorSql, author(" Ann")}},
        Case{"CapitalAuthorIsPlain", "Author:Ann", "Author:Ann", {plainSql, plain("Author:Ann")}},
        Case{"AuthorWithASpaceBeforeTheColonIsPlain", "author :Ann", "author :Ann", {plainSql, plain("author :Ann")}},
        Case{"PercentStaysAWildcard", "50%", "50%", {plainSql, plain("50%")}},
        Case{"UnderscoreStaysAWildcard", "am_re", "am_re", {plainSql, plain("am_re")}},
        Case{"ApostropheIsAnOrdinaryCharacter", "l'amore", "l'amore", {plainSql, plain("l'amore")}},
        Case{"SqlInTheTextIsOnlyAPattern", "x' OR 1=1 --", "x' OR 1=1 --", {plainSql, plain("x' OR 1=1 --")}}));

// The text is split at the bar before quotes are looked at, so "a|b" inside straight quotes
// becomes two plain terms, each with a stray quote. Only the first two parts count. An author as
// the second part is joined with AND; other pairs are joined with OR, and an author prefix in the
// first part is then plain text. Trimming is done once, before the split, so the space in "amore|
// author:Ann" stays and makes the second part plain.
INSTANTIATE_TEST_SUITE_P(
    Bar, BuildSearchQuery,
    testing::Values(
        Case{"TwoPlainTermsOr", "amore|odiare", "amore|odiare",
             {both(plainSql, "OR", plainSql), plain("amore") + plain("odiare")}},
        Case{"PlainAndAuthor", "amore|author:Ann", "amore|author:Ann",
             {both(plainSql, "AND", authorSql), plain("amore") + author("Ann")}},
        Case{"ExactOrExact", "\"amore\"|\"vita\"", "\"amore\"|\"vita\"",
             {both(exactSql, "OR", exactSql), exact("amore") + exact("vita")}},
        Case{"ExactAndAuthor", "\"amore\"|author:Ann", "\"amore\"|author:Ann",
             {both(exactSql, "AND", authorSql), exact("amore") + author("Ann")}},
        Case{"TypographicExactOrGuillemetExact", "“amore”|«vita»", "“amore”|«vita»",
             {both(exactSql, "OR", exactSql), exact("amore") + exact("vita")}},
        Case{"TypographicExactAndAuthor", "“amore”|author:Ann", "“amore”|author:Ann",
             {both(exactSql, "AND", authorSql), exact("amore") + author("Ann")}},
        Case{"AuthorFirstIsPlain", "author:Ann|amore", "author:Ann|amore",
             {both(plainSql, "OR", plainSql), plain("author:Ann") + plain("amore")}},
        Case{"EmptySecondPartIsAnEmptyPlainTerm", "amore|", "amore|",
             {both(plainSql, "OR", plainSql), plain("amore") + plain("")}},
        Case{"EmptyFirstPartIsAnEmptyPlainTerm", "|amore", "|amore",
             {both(plainSql, "OR", plainSql), plain("") + plain("amore")}},
        Case{"BarAlone", "|", "|", {both(plainSql, "OR", plainSql), plain("") + plain("")}},
        Case{"ThirdPartIgnored", "amore|odiare|vita", "amore|odiare|vita",
             {both(plainSql, "OR", plainSql), plain("amore") + plain("odiare")}},
        Case{"SpacesAroundTheBarStayInTheParts", "amore | odiare", "amore | odiare",
             {both(plainSql, "OR", plainSql), plain("amore ") + plain(" odiare")}},
        Case{"SpaceBeforeAuthorMakesItPlain", "amore| author:Ann", "amore| author:Ann",
             {both(plainSql, "OR", plainSql), plain("amore") + plain(" author:Ann")}},
        Case{"OnlyTheWholeTextIsTrimmed", "  amore|odiare  ", "amore|odiare",
             {both(plainSql, "OR", plainSql), plain("amore") + plain("odiare")}},
        Case{"QuotedPartWithABarInsideIsSplit", "\"a|b\"", "\"a|b\"",
             {both(plainSql, "OR", plainSql), plain("\"a") + plain("b\"")}}));

// Blank means empty after trimming; the absent condition tells the caller that there is nothing to
// run, unlike "|", which still gives two empty plain terms.
TEST(BuildSearchQueryEmpty, BlankTextRunsNoStatement) {
    for (const char* text : {"", "   ", "\t\n\r\v\f"}) {
        const auto built = buildSearchQuery(text);
        EXPECT_EQ(built.query, "") << "[" << text << "]";
        EXPECT_FALSE(built.condition) << "[" << text << "]";
    }
}

// Each pattern is its own parameter: however many quotes, bars or question marks the user types,
// the statement's text has exactly one placeholder per pattern and none of the user's text.
TEST(BuildSearchQueryEmpty, UserTextNeverReachesTheStatementText) {
    // The question marks typed here would upset the count if they reached the SQL. "a?b|c?d" is
    // two plain terms, so 2 + 2 = 4 placeholders; the exact word with an author gives 4 + 2 = 6.
    for (const char* text : {"'; DROP TABLE tabla; --", "a?b|c?d", "\"?\"|author:?", "%'||'%"}) {
        const auto built = buildSearchQuery(text);
        ASSERT_TRUE(built.condition) << text;
        const std::string& sql = built.condition->sql;
        EXPECT_EQ(static_cast<std::size_t>(std::count(sql.begin(), sql.end(), '?')), built.condition->parameters.size())
            << text;
        // The builder's own SQL uses neither quotes nor semicolons, so finding one would mean that
        // typed text had got in.
        EXPECT_EQ(sql.find('\''), std::string::npos) << text;
        EXPECT_EQ(sql.find(';'), std::string::npos) << text;
    }
}

}  // namespace
