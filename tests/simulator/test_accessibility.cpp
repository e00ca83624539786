// The whole app as a screen reader and a keyboard find it, through the script's `dump a11y` and
// `key` commands: every screen and panel says its controls and hides what lies under it, the
// controls say their state, notices are announced, and a person reaches every feature by keys.
#include "tests/simulator/phone.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace simulator {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Script pieces to be joined: each ends with a line break. The three below start from the home
// screen, so home always goes before them.
constexpr const char* home = "grant android.permission.POST_NOTIFICATIONS\nwait 3600\n";
constexpr const char* viewer = "tap @row Motivazionali\nwait 600\n";
constexpr const char* reminders = "tap @appbar right notification touch\nwait 700\n";
constexpr const char* search = "tap @row Ricerca\nwait 600\ntap @field\ntype vita\nsubmit\nwait 800\n";

std::vector<std::string> linesOf(const std::string& dump) {
    std::vector<std::string> out;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every line as the format gives it, and no control without words.
void expectWellFormed(const std::string& dump) {
    // A line is a role, a quoted name in which quotes and backslashes are escaped, any number of
    // state words, then position and size: button "Tema 2" selected x=-4 y=10 w=48 h=48. x and y
    // may be negative, for something partly off the screen, but width and height may not. It is
    // static because building a regex is slow.
    static const std::regex line(
        R"(^(button|switch|text field|adjustable|list item|image|text|alert) "(\\.|[^"\\])*"( \S+)* x=-?[0-9.]+ y=-?[0-9.]+ w=[0-9.]+ h=[0-9.]+$)");
    // Lists the roles a person can act on. Images, texts and alerts are left out, so an empty name
    // on those passes.
    static const std::regex unnamed(R"(^(button|switch|text field|adjustable|list item) "" )");
    for (const auto& l : linesOf(dump)) {
        EXPECT_TRUE(std::regex_match(l, line)) << l;
        EXPECT_FALSE(std::regex_search(l, unnamed)) << l;
    }
}

TEST(Accessibility, EveryScreenAndPanelSaysItsControlsAndHidesWhatLiesUnderIt) {
    // said and notSaid are plain substrings of the dump, so the punctuation counts. "button
    // \"Sfondo\" x=" demands that no state word stands between name and position, and "value="
    // accepts any value. notSaid holds controls covered by a panel, and also texts drawn one way
    // and spoken another, such as "1 / 241" for "1 di 241".
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> said;
        std::vector<std::string> notSaid;
    } cases[] = {
        {"home", "",
         {"text \"Velmora\"", "button \"Notifiche\"", "button \"Tema\"", "button \"Altre opzioni\"", "button \"Ricerca\"",
          "button \"Preferite\"", "button \"Tutte le frasi\"", "button \"Sport\"", "button \"Lottare\""},
         {"text \"Ricerca\"", "text \"1707\"", "status"}},
        {"home menu", "tap @appbar right more_vert touch\nwait 400\n",
         {"button \"Condividere\"", "button \"Valuta App\"", "button \"Giochi\"", "button \"Chiudi il menu\""},
         {"button \"Ricerca\"", "button \"Tema\""}},
        {"theme panel", "tap @appbar right palette touch\nwait 700\n",
         {"text \"Tema\"", "button \"Chiudi\"", "button \"Tema 1\"", "button \"Tema 2\" selected", "button \"Tema 7\""},
         {"button \"Ricerca\"", "button \"Tema 1\" selected"}},
        {"exit question", "key back\nwait 100\n",
         {"alert \"Velmora. Sei sicuro di voler uscire?\"", "button \"Sì\"", "button \"No\""},
         {"button \"Ricerca\"", "text \"Velmora\""}},
        {"games panel", "tap @appbar right more_vert touch\nwait 400\ntap @appbar menu item games\nwait 700\n",
         {"button \"Chiudi\""},
         {"button \"Ricerca\"", "button \"Chiudi il menu\""}},
        {"share sheet", "tap @appbar right more_vert touch\nwait 400\ntap @appbar menu item share\nwait 400\n",
         {"button \"Copia\"", "button \"Annulla\""},
         {"button \"Ricerca\""}},
        {"viewer", viewer,
         {"button \"Indietro\"", "text \"Motivazionali\"", "text \"1 di 241\"", "button \"Aggiungi ai preferiti\" unchecked",
          "button \"Condividi\"", "adjustable \"Dimensione del testo\" value=", "button \"Frase successiva\"",
          "button \"Salva nella galleria\"", "button \"Sfondo\"", "switch \"Autore\" on", "button \"Carattere\"",
          "button \"Copia la frase\"", "button \"Frase a caso\""},
         {"button \"Ricerca\"", "text \"1 / 241\""}},
        {"viewer on no favourites", "tap @row Preferite\nwait 600\n",
         {"text \"0 di 0\"", "button \"Copia la frase\" disabled", "switch \"Autore\" on disabled", "button \"Sfondo\" x="},
         {"button \"Sfondo\" disabled"}},
        {"share choice", std::string(viewer) + "tap @share\nwait 400\n",
         {"button \"Condividi come testo\"", "button \"Condividi come immagine\"", "button \"Condividi\""},
         {"CONDIVIDI COME TESTO"}},
        {"background picker", std::string(viewer) + "tap @background\nwait 600\n",
         {"text \"Immagine\"", "button \"Chiudi\"", "list item \"Foto 1\"", "list item \"Foto 134\"",
          "list item \"Sfumatura 6\" selected", "list item \"Sfumatura 18\""},
         {"button \"Condividi\"", "adjustable", "list item \"Foto 1\" selected"}},
        {"search", search,
         {"button \"Indietro\"", "text field \"Cerca tra le frasi\" value=\"vita\"", "button \"Cerca\"",
          "button \"Pagina 1\" selected", "button \"Pagina successiva\""},
         {"button \"Ricerca\""}},
        {"reminders", reminders,
         {"button \"Indietro\"", "text \"Notifica giornaliera\"", "switch \"Blocca le notifiche\" off",
          "button \"Modifica le categorie\"", "button \"Modifica l'orario\"", "button \"Modifica la frequenza\"",
          "button \"Salva\""},
         {"text \"Blocca le notifiche\"", "text \"SALVA\""}},
        {"time picker", std::string(reminders) + "tap @editTime\nwait 600\n",
         {"button \"Chiudi\"", "adjustable \"Ore\" value=", "adjustable \"Minuti\" value=", "adjustable \"AM o PM\" value="},
         {"button \"Salva\"", "text \"01\"", "text \":\""}},
        {"frequency list", std::string(reminders) + "tap @editFrequency\nwait 600\n",
         {"list item \"30 min\"", "list item \"24 h (una volta al giorno)\" selected"},
         {"button \"Salva\"", "list item \"30 min\" selected"}},
        {"category chooser", std::string(reminders) + "tap @editCategories\nwait 800\n",
         {"text \"Categorie:\"", "button \"Chiudi\"", "list item \"Tutte le categorie\" checked", "list item \"Sport\" checked"},
         {"button \"Salva\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new phone for each case, so no panel, setting or favourite carries over from the one
        // before.
        Phone phone;
        ASSERT_TRUE(phone.ok());
        // A step that failed would leave the app on another screen, where the notSaid checks could
        // pass for the wrong reason.
        ASSERT_THAT(phone.run(home + c.script), Not(HasSubstr("ERROR")));
        // Dumped by a script of its own, so the result holds nothing but controls and each line
        // can be held to the format.
        const std::string dump = phone.run("dump a11y\n");
        expectWellFormed(dump);
        for (const auto& s : c.said) EXPECT_THAT(dump, HasSubstr(s));
        for (const auto& s : c.notSaid) EXPECT_THAT(dump, Not(HasSubstr(s)));
    }
}

// The star's name stays the same whether or not the quote is a favourite; the state word alone
// tells. Each step continues from the one before, so the second tap on the star undoes the first.
TEST(Accessibility, TheStarSaysWhetherTheQuoteIsAFavouriteAndTheAuthorSwitchWhetherTheLineShows) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    phone.run(std::string(home) + viewer);
    EXPECT_THAT(phone.run("dump a11y\n"), HasSubstr("button \"Aggiungi ai preferiti\" unchecked"));
    EXPECT_THAT(phone.run("tap @star\nwait 300\ndump a11y\n"), HasSubstr("button \"Aggiungi ai preferiti\" checked"));
    EXPECT_THAT(phone.run("tap @star\nwait 300\ndump a11y\n"), HasSubstr("button \"Aggiungi ai preferiti\" unchecked"));
    EXPECT_THAT(phone.run("tap @author\nwait 300\ndump a11y\n"), HasSubstr("switch \"Autore\" off"));
    // Hiding the author lasts for one quote: stepping to the next turns the switch on again
    // without a tap.
    EXPECT_THAT(phone.run("tap @next\nwait 300\ndump a11y\n"), AllOf(HasSubstr("switch \"Autore\" on"), HasSubstr("text \"2 di 241\"")));
}

TEST(Accessibility, NoticesAndAlertsAreAnnouncedAsTheyAppear) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    std::vector<std::string> said;
    // Added before the script runs, since it hears just what is announced from then on.
    phone.runtime().accessibility().addAnnounceListener([&said](const std::string& s) { said.push_back(s); });
    // The first back leaves the viewer for the home screen, and the second, pressed there, brings
    // up the exit question.
    phone.run(std::string(home) + viewer + "tap @copy\nwait 1000\ntap @author\nwait 600\nkey back\nwait 600\nkey back\nwait 200\n");
    // Other announcements may come in between, and the order is not checked.
    EXPECT_THAT(said, ::testing::IsSupersetOf({std::string("Frase copiata"), std::string("Autore rimosso"),
                                               std::string("Velmora. Sei sicuro di voler uscire?")}));
}

// A value of `dump screen`.
std::string field(const std::string& dump, const std::string& key) {
    // Takes the first place where the key is followed by an equals sign. A missing key gives an
    // empty string, so two dumps that both lack it compare as equal.
    const auto at = dump.find(key + "=");
    if (at == std::string::npos) return {};
    const auto from = at + key.size() + 1;
    // On a last line without a line break, find() gives npos. The length is then still larger than
    // what is left, and substr() takes the rest.
    return dump.substr(from, dump.find('\n', from) - from);
}

// Tabs until the focused control is the one named; the dump where it is focused.
std::string focusOn(Phone& phone, const std::string& label, int most = 80) {
    // Both quotes and the space after them are part of the search, so "Tema" does not stop at
    // "Tema 1" and "Chiudi" does not stop at "Chiudi il menu".
    const std::string want = "\"" + label + "\" ";
    // Tab is pressed before the first look, so a control that already has the focus is left and
    // must be reached again. The limit ends the search when the name never gets the focus.
    for (int i = 0; i < most; ++i) {
        const std::string dump = phone.run("key tab\ndump a11y\n");
        // Name and focus must be on the same line; otherwise the named control could be on the
        // screen while another one has the focus.
        for (const auto& l : linesOf(dump))
            if (l.find(want) != std::string::npos && l.find(" focused") != std::string::npos) return dump;
    }
    // Does not stop the test: the caller's next keys then go to whatever has the focus.
    ADD_FAILURE() << "Tab never reached " << label;
    return {};
}

// One long session on one phone: each part starts on the screen where the last one ended, so the
// order of the steps matters.
TEST(Accessibility, ByKeysAloneAPersonOpensACategoryStepsQuotesMarksAFavouriteSearchesAndSetsAReminder) {
    Phone phone;
    ASSERT_TRUE(phone.ok());
    phone.run(home);

    focusOn(phone, "Motivazionali");
    EXPECT_THAT(phone.run("key enter\nwait 600\ndump screen\n"), AllOf(HasSubstr("scene=showquote"), HasSubstr("position=0")));
    // Two steps on and one back: 0, 1, 2, then 1. Ending at 1 shows that both arrows work, which a
    // return to 0 would not.
    EXPECT_THAT(phone.run("key right\nwait 300\nkey right\nwait 300\nkey left\nwait 300\ndump screen\n"), HasSubstr("position=1"));
    focusOn(phone, "Aggiungi ai preferiti");
    // The star must keep the focus after it is pressed, or a keyboard user would have to find the
    // place again.
    EXPECT_THAT(phone.run("key space\nwait 300\ndump screen\ndump a11y\n"),
                AllOf(HasSubstr("isFavorite=2"), HasSubstr("button \"Aggiungi ai preferiti\" checked focused")));
    focusOn(phone, "Dimensione del testo");
    // Read before the key is pressed, so the test needs to know neither the starting size nor the
    // size of a step.
    const double size = std::stod(field(phone.run("dump screen\n"), "quoteSize"));
    EXPECT_GT(std::stod(field(phone.run("key up\nwait 100\ndump screen\n"), "quoteSize")), size);

    EXPECT_THAT(phone.run("key escape\nwait 600\ndump scene\n"), HasSubstr("scene1"));
    focusOn(phone, "Ricerca");
    phone.run("key enter\nwait 600\n");
    focusOn(phone, "Cerca tra le frasi");
    // The first enter starts typing in the focused field, and the second sends the search.
    const std::string found = phone.run("key enter\ntype vita\nkey enter\nwait 800\ndump screen\n");
    EXPECT_THAT(found, HasSubstr("query=vita"));
    // The query is shown even when nothing was found, so the count has to be checked as well.
    EXPECT_THAT(found, Not(HasSubstr("count=0")));

    phone.run("key escape\nwait 600\n");
    focusOn(phone, "Notifiche");
    phone.run("key enter\nwait 700\n");
    focusOn(phone, "Modifica l'orario");
    // Taken before the picker opens, to compare with the line shown after saving.
    const std::string before = phone.run("dump screen\n");
    phone.run("key enter\nwait 600\n");
    focusOn(phone, "Ore");
    // The longer wait lets the hour settle before the picker is closed.
    phone.run("key up\nwait 800\n");
    focusOn(phone, "Chiudi");
    phone.run("key enter\nwait 800\n");
    focusOn(phone, "Salva");
    // Space presses a button just as enter does; this way both keys are used on buttons.
    const std::string after = phone.run("key space\nwait 800\ndump screen\n");
    EXPECT_THAT(after, HasSubstr("popup=none"));
    // Fatal, because with an unchanged time the check of the reminder below would prove nothing
    // about the new setting. It also stops when both dumps lack the line, before it is cut into
    // pieces.
    ASSERT_NE(field(after, "timeLine"), field(before, "timeLine"));
    // Saved: the next reminder comes at the new time of day ("10:45 PM" is 22:45).
    const std::string shown = field(after, "timeLine");
    // The line has a fixed layout: hour in the first two characters, AM or PM from the seventh.
    // The remainder by 12 turns 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
    // gives 12 and 10 PM gives 22.
    const int hour = std::stoi(shown.substr(0, 2)) % 12 + (shown.substr(6, 2) == "PM" ? 12 : 0);
    // Hours below 10 get a leading zero to match the two digits of the dump. The three characters
    // from the third are the colon and the minutes, so "09:45 AM" becomes "09:45".
    const std::string at = (hour < 10 ? "0" : "") + std::to_string(hour) + shown.substr(2, 3);
    // The date changes with the day the test runs on, so any digits and dashes are accepted. The
    // colon after the time makes the match end exactly at the minutes.
    EXPECT_THAT(phone.run("dump notifications\n"), ::testing::ContainsRegex("1\\. fire [0-9]+ \\([0-9-]+ " + at + ":"));
}

}  // namespace
}  // namespace simulator
