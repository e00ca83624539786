/*
 * Turns TSV text into quotes, checks them and writes them to a new SQLite file. parseSource judges
 * one line at a time and keeps the quotes that pass; checkCollection then compares counts, wording
 * and author names across files. writeDatabase does no checks of its own and relies on column
 * numbers from 1 to columnCount. Problems are gathered as a list rather than ending at the first.
 */
#include "tools/quotes/quote_source.h"

#include "platform/utf8.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <charconv>
#include <map>
#include <set>
#include <system_error>

namespace tools::quotes {

namespace {

// Yields at least one field, and neighbouring tabs give an empty one: "a<TAB><TAB>b" splits into
// "a", "" and "b". The views point into `line`, so they must not outlive its text.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return fields;
}

bool isSpace(unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

// Folds a code point to the lower-case ASCII letter or digit it stands for, or 0 for anything
// that is not a letter or digit. Covers the Latin-1 and Latin Extended-A letters of European names.
char foldLetter(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return static_cast<char>(cp - 'A' + 'a');
    if ((cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9')) return static_cast<char>(cp);
    // Built on the first call and shared by later ones. Each letter folds to a single character,
    // so "Straße" becomes "strase".
    static const std::map<char32_t, char> folds = [] {
        std::map<char32_t, char> m;
        const auto add = [&m](std::u32string_view letters, char base) {
            for (char32_t c : letters) m[c] = base;
        };
        add(U"ÀÁÂÃÄÅàáâãäåĀāĂăĄą", 'a');
        add(U"ÇçĆćČč", 'c');
        add(U"ÈÉÊËèéêëĒēĖėĘęĚě", 'e');
        add(U"ÌÍÎÏìíîïĪīĮį", 'i');
        add(U"ÑñŃńŇň", 'n');
        add(U"ÒÓÔÕÖØòóôõöøŌōŐő", 'o');
        add(U"ÙÚÛÜùúûüŪūŮůŰű", 'u');
        add(U"ÝýÿŸ", 'y');
        add(U"ŠšŚś", 's');
        add(U"ŽžŹźŻż", 'z');
        add(U"ßẞ", 's');
        add(U"ĹĺĽľŁł", 'l');
        add(U"ŘřŔŕ", 'r');
        add(U"ŤťŢţ", 't');
        add(U"ĎďĐđ", 'd');
        add(U"Ğğ", 'g');
        return m;
    }();
    const auto it = folds.find(cp);
    return it == folds.end() ? '\0' : it->second;
}

}  // namespace

// decode() moves i forward, which is what ends the loop. Empty text counts 0.
long utf8Length(std::string_view text) {
    long n = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!platform::utf8::decode(text, i).valid) return -1;
        ++n;
    }
    return n;
}

std::string duplicateKey(std::string_view text) {
    std::string key;
    bool pendingSpace = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto cp = platform::utf8::decode(text, i);
        const char folded = cp.valid ? foldLetter(cp.value) : '\0';
        if (folded == '\0') {
            // A run of characters that fold to nothing becomes one pending space, written only
            // when another letter follows. This leaves no space at either end: "Élan, vital!"
            // gives "elan vital".
            pendingSpace = !key.empty();
            continue;
        }
        if (pendingSpace) key.push_back(' ');
        pendingSpace = false;
        key.push_back(folded);
    }
    return key;
}

Parsed parseSource(std::string_view text, const std::string& fileName) {
    Parsed out;
    // Checking the whole text first means the later steps can cut at tabs and line feeds, which
    // are ASCII, and still hold valid UTF-8 in each piece.
    if (utf8Length(text) < 0) {
        out.errors.push_back({fileName, 0, "the file is not valid UTF-8"});
        return out;
    }
    int lineNo = 0;
    std::size_t pos = 0;
    // The end is marked by pos = size + 1, so text ending in a line feed gets one last empty line,
    // which is skipped below.
    while (pos <= text.size()) {
        const auto nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        const auto err = [&](std::string message) { out.errors.push_back({fileName, lineNo, std::move(message)}); };
        if (!line.empty() && line.back() == '\r') {
            // The error is recorded but the line is still parsed without the carriage return, so
            // its quote is kept and does not also upset the counts.
            err("carriage return at the end of the line (use LF line ends)");
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') continue;
        const auto fields = splitTabs(line);
        // With another number of fields there is no telling which is which, so the line is dropped
        // without further checks.
        if (fields.size() != 4) {
            err(fmt::format("expected 4 tab-separated fields (phrase, author, columns, source), found {}", fields.size()));
            continue;
        }
        SourceQuote q{std::string(fields[0]), std::string(fields[1]), {}, std::string(fields[3]), fileName, lineNo};
        // The checks below clear this flag instead of leaving the loop, so a line with several
        // faults gets a message for each.
        bool ok = true;
        for (const auto& [name, value] : {std::pair{"phrase", std::string_view(q.phrase)},
                                          std::pair{"author", std::string_view(q.author)},
                                          std::pair{"source", std::string_view(q.source)}}) {
            if (value.empty()) {
                err(fmt::format("empty {}", name));
                ok = false;
            } else if (isSpace(static_cast<unsigned char>(value.front())) ||
                       isSpace(static_cast<unsigned char>(value.back()))) {
                err(fmt::format("leading or trailing white space in the {}", name));
                ok = false;
            }
        }
        // The limit is in code points, not bytes: 280 pass and 281 do not, however many accents
        // they carry.
        if (const long len = utf8Length(q.phrase); len > static_cast<long>(maxPhraseLength)) {
            err(fmt::format("phrase of {} characters, longer than {}", len, maxPhraseLength));
            ok = false;
        }
        if (q.phrase.find('\'') != std::string::npos || q.author.find('\'') != std::string::npos) {
            err("straight apostrophe; write the typographic one (’)");
            ok = false;
        }
        if (q.phrase.find("  ") != std::string::npos) {
            err("two spaces in a row in the phrase");
            ok = false;
        }
        if (!q.author.empty() && q.author != "-" && q.source == "-") {
            err("an attributed quote needs the work it comes from in the source field");
            ok = false;
        }
        std::set<int> seen;
        std::string_view cols = fields[2];
        while (!cols.empty()) {
            const auto comma = cols.find(',');
            const auto item = cols.substr(0, comma);
            int n = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
            // The number must fill the whole item. "3a" stops early, and " 5" or the empty item in
            // "1,,2" does not parse; 0 and 46 fail the range.
            if (ec != std::errc{} || end != item.data() + item.size() || n < 1 || n > columnCount) {
                err(fmt::format("bad column \"{}\" (a number from 1 to {})", item, columnCount));
                ok = false;
            } else if (!seen.insert(n).second) {
                err(fmt::format("column {} named twice", n));
                ok = false;
            } else {
                q.columns.push_back(n);
            }
            if (comma == std::string_view::npos) break;
            cols.remove_prefix(comma + 1);
            // After "3," nothing remains and the loop would end quietly, so the trailing comma has
            // to be caught here.
            if (cols.empty()) {
                err("trailing comma in the columns");
                ok = false;
            }
        }
        // An empty list may just mean that its items were bad and already reported, hence the test
        // of ok.
        if (q.columns.empty() && ok) {
            err("the quote belongs to no category");
            ok = false;
        }
        if (ok) out.quotes.push_back(std::move(q));
    }
    return out;
}

std::vector<SourceError> checkCollection(std::span<const SourceQuote> quotes, const Expected& expected) {
    std::vector<SourceError> errors;
    if (static_cast<int>(quotes.size()) != expected.quotes)
        errors.push_back({"", 0, fmt::format("{} quotes, the catalogue expects {}", quotes.size(), expected.quotes)});

    std::array<int, columnCount> counts{};
    // The index is not checked here; parseSource lets through only numbers from 1 to columnCount.
    for (const auto& q : quotes)
        for (int n : q.columns) ++counts[static_cast<std::size_t>(n - 1)];
    for (int n = 1; n <= columnCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (counts[i] != expected.perColumn[i])
            errors.push_back({"", 0, fmt::format("column c{} has {} quotes, the catalogue expects {}", n, counts[i],
                                                 expected.perColumn[i])});
    }

    std::map<std::string, const SourceQuote*> byKey;
    for (const auto& q : quotes) {
        // emplace keeps the first quote under a key, so later repeats point back to that one. The
        // map holds pointers into `quotes`, which stays unchanged meanwhile.
        const auto [it, inserted] = byKey.emplace(duplicateKey(q.phrase), &q);
        if (!inserted)
            errors.push_back({q.file, q.line, fmt::format("same words as {}:{}: \"{}\"", it->second->file,
                                                          it->second->line, q.phrase)});
    }

    std::map<std::string, std::string> authorSpelling;
    for (const auto& q : quotes) {
        if (q.author == "-") continue;
        // Names with the same key must match exactly: "Émile" and "Emile" share the key "emile",
        // so whichever comes second is reported against the first.
        const auto [it, inserted] = authorSpelling.emplace(duplicateKey(q.author), q.author);
        if (!inserted && it->second != q.author)
            errors.push_back({q.file, q.line, fmt::format("author spelled \"{}\" here and \"{}\" elsewhere", q.author,
                                                          it->second)});
    }
    return errors;
}

std::string writeDatabase(std::span<const SourceQuote> quotes, const std::filesystem::path& target) {
    const auto temp = std::filesystem::path(target).concat(".building");
    std::error_code ec;
    // A file left by an interrupted run would already contain tabla and make CREATE TABLE fail.
    std::filesystem::remove(temp, ec);
    try {
        {
            // The inner block closes the connection before the rename, so the finished file is
            // moved with nothing open on it.
            SQLite::Database db(temp.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            std::string columns;
            for (int n = 1; n <= columnCount; ++n) columns += fmt::format(", c{} INTEGER", n);
            db.exec(fmt::format("CREATE TABLE tabla (id INTEGER PRIMARY KEY, id2 INTEGER, phrase TEXT UNIQUE, "
                                "author TEXT{}, favourites INTEGER)",
                                columns));
            std::string names = "id, id2, phrase, author";
            std::string marks = "?, ?, ?, ?";
            for (int n = 1; n <= columnCount; ++n) {
                names += fmt::format(", c{}", n);
                marks += ", ?";
            }
            names += ", favourites";
            // favourites gets the literal 1, not a parameter, so the bound positions end with the
            // last category column.
            marks += ", 1";
            SQLite::Transaction tx(db);
            SQLite::Statement insert(db, fmt::format("INSERT INTO tabla ({}) VALUES ({})", names, marks));
            int id = 0;
            for (const auto& q : quotes) {
                ++id;
                insert.bind(1, id);
                insert.bind(2, id);
                insert.bind(3, q.phrase);
                insert.bind(4, q.author);
                // Bindings survive reset(), so without this the categories of the previous quote
                // would carry over. Parameters 1 to 4 come first, which puts c1 at 5 and c45 at
                // 49.
                for (int n = 1; n <= columnCount; ++n) insert.bind(4 + n);  // NULL: not in the category
                for (int n : q.columns) insert.bind(4 + n, 2);
                insert.exec();
                insert.reset();
            }
            tx.commit();
            // SQLite refuses VACUUM inside a transaction, so it has to follow the commit.
            db.exec("VACUUM");
        }
        std::filesystem::rename(temp, target);
    } catch (const std::exception& e) {
        // The target has not been replaced at this point; only the unfinished file goes.
        std::filesystem::remove(temp, ec);
        return e.what();
    }
    return {};
}

}  // namespace tools::quotes
