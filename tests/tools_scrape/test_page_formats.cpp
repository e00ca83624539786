// The readers on short pages written for one rule each; the fixture pages cover whole runs.

#include "tools/scrape/page_formats.h"
#include "tools/scrape/page_text.h"
#include "tools/scrape/scrape_config.h"
#include "tools/scrape/text_repair.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tools::scrape;
using namespace std::string_literals;

// Gathers in a vector the quotes that readPageQuotes hands over one at a time. The callback
// returns true each time, with which the reader goes on to the end of the page.
std::vector<PageQuote> readAll(Format format, std::string_view page) {
    std::vector<PageQuote> quotes;
    readPageQuotes(format, 2, page, [&](PageQuote&& q) {
        quotes.push_back(std::move(q));
        return true;
    });
    return quotes;
}

TEST(PageFormats, AuthorBelongsToTheQuoteOnlyBeforeTheNextQuoteMarker) {
    // The author stands behind the second quote. A search from the first quote that ran past the
    // next marker would give Zé to both. The expected phrases also show the two shapes of format
    // A: bare text without an author, or the text in backticks followed by //(author).
    const auto quotes = readFormatA(R"(<p class="frase">Um.</p><p class="frase">Dois.</p>)"
                                    R"(<span class="autor"><a href="/x">Zé</a></span>)");
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].phrase, "Um.");
    EXPECT_EQ(quotes[1].phrase, "`Dois.`//(Zé)");
}

TEST(PageFormats, AnAuthorMarkerWithoutALinkGivesNoAuthorAndLosesNoQuote) {
    // The first author marker has no link of its own. Looking further for one would reach the link
    // behind 'Dois.', which would credit Zé with 'Um.' or skip the second quote.
    const auto quotes = readFormatA(R"(<p class="frase">Um.</p><span class="autor">Sem link</span>)"
                                    R"(<p class="frase">Dois.</p><span class="autor"><a href="/x">Zé</a></span>)");
    ASSERT_EQ(quotes.size(), 2u);
    EXPECT_EQ(quotes[0].phrase, "Um.");
    EXPECT_EQ(quotes[1].phrase, "`Dois.`//(Zé)");
}

TEST(PageFormats, AnAuthorLeftOpenTakesNeitherTheNextAuthorNorTheNextQuote) {
    struct Case {
        Format format;
        std::string page;
    };
    // In each page the first author starts but lacks the end its format looks for. For B a closing
    // span is there but the closing a is not, so 'Autore Falso' must not be taken either. The next
    // proper end belongs to the second author, and reading up to it would swallow the second
    // quote.
    const Case cases[] = {
        {Format::A, R"(<p class="frase">Prima.</p><span class="autor"><a href="/x">Senza fine)"
                    R"(<p class="frase">Seconda.</p><span class="autor"><a href="/y">Autore Vero</a></span>)"},
        {Format::B, R"(<p class="frase">Prima.</p><span class="autor"><a href="/x">Autore Falso</span>)"
                    R"(<p class="frase">Seconda.</p><span class="autor"><a href="/y">Autore Vero</a></span>)"},
        {Format::C, R"(<i class="title">Prima.</span><b class="author"><span >Senza fine )"
                    R"(<i class="title">Seconda.</span><b class="author"><span >Autore Vero</span>)"},
        {Format::D, R"(<h3 class="blockquote-text"><a href="/f">“Prima.”</a></h3>)"
                    R"(<p class="blockquote-origin"><a href="/a">Senza fine)"
                    R"(<h3 class="blockquote-text"><a href="/f">“Seconda.”</a></h3>)"
                    R"(<p class="blockquote-origin"><a href="/a">Autore Vero</a></p>)"},
        {Format::E, R"(<span class="italiano">Prima.</span><span class="autoreestero">(Senza fine)"
                    R"(<span class="italiano">Seconda.</span><span class="autoreestero">(Autore Vero)</span>)"},
    };
    for (const auto& c : cases) {
        const auto quotes = readAll(c.format, c.page);
        // Format E writes "-" where there is no author; the others leave it empty.
        const auto none = c.format == Format::E ? "-" : "";
        ASSERT_EQ(quotes.size(), 2u) << static_cast<int>(c.format);
        EXPECT_EQ(quotes[0].quote, "Prima.");
        EXPECT_EQ(quotes[0].author, none) << static_cast<int>(c.format);
        // The lost author is not passed over in silence: the quote carries exactly one note about
        // it.
        ASSERT_EQ(quotes[0].notes.size(), 1u);
        EXPECT_NE(quotes[0].notes[0].find("no end before the next quote"), std::string::npos);
        EXPECT_EQ(quotes[1].quote, "Seconda.");
        EXPECT_EQ(quotes[1].author, "Autore Vero") << static_cast<int>(c.format);
    }
}

TEST(PageFormats, APageWithoutAuthorsIsReadInOnePass) {
    struct Case {
        Format format;
        std::string quote;  // with %d for its number
    };
    const Case cases[] = {
        {Format::A, R"(<p class="frase">Frase %d senza autore.</p>)"},
        {Format::B, R"(<p class="frase">Frase %d senza autore.</p>)"},
        {Format::C, R"(<i class="title">Frase %d senza autore.</span>)"},
        {Format::D, R"(<h3 class="blockquote-text"><a href="/f">“Frase %d senza autore.”</a></h3>)"},
        {Format::E, R"(<span class="italiano">Frase %d senza autore.</span>)"},
    };
    // Large enough for the two ways of searching to lie far apart: a fresh search through the rest
    // of the page at each quote would cover about 1500 times its size, against the limit of 4
    // below.
    constexpr int count = 3000;
    for (const auto& c : cases) {
        std::string page;
        for (int i = 0; i < count; ++i) {
            // A copy, because replace changes the string in place and the pattern is needed again
            // for the next number.
            auto quote = c.quote;
            page += quote.replace(quote.find("%d"), 2, std::to_string(i)) + "\n";
        }
        int found = 0;
        // readPageQuotes returns how much text it searched. Comparing that with the page size
        // tests the effort without measuring time, so the result does not depend on the machine.
        const auto searched = readPageQuotes(c.format, 2, page, [&](PageQuote&&) {
            ++found;
            return true;
        });
        EXPECT_EQ(found, count);
        // Looking for an author through the rest of the page at each quote goes through
        // about count / 2 pages' worth.
        EXPECT_LE(searched, 4 * page.size()) << static_cast<int>(c.format);
    }
}

TEST(PageFormats, TextIsStoredAsUtf8WithoutNulAndSaysWhatWasRepaired) {
    struct Case {
        Format format;
        std::string page;
        std::string quote;
        std::string author;
        std::vector<std::string> notes;  // a part of each note, in order
    };
    // Literals with \0 carry the s suffix, because a string made from a plain literal would end at
    // the NUL. The first one is split after \x93, since a hex escape takes every hex digit that
    // follows and would include the b of 'bom'. Its three repaired bytes are E9, 93 and 94.
    const Case cases[] = {
        // A page saved in Latin-1 (Windows-1252): é and the curly quotes become their characters.
        {Format::A, "<p class=\"frase\">Caf\xe9 \x93" "bom\x94.</p>", "Café “bom”.", "",
         {"quote: 3 byte(s) that were no UTF-8"}},
        {Format::A, "<p class=\"frase\">Um\0Dois.</p>"s, "UmDois.", "", {"quote: 1 NUL byte(s) removed"}},
        {Format::B, "<p class=\"frase\">Ok.</p><span class=\"autor\"><a>Jos\xe9\0</a></span>"s, "Ok.", "José",
         {"author: 1 byte(s)", "author: 1 NUL"}},
        // The author's signs are cut as whole characters, however many bytes they take.
        {Format::E, R"(<span class="italiano">Nel mezzo.</span><span class="autoreestero">«Dante»</span>)",
         "Nel mezzo.", "Dante", {}},
        {Format::E, R"(<span class="italiano">Nel mezzo.</span><span class="autoreestero">(Dante)</span>)",
         "Nel mezzo.", "Dante", {}},
        // D cuts its quotation marks only where they are there.
        {Format::D, R"(<h3 class="blockquote-text"><a href="/f">Sonhe alto.</a>)", "Sonhe alto.", "", {}},
        {Format::D, R"(<h3 class="blockquote-text"><a href="/f">“Meio aberto.</a>)", "Meio aberto.", "", {}},
        {Format::D, R"(<h3 class="blockquote-text"><a href="/f">‘Simples’</a>)", "Simples", "", {}},
        {Format::D, "<h3 class=\"blockquote-text\"><a href=\"/f\">\x93Sonho\x94</a>", "Sonho", "",
         {"quote: 2 byte(s)"}},
    };
    for (const auto& c : cases) {
        const auto quotes = readAll(c.format, c.page);
        ASSERT_EQ(quotes.size(), 1u) << c.quote;
        const auto& q = quotes[0];
        EXPECT_EQ(q.quote, c.quote);
        EXPECT_EQ(q.author, c.format == Format::E && c.author.empty() ? "-" : c.author);
        EXPECT_TRUE(isValidUtf8(q.phrase)) << c.quote;
        EXPECT_EQ(q.phrase.find('\0'), std::string::npos) << c.quote;
        // The number of notes is compared as well, so a page that needed no repair must have none.
        ASSERT_EQ(q.notes.size(), c.notes.size()) << c.quote;
        for (std::size_t i = 0; i < c.notes.size(); ++i)
            EXPECT_NE(q.notes[i].find(c.notes[i]), std::string::npos) << q.notes[i];
    }
}

TEST(TextRepair, KeepsValidUtf8AndReadsEveryOtherByteAsWindows1252) {
    struct Case {
        std::string in;
        std::string out;
        int notUtf8;
    };
    // The count is of bytes, not of broken sequences: F4 90 80 80 counts as 4, and each byte
    // becomes a character of its own. ED A0 80 thus turns into í, a no-break space and €. Bytes
    // that Windows-1252 leaves undefined, such as 8D, become U+FFFD and still count.
    const Case cases[] = {
        {"già “così” 🤗", "già “così” 🤗", 0},
        {"\xC3", "Ã", 1},                      // a sequence cut short
        {"\xE2\x80", "â€", 2},
        {"\xC0\xAF", "À¯", 2},                  // an overlong form of /
        {"\xED\xA0\x80", "í\u00A0€", 3},        // a surrogate (0xA0 is a no-break space)
        {"\xF4\x90\x80\x80", "ô\uFFFD€€", 4},     // past U+10FFFF; 0x90 is undefined in Windows-1252
        {"\x80\x8D\x9F", "€\uFFFDŸ", 3},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that every count starts from zero.
        tools::scrape::TextRepairs repairs;
        EXPECT_EQ(repairText(c.in, repairs), c.out) << c.in;
        EXPECT_EQ(repairs.notUtf8, c.notUtf8) << c.in;
    }
    // « and » take two bytes each in UTF-8. Cutting a single byte at either end would leave half a
    // character behind.
    EXPECT_EQ(withoutFirstAndLastCharacter("«Dante»"), "Dante");
    // Two characters are both first and last, so nothing is left.
    EXPECT_EQ(withoutFirstAndLastCharacter("ab"), "");
}

TEST(PageFormats, MarkersMatchAsWritten) {
    // A1 has no closing quote, B1 has one; C4 has its space.
    EXPECT_EQ(readFormatA(R"(<p class="frase-x">Um.</p>)").size(), 1u);
    EXPECT_TRUE(readFormatB(R"(<p class="frase-x">Um.</p>)").empty());
    // The author of format C starts at a span written with a space before its bracket. The plain
    // span before it does not match, so 'Não' is passed over and 'Sim' is taken.
    const auto c = readFormatC(R"(<i class="title">Um.</span><b class="author"><span>Não</span><span >Sim</span>)");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].author, "Sim");
}

// Without its end marker a quote is dropped; the rest of the page is not taken for its text.
TEST(PageFormats, UnclosedQuoteEndsThePage) {
    EXPECT_TRUE(readFormatA(R"(<p class="frase">never closed)").empty());
    EXPECT_TRUE(readFormatD(R"(<h3 class="blockquote-text"><a href="/x">“never closed”)").empty());
    EXPECT_TRUE(readFormatE(R"(<span class="italiano">never closed)", 2).empty());
}

TEST(PageFormats, EmptyQuotesAreNotStored) {
    // Each text becomes empty in its own way: by trimming, by removing tags, by cutting the
    // quotation marks and by the cleaning table. The quote is still handed over, once, and only
    // stored() says that it is not to be kept.
    for (const auto& q : {readFormatA(R"(<p class="frase"> </p>)"), readFormatB(R"(<p class="frase"><p></p>)"),
                          readFormatD(R"(<h3 class="blockquote-text"><a href="/x">“”</a>)"),
                          readFormatE(R"(<span class="italiano">&quot;</span>)", 2)}) {
        ASSERT_EQ(q.size(), 1u);
        EXPECT_FALSE(q[0].stored());
    }
}

TEST(PageFormats, CleaningTableRunsInOrderAndItsShortEntriesTakeAFollowingSemicolon) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A removed entity leaves the spaces around it alone, so 'Tom &#038; Jerry' keeps two spaces,
    // whereas &nbsp; turns into one. In '&&quot;#8230;' taking out &quot; joins the rest into
    // &#8230;, which stays because the table is run through once only. '&amp;quot;' does not
    // contain &quot; as written and is left as it is.
    const Case cases[] = {
        {"a&#8206;b&#9829;c", "abc"},
        {"a&#038;b", "ab"},
        {"a&nbsp;b", "a b"},
        {"Ciao&nbsp;mondo e Tom &#038; Jerry", "Ciao mondo e Tom  Jerry"},
        {"a&nbspb&#038c", "a bc"},  // written without the semicolon as well
        {"a&nbsp;;b", "a ;b"},      // one semicolon belongs to the entity, the next one to the text
        {"&#8216;x&#8217; &lt;3🤗", "‘x’ "},
        {"&amp;quot;", "&amp;quot;"},
        {"&&quot;#8230;", "&#8230;"},  // a text made by a later entry is not cleaned again
        {"<br/>p&ecirc;ra<br />", "pêra"},
    };
    for (const auto& c : cases) EXPECT_EQ(cleanFormatE(c.in), c.out) << c.in;
}

TEST(PageFormats, BreakAtTheVeryEndGoesOnlyOnce) {
    // The break at the end is dropped and the one before it becomes //. Dropping every break at
    // the end would give 'a', and dropping none 'a////'.
    EXPECT_EQ(breaksToSlashes("a<br /><br/>"), "a//");
    EXPECT_EQ(breaksToSlashes("a<br />b"), "a//b");
    // Text of nothing but white space must end up empty and not run past its end.
    EXPECT_EQ(trim(" \t\n "), "");
}

TEST(PageNames, FileNamesPerFormat) {
    struct Case {
        Format format;
        int k;
        std::string name;
    };
    const auto a = defaultsFor(Format::A);
    const auto b = defaultsFor(Format::B);
    const auto d = defaultsFor(Format::D);
    // A and D leave the number out on page 1 and write it from page 2 on, each in its own way,
    // while B and C always write it.
    const Case cases[] = {
        {Format::A, 1, "Superação - Velmora Pensamentos.html"},
        {Format::A, 2, "Superação (2) - Velmora Pensamentos.html"},
        {Format::B, 1, "Frases de Desculpas - Página 1 - Velmora Citações.html"},
        {Format::C, 3, "Frases de Auto-Confiança (p.3).html"},
        {Format::D, 1, "Frases de sonhos - Velmora Frases.html"},
        {Format::D, 12, "Frases de sonhos, página 12 - Velmora Frases.html"},
    };
    for (const auto& c : cases) {
        // Title and ending come from the defaults, so these cases pin the default names too.
        const auto defaults = defaultsFor(c.format);
        EXPECT_EQ(pageFileName(c.format, defaults.title, c.k, defaults.ending), c.name);
    }
    // Here 'categoria' stands for the title and 'página' for the page part, which is ', página 2'
    // for k = 2. Filling in the title first and then searching the result for 'página' would hit
    // the title itself and give ', página 2-página.html'.
    EXPECT_EQ(pageFileName(Format::D, "página", 2, "categoria-página.html"), "página-, página 2.html")
        << "a title is never taken for the pattern's words";
    // These defaults decide which column is set and how many pages are read when the caller names
    // none.
    EXPECT_EQ(a.column, 27);
    EXPECT_EQ(b.pages, 4);
    EXPECT_EQ(d.pages, 15);
}

}  // namespace
