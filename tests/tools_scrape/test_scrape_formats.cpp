// Each format on its saved fixture page, into a database prepared with one phrase that is
// already there.

#include "tests/tools_scrape/scrape_fixture.h"

namespace {

using tools::scrape::Format;
using toolstest::readTabla;
using toolstest::run;
using Expected = std::vector<std::pair<std::string, std::vector<int>>>;  // phrase, columns set to 2

// Puts the saved pages of each format through a whole run and compares the stored phrases, the
// columns set on them and the report's counts. For formats A to D, seed first stores a phrase that
// the pages also hold, so that the run meets a duplicate, and phrasesAndColumns reads the table
// back as pairs with the seeded row first. These formats write to the working copy and put the
// author into the phrase text. Format E writes to phrases.db under resources and keeps the author
// in a column of its own, so its tests prepare and read that table directly. The last two tests
// cover a table without a unique phrase and the options that choose the files.
class ScrapeFormat : public toolstest::ScrapeFixture {
protected:
    void seed(const std::filesystem::path& db, const std::string& phrase) {
        toolstest::createTabla(db);
        // The phrase goes into the SQL text between single quotes, so it must hold no single quote
        // itself; double quotes and backticks are fine. The 2 in c1 marks that column as set,
        // which lets a test see that older tags survive.
        run(db, "INSERT INTO tabla (id, phrase, author, c1) VALUES (1, '" + phrase + "', 'Pre', 2)");
    }
    static Expected phrasesAndColumns(const std::filesystem::path& db) {
        Expected out;
        // A null phrase is shown as "<null>", so such a row turns up as a readable mismatch.
        for (const auto& row : readTabla(db)) out.emplace_back(row.phrase.value_or("<null>"), row.columnsSet);
        return out;
    }
};

TEST_F(ScrapeFormat, A_ComposesAuthorsDropsDesconhecidoAndTheTwoHundredByteOne) {
    seed(workingCopy(), "Cada dia é uma nova chance.");
    const auto report = scrape(options(Format::A));
    ASSERT_EQ(report.exitCode, 0) << report.error;

    const auto rows = phrasesAndColumns(workingCopy());
    // The page gives 7 quotes: 1 matches the seeded row, 1 is skipped for its length and 5 are
    // new, which makes 1 + 5 = 6 rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::vector<int>>{"Cada dia é uma nova chance.", {1, 27}}))
        << "the existing row gains the column; no second row";
    // A quote with an author is stored as `quote`//(author), one without as the bare text.
    EXPECT_EQ(rows[1].first, "`Vencer é um hábito.`//(Ana Lima)");
    EXPECT_EQ(rows[2].first, "O medo passa, a coragem fica.") << "Desconhecido is no author";
    EXPECT_EQ(rows[3].first, "Cair sete vezes, levantar oito.") << "&quot; and <br /> removed";
    EXPECT_EQ(rows[4].first, "`Ele disse \"sim\" ao recomeço.`//(João Mar)");
    // The limit is on the composed text with its author, and it counts bytes: an accented letter
    // takes two in UTF-8.
    EXPECT_EQ(rows[5].first.size(), 199u) << "199 bytes are kept, 200 are not";
    EXPECT_TRUE(rows[5].first.ends_with("`//(Rita Sol)"));
    // Starts at 1 because row 0 also carries the seeded c1.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].second, std::vector<int>{27});
    EXPECT_EQ(report.found, 7);
    EXPECT_EQ(report.skipped, 1);
    EXPECT_EQ(report.tagged, 1);
    EXPECT_TRUE(said("author: Ana Lima"));
    EXPECT_TRUE(said("skipped: 200 bytes or more"));
    EXPECT_FALSE(said("lets a phrase appear twice"));
}

TEST_F(ScrapeFormat, B_TurnsBreaksIntoSlashesCountsTheQuotesAndGoesPastAMissingPage) {
    seed(workingCopy(), "Desculpar liberta.");
    const auto report = scrape(options(Format::B));
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const Expected expected{
        {"Desculpar liberta.", {1, 38}},
        {"`Pedir desculpas é um ato de coragem.`//(Rui o Sábio Costa)", {38}},
        {"Errar é humano;//perdoar é divino.", {38}},
        {"`Diga \"perdão\" sem medo.`//(Prata)", {38}},
        {"`Quem pede perdão cresce.`//(Inês Dourado)", {38}},
    };
    EXPECT_EQ(phrasesAndColumns(workingCopy()), expected);
    // Three pages read and page 3 missing means that the run went on to a fourth page after the
    // gap, and still ended with exit code 0.
    EXPECT_EQ(report.pagesRead, 3);
    EXPECT_EQ(report.pagesMissing, 1);
    EXPECT_TRUE(said("Frases de Desculpas - Página 3 - Velmora Citações.html"));
    EXPECT_TRUE(said("5 quote(s) found"));
}

TEST_F(ScrapeFormat, C_StoresBareQuotesWithoutAuthorAndDoesNotTagARefusedOne) {
    seed(workingCopy(), "Seja a sua melhor versão.");
    const auto report = scrape(options(Format::C));
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const Expected expected{
        {"Seja a sua melhor versão.", {1}},
        {"`Acredite em você.`//(Marta Reis)", {23}},
        {"Confiança se constrói;//dia após dia.", {23}},
        {"`Você é \"capaz\" de tudo.`//(Caio Brum)", {23}},
    };
    EXPECT_EQ(phrasesAndColumns(workingCopy()), expected);
    // Unlike format A, format C leaves a phrase that is already there untouched: the seeded row
    // keeps {1} and does not gain 23.
    EXPECT_EQ(report.refused, 1);
    EXPECT_EQ(report.tagged, 0);
    EXPECT_TRUE(said("no quote on page"));
    EXPECT_EQ(report.pagesMissing, 2);
}

TEST_F(ScrapeFormat, D_SkipsBreaksAmpersandsHashesAndLongQuotesWithoutTakingTheirAuthors) {
    // Seeded in its composed form, with backticks and author, because that is the text the run
    // looks for.
    seed(workingCopy(), "`Ele disse \"vai\" e foi.`//(Bia Luz)");
    const auto report = scrape(options(Format::D));
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const auto rows = phrasesAndColumns(workingCopy());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::vector<int>>{"`Ele disse \"vai\" e foi.`//(Bia Luz)", {1, 32}}));
    EXPECT_EQ(rows[1].first, "`Sonhe alto e vá longe.`//(Leo Prado)") << "the wrapping marks are cut";
    EXPECT_EQ(rows[2].first, "Sem autor depois de um pulado.") << "a skipped quote's author is not carried on";
    // The wrapper adds 17 bytes to the quote's 274, giving 291. Format A's limit of 200 bytes
    // therefore does not hold here.
    EXPECT_EQ(rows[3].first.size(), 274u + std::string("``//(Autor curto)").size());
    EXPECT_EQ(report.skipped, 4);
    EXPECT_EQ(report.pagesRead, 2);
    // Format D tries 15 pages by default, and 2 + 13 accounts for them.
    EXPECT_EQ(report.pagesMissing, 13);
    EXPECT_TRUE(said("Frases de sonhos, página 3 - Velmora Frases.html"));
}

TEST_F(ScrapeFormat, E_CleansEntitiesKeepsAuthorsInTheirColumnAndTagsTheExistingRow) {
    const auto target = resources() / "phrases.db";
    toolstest::createTabla(target);
    // Written out here instead of using seed, since format E needs the author's name in the author
    // column.
    run(target, "INSERT INTO tabla (id, phrase, author, c1) VALUES (1, 'Il sole sorge ancora.', 'Teo Riva', 2)");
    const auto report = scrape(options(Format::E));
    ASSERT_EQ(report.exitCode, 0) << report.error;

    const auto rows = readTabla(target);
    ASSERT_EQ(rows.size(), 6u);
    // Lists the first five of the six rows; the sixth is a long text checked by its size below. A
    // "-" is what is stored when a quote has no author.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Il sole sorge ancora.", "Teo Riva"},
        {"La vita è bella... “viverla” è meglio.", "Carla Neri"},
        {"Chi va piano va sano – e va lontano.", "-"},
        {"Disse \"sì\" alla vita, sempre.", "Piero d’Este"},
        {"Pane vino e amici   per sempre.", "Anna Marê"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].phrase, expected[i].first) << i;
        EXPECT_EQ(rows[i].author, expected[i].second) << i;
    }
    EXPECT_EQ(rows[0].columnsSet, (std::vector<int>{1, 45}));
    EXPECT_EQ(rows[1].columnsSet, std::vector<int>{45});
    EXPECT_EQ(rows[5].phrase->size(), 199u) << "199 bytes are kept, 200 are not";
    EXPECT_EQ(rows[5].author, "-");
    EXPECT_EQ(report.skipped, 1);
    EXPECT_FALSE(std::filesystem::exists(workingCopy())) << "format E never touches the working copy";
}

TEST_F(ScrapeFormat, E_VariantOneReadsItsOwnMarkersOnly) {
    const auto target = resources() / "phrases.db";
    toolstest::createTabla(target);
    auto o = options(Format::E);
    o.variant = 1;
    // The second file does not exist, which counts as one missing page and does not fail the run.
    o.files = {"Velmora Aforismi - classici.html", "Pagina che non esiste.html"};
    // Replaces format E's default column 45, as the last row's columns show.
    o.column = 7;
    const auto report = scrape(o);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    const auto rows = readTabla(target);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].phrase, "Conosci te stesso.");
    EXPECT_EQ(rows[0].author, "Anonimo Greco");
    EXPECT_EQ(rows[1].phrase, "Il tempo vola.");
    EXPECT_EQ(rows[1].author, "-");
    EXPECT_EQ(rows[1].columnsSet, std::vector<int>{7});
    EXPECT_EQ(report.pagesMissing, 1);
}

TEST_F(ScrapeFormat, WithoutAUniquePhraseTheRunWarnsThatARepeatIsAddedAgain) {
    // The false makes the table without the unique rule on phrase.
    toolstest::createTabla(workingCopy(), false);
    run(workingCopy(), "INSERT INTO tabla (id, phrase) VALUES (1, 'Cada dia é uma nova chance.')");
    ASSERT_EQ(scrape(options(Format::A)).exitCode, 0);
    EXPECT_TRUE(said("lets a phrase appear twice"));
    // The page has 6 quotes that can be stored. With no unique rule the repeated one is added too,
    // so 1 + 6 = 7 rows instead of 6.
    EXPECT_EQ(readTabla(workingCopy()).size(), 7u);
}

TEST_F(ScrapeFormat, TitlePagesEndingAndPagesDirChooseTheFiles) {
    toolstest::createTabla(workingCopy());
    const auto elsewhere = resources() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // Copying format A's page under another name gives known contents: 7 quotes, of which 1 is too
    // long.
    std::filesystem::copy_file(resources() / "assets/database/Superação - Velmora Pensamentos.html",
                               elsewhere / "Coragem (2).htm");
    auto o = options(Format::A);
    o.title = "Coragem";
    // Two pages stand for "Coragem.htm" and "Coragem (2).htm". The second alone exists, so one is
    // missing and named with its full path.
    o.pages = 2;
    o.ending = ".htm";
    o.pagesDir = elsewhere;
    const auto report = scrape(o);
    ASSERT_EQ(report.exitCode, 0) << report.error;
    EXPECT_EQ(report.pagesMissing, 1);
    EXPECT_TRUE(said((elsewhere / "Coragem.htm").string()));
    // The table starts empty here, so the phrase that is seeded elsewhere is new as well: 6 and
    // not 5.
    EXPECT_EQ(report.inserted, 6);
}

}  // namespace
