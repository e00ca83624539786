// The readers on short pages written for one rule each; the fixture pages cover whole runs.

#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"
#include "tools/scrape/scrape_config.h"

#include <gtest/gtest.h>

namespace {

using namespace tools::scrape;

TEST(PageFormats, AuthorBelongsToTheQuoteOnlyBeforeTheNextQuoteMarker) {
    // The author follows the second marker and so belongs to "Dois." alone. A quote with an author
    // is composed as `text`//(author), one without stays bare.
    const auto quotes = readFormatA(R"(<p class="frase">Um.</p><p class="frase">Dois.</p>)"
                                    R"(<span class="autor"><a href="/x">Zé</a></span>)");
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].phrase, "Um.");
    EXPECT_EQ(quotes[1].phrase, "`Dois.`//(Zé)");
}

TEST(PageFormats, AnAuthorMarkerWithoutALinkGivesNoAuthorAndLosesNoQuote) {
    // The search for a link must stop at the next quote, or "Um." would be given Zé as its author.
    const auto quotes = readFormatA(R"(<p class="frase">Um.</p><span class="autor">Sem link</span>)"
                                    R"(<p class="frase">Dois.</p><span class="autor"><a href="/x">Zé</a></span>)");
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].phrase, "Um.");
    EXPECT_EQ(quotes[1].phrase, "`Dois.`//(Zé)");
}

TEST(PageFormats, MarkersMatchAsWritten) {
    // A1 has no closing quote, B1 has one; C4 has its space.
    EXPECT_EQ(readFormatA(R"(<p class="frase-x">Um.</p>)").size(), 1u);
    EXPECT_TRUE(readFormatB(R"(<p class="frase-x">Um.</p>)").empty());
    // The markers are compared as text, so it does not matter that <i> is closed by </span>. "Não"
    // is passed over because its <span> lacks the space before the bracket.
    const auto c = readFormatC(R"(<i class="title">Um.</span><b class="author"><span>Não</span><span >Sim</span>)");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].author, "Sim");
}

TEST(PageFormats, UnclosedQuoteEndsThePage) {
    // Without an end marker the quote is dropped; the rest of the page is not taken as its text.
    EXPECT_TRUE(readFormatA(R"(<p class="frase">never closed)").empty());
    EXPECT_TRUE(readFormatD(R"(<h3 class="blockquote-text"><a href="/x">“never closed”)").empty());
    EXPECT_TRUE(readFormatE(R"(<span class="italiano">never closed)", 2).empty());
}

TEST(PageFormats, EmptyQuotesAreNotStored) {
    // An empty quote is still returned, and stored() is what marks it as not to be written. The
    // last two samples hold nothing but quotation marks, which are removed first.
    for (const auto& q : {readFormatA(R"(<p class="frase"> </p>)"), readFormatB(R"(<p class="frase"><p></p>)"),
                          readFormatD(R"(<h3 class="blockquote-text"><a href="/x">“”</a>)"),
                          readFormatE(R"(<span class="italiano">&quot;</span>)", 2)}) {
        ASSERT_EQ(q.size(), 1u);
        EXPECT_FALSE(q[0].stored());
    }
}

TEST(PageFormats, CleaningTableRunsInOrderAndLeavesSemicolonsOfItsShortEntries) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Entries written without their semicolon leave it behind: "a&nbsp;b" becomes "a ;b". The
    // heart "&lt;3" and the emoji go completely, and the space before them stays, so this step
    // does not trim.
    const Case cases[] = {
        {"a&#8206;b&#9829;c", "a;b;c"},
        {"a&#038;b", "a;b"},
        {"a&nbsp;b", "a ;b"},
        {"&#8216;x&#8217; &lt;3🤗", "‘x’ "},
        {"&amp;quot;", "&amp;quot;"},
        {"&&quot;#8230;", "&#8230;"},  // a text made by a later entry is not cleaned again
        {"<br/>p&ecirc;ra<br />", "pêra"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanFormatE(c.in), c.out) << c.in;
}

TEST(PageFormats, BreakAtTheVeryEndGoesOnlyOnce) {
    // Of the two breaks at the end one is cut and the other becomes slashes, giving "a//"; cutting
    // both would give "a".
    EXPECT_EQ(breaksToSlashes("a<br /><br/>"), "a//");
    EXPECT_EQ(breaksToSlashes("a<br />b"), "a//b");
    EXPECT_EQ(trim(" \t\n "), "");
}

TEST(PageNames, FileNamesPerFormat) {
    struct Case {
        // The page number, counted from 1. Formats A and D leave it out of the first page's name,
        // while B writes it there too.
        Format format;
        int k;
        std::string name;
    };
    const auto a = defaultsFor(Format::A);
    const auto b = defaultsFor(Format::B);
    const auto d = defaultsFor(Format::D);
    const Case cases[] = {
        {Format::A, 1, "Superação - Velmora Pensamentos.html"},
        {Format::A, 2, "Superação (2) - Velmora Pensamentos.html"},
        {Format::B, 1, "Frases de Desculpas - Página 1 - Velmora Citações.html"},
        {Format::C, 3, "Frases de Auto-Confiança (p.3).html"},
        {Format::D, 1, "Frases de sonhos - Velmora Frases.html"},
        {Format::D, 12, "Frases de sonhos, página 12 - Velmora Frases.html"},
    };
    for (const auto& c : cases) {
        const auto defaults = defaultsFor(c.format);
        EXPECT_EQ(pageFileName(c.format, defaults.title, c.k, defaults.ending), c.name);
    }
    // For format D the last argument is a pattern: "categoria" gives way to the title and "página"
    // to ", página 2". The title put in here is itself "página" and must not be replaced in turn,
    // so the result starts with "página-".
    EXPECT_EQ(pageFileName(Format::D, "página", 2, "categoria-página.html"), "página-, página 2.html")
        << "a title is never taken for the pattern's words";
    // The run tests build on these defaults: B's 4 pages are 3 read and 1 not found there, D's 15
    // are 2 read and 13 not found.
    EXPECT_EQ(a.column, 27);
    EXPECT_EQ(b.pages, 4);
    EXPECT_EQ(d.pages, 15);
}

}  // namespace
