// What the search index is asked for each LIKE pattern and each query: exactly the matches where
// the pattern is a plain "holds" or "starts with" of three characters or more, a narrowing where
// wildcards stand inside it, and nothing (the table is read) where no run of three is left.
#include "services/search_query.h"
#include "services/quote_indexes.h"

#include <gtest/gtest.h>

using services::IndexFilter;
using services::likeFilter;

namespace {

// An absent filter means that the table is read; the flag inside a filter tells whether its
// matches are exact or only candidates.
struct PatternCase {
    const char* name;
    const char* column;
    std::string pattern;
    std::optional<IndexFilter> filter;
};

TEST(SearchIndex, EachPatternAsksTheIndexForExactlyWhatItCan) {
    // The mark is joined on as a separate string because a hex escape takes every hex digit that
    // follows: "\x01ab" would be read as one escape.
    const std::string mark = "\x01";
    // Runs between wildcards are measured in characters. "% vit_a, %" leaves " vit" and "a, ",
    // both long enough, but the single character between them goes unchecked, so the filter is not
    // exact. "% v_ta%" leaves " v" and "ta", both too short. The pattern with a NUL is given its
    // length of 8, as the literal would otherwise end at the NUL, and it gets no filter although "
    // vi" before it has three characters.
    const PatternCase cases[] = {
        {"holds", "phrase", "% vita%", IndexFilter{R"(({phrase} : " vita"))", true}},
        {"starts with: the mark of the start", "phrase", "vita%", IndexFilter{"({phrase} : ^\"" + mark + "vita\")", true}},
        {"letters A to Z in lower case only", "author", "% ÈVA%", IndexFilter{"({author} : \" Èva\")", true}},
        {"two letters and the mark are three", "author", "An%", IndexFilter{"({author} : ^\"" + mark + "an\")", true}},
        {"one letter and the mark are too few", "phrase", "a%", std::nullopt},
        {"a space and one letter are too few", "phrase", "% a%", std::nullopt},
        {"characters, not bytes, are counted", "phrase", "% è%", std::nullopt},
        {"an accented letter is one of three", "phrase", "% èa%", IndexFilter{R"(({phrase} : " èa"))", true}},
        {"a double quote is doubled", "phrase", "% \"no\"%", IndexFilter{R"(({phrase} : " ""no"""))", true}},
        {"a wildcard inside narrows by the runs around it", "phrase", "% vit_a, %",
         IndexFilter{R"(({phrase} : " vit") AND ({phrase} : "a, "))", false}},
        {"a run the pattern starts with stays at the start", "phrase", "amo_e%",
         IndexFilter{"({phrase} : ^\"" + mark + "amo\")", false}},
        {"no end wildcard: the whole text, which the index cannot tell", "phrase", "vita",
         IndexFilter{"({phrase} : ^\"" + mark + "vita\")", false}},
        {"only short runs", "phrase", "% v_ta%", std::nullopt},
        {"the user's own mark", "phrase", "% " + mark + "ab%", IndexFilter{"({phrase} : \" " + mark + "ab\")", false}},
        {"a NUL ends the pattern for LIKE", "phrase", std::string("% vi\0ta%", 8), std::nullopt},
        {"only wildcards", "phrase", "%%", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(likeFilter(c.column, c.pattern), c.filter);
    }
}

TEST(SearchIndex, JoinedConditionsNeedEveryFilterForOrAndOneForAnd) {
    const IndexFilter a{"A", true}, b{"B", true}, s{"S", false};
    EXPECT_EQ(services::anyOf({a, b}), (IndexFilter{"(A) OR (B)", true}));
    EXPECT_EQ(services::anyOf({a, s}), (IndexFilter{"(A) OR (S)", false}));
    // One side without a filter spoils the whole OR: rows matching only that side would be missing
    // from the index's answer.
    EXPECT_EQ(services::anyOf({a, std::nullopt}), std::nullopt);
    EXPECT_EQ(services::allOf(a, b), (IndexFilter{"(A) AND (B)", true}));
    // For AND, one filter is enough to narrow the rows, but it stops being exact because the other
    // condition still has to be tested.
    EXPECT_EQ(services::allOf(a, std::nullopt), (IndexFilter{"A", false}));
    EXPECT_EQ(services::allOf(std::nullopt, b), (IndexFilter{"B", false}));
    EXPECT_EQ(services::allOf(std::nullopt, std::nullopt), std::nullopt);
}

// "di" passes because the space before it, or the start mark, makes three characters; "a" makes
// just two. In "amore|a" the short term leaves the OR without a filter, while "vita|author:S" is
// an AND and keeps the filter of "vita" as a narrowing. The user's % in "vit%" counts as an inner
// wildcard, so that result is not exact either.
TEST(SearchIndex, QueriesOfTwoLettersOrMoreAreAnsweredByTheIndex) {
    const struct {
        const char* query;
        std::optional<bool> exact;  // nothing: the table is read
    } cases[] = {
        {"vita", true},          {"di", true},           {"a", std::nullopt},     {"\"e\"", true},
        {"\"\"", std::nullopt},  {"author:Se", true},    {"author:S", std::nullopt}, {"amore|odiare", true},
        {"amore|a", std::nullopt}, {"vita|author:S", false}, {"v_ta", std::nullopt}, {"vit%", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        const auto built = services::buildSearchQuery(c.query);
        ASSERT_TRUE(built.condition);
        // Fatal, so that the index is not read below when it is absent.
        ASSERT_EQ(built.condition->index.has_value(), c.exact.has_value());
        if (c.exact) {
            EXPECT_EQ(built.condition->index->exact, *c.exact);
        }
    }
}

// SQLite's LIKE by default ignores case for A to Z alone, so lowering È here would make the index
// disagree with it.
TEST(SearchIndex, TheIndexedTextMarksTheStartAndLowersOnlyAToZ) {
    EXPECT_EQ(services::indexedText("Èva AMA"), "\x01" "Èva ama");
    // Even an empty text keeps the mark.
    EXPECT_EQ(services::indexedText(""), "\x01");
}

}  // namespace
