/*
 * Keeps the viewer's place in a set of quotes and turns each request into a database read.
 * chooseSet fixes the condition, count fetches the matching ids or reuses kept ones, and loadQuote
 * moves the position and reads the row whose id stands there. Sets are shared as immutable objects
 * between the cache and the set shown, so a change replaces a set instead of editing it. The
 * position counts from zero, and chooseSet has to run before the first loadQuote.
 */
#include "screens/showquote/quote_source.h"

#include <utility>

#include "services/catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace screens::showquote {

namespace {
// Doubles as the cache key under which writeFavourite finds the favourites. The leading space lets
// it be appended straight to a statement.
constexpr const char* favouritesWhere = " WHERE favourites = 2";
}  // namespace

// Holds the ids from first to first + count - 1 without storing them: run(5, 3) stands for 5, 6
// and 7.
SetIds SetIds::run(std::int64_t first, std::int64_t count) {
    SetIds out;
    out.m_isRun = true;
    out.m_first = first;
    out.m_count = count;
    return out;
}

// The ids must arrive in ascending order, since with() finds its place by binary search.
SetIds SetIds::list(std::vector<std::int64_t> ids) {
    SetIds out;
    out.m_ids = std::move(ids);
    return out;
}

// There is no bounds check here; read() tests the position against size() first.
std::int64_t SetIds::at(std::int64_t position) const {
    return m_isRun ? m_first + position : m_ids[static_cast<std::size_t>(position)];
}

// Works on a copy because the original may be shared by the cache and the set shown. Adding 5 to
// 3, 7, 9 finds 7 as the first id not below it and gives 3, 5, 7, 9. Adding an id already there,
// or removing one that is not, changes nothing.
SetIds SetIds::with(std::int64_t id, bool in) const {
    if (m_isRun) return *this;  // only the whole collection is a run, and every id is in it
    SetIds out = *this;
    const auto at = std::lower_bound(out.m_ids.begin(), out.m_ids.end(), id);
    const bool there = at != out.m_ids.end() && *at == id;
    if (in && !there) out.m_ids.insert(at, id);
    if (!in && there) out.m_ids.erase(at);
    return out;
}

bool QuoteSource::chooseSet() {
    m_s.query = "SELECT * FROM tabla";
    m_s.countQuery = "SELECT count(*) FROM tabla";
    m_s.setKnown = true;
    m_where.clear();
    // Until count() puts a set here again, read() answers NoQuote, so no row of the former set can
    // be shown under the new condition.
    m_set.reset();
    const int myType = m_s.currentParams.myType.value_or(myTypeAll);
    if (myType == myTypeFavourites) {
        m_where = favouritesWhere;
        m_s.query += m_where;
        m_s.countQuery += m_where;
    } else if (myType != myTypeAll) {
        const std::string category = m_s.currentParams.category.value_or("");
        const auto column = services::columnForCategory(category);
        say(fmt::format("category {} column {}", category, column ? std::to_string(*column) : std::string("none")));
        if (!column) {
            // loadQuote checks this flag first and answers HuboError, which keeps the
            // whole-collection statements set above from standing in for the unknown category.
            m_s.setKnown = false;
            return false;
        }
        m_where = fmt::format(" WHERE c{}=2", *column);
        m_s.query += m_where;
        m_s.countQuery += m_where;
    }
    return true;
}

int QuoteSource::statement(const std::string& sql, const services::RowCallback& onRow,
                           const std::vector<services::Parameter>& parameters) {
    auto& db = m_ctx.myModules.database;
    db.openDB();
    // The pause lasts until this function returns, so it covers the whole of exec. It is optional
    // because there may be no scheduler.
    std::optional<services::NotificationScheduler::StatementPause> pause;
    if (m_ctx.myModules.scheduler) pause.emplace(*m_ctx.myModules.scheduler);
    return db.exec(sql, parameters, onRow);
}

// The whole collection numbered without gaps is the run of its first and last id: it is counted
// and never listed. Any other set is listed, which an index of its condition makes as cheap as the
// set is small.
std::shared_ptr<const SetIds> QuoteSource::readSet() {
    std::optional<std::int64_t> total, first, last;
    if (m_where.empty()) {
        const int rc = statement("SELECT (SELECT count(*) FROM tabla), (SELECT min(id) FROM tabla), "
                                 "(SELECT max(id) FROM tabla)",
                                 [&](const services::Row& row) {
                                     total = row.integer(0);
                                     first = row.integer(1);
                                     last = row.integer(2);
                                     return false;
                                 });
        if (rc != 0 || !total) return nullptr;
        // An empty table has no first or last id. It yields an empty set, since a null pointer
        // means that the read failed.
        if (*total == 0) return std::make_shared<const SetIds>(SetIds::list({}));
        // Ids 1 to 335 with a count of 335 make a run. With one id missing inside, the count is
        // 334 while the span is still 335, so the ids are listed below.
        if (first && last && *last - *first + 1 == *total)
            return std::make_shared<const SetIds>(SetIds::run(*first, *total));
    }
    std::vector<std::int64_t> ids;
    const int rc = statement("SELECT id FROM tabla" + m_where + " ORDER BY id", [&](const services::Row& row) {
        if (const auto id = row.integer(0)) ids.push_back(*id);
        return true;
    });
    if (rc != 0) return nullptr;
    return std::make_shared<const SetIds>(SetIds::list(std::move(ids)));
}

// Fills m_set and the total, from the cache when the change counter has not moved. On failure
// needCount stays true, so the next request that gets this far tries again.
bool QuoteSource::count() {
    auto& db = m_ctx.myModules.database;
    db.openDB();
    const std::int64_t changes = db.changeCount();
    if (changes != m_setsChanges) {
        m_sets.clear();
        m_setsChanges = changes;
    }
    auto& kept = m_sets[m_where];
    if (!kept) kept = readSet();
    if (!kept) {
        // The lookup above has already inserted a null entry. It must go, because writeFavourite
        // dereferences whatever it finds under the favourites' key.
        m_sets.erase(m_where);
        say("count failed");
        return false;
    }
    m_set = kept;
    m_s.total = m_set->size();
    m_s.needCount = false;
    // An id from outside (a stale notification, a search result from another database) may lie
    // past the set: show its last quote rather than an empty card with an impossible indicator.
    if (m_s.total > 0 && m_s.position > m_s.total - 1) m_s.position = m_s.total - 1;
    setIndicator(IndicatorForm::Entry);
    return true;
}

void QuoteSource::writeFavourite(std::int64_t id, int value) {
    const std::string sql = fmt::format("UPDATE tabla SET favourites = {} WHERE id = {}", value, id);
    say(sql);
    auto& db = m_ctx.myModules.database;
    // Taken before the update, for afterwards a change made elsewhere could not be told from this
    // one. With the kept counter at 12, the sets survive only if it reads 12 here and 13 after the
    // update.
    const bool keptValid = db.changeCount() == m_setsChanges;
    const int rc = statement(sql);
    // The sets kept stay true when the only change since they were read is this one row.
    if (const std::int64_t changes = db.changeCount(); keptValid && rc == 0 && changes == m_setsChanges + 1) {
        m_setsChanges = changes;
        if (const auto favourites = m_sets.find(favouritesWhere); favourites != m_sets.end())
            favourites->second = std::make_shared<const SetIds>(favourites->second->with(id, value == 2));
    } else {
        m_sets.clear();
    }
    // In the favourites the quote leaves the set shown, whatever the update did.
    if (m_set && m_s.currentParams.myType.value_or(myTypeAll) == myTypeFavourites)
        m_set = std::make_shared<const SetIds>(m_set->with(id, false));
}

void QuoteSource::toggleFavourite() {
    // 2 means favourite; any other value, or none at all, becomes 2.
    m_s.isFavorite = m_s.isFavorite == 2 ? 1 : 2;
    say(fmt::format("favourites {}", *m_s.isFavorite));
    writeFavourite(m_s.currentId, *m_s.isFavorite);
    if (m_s.currentParams.myType.value_or(myTypeAll) == myTypeFavourites) {
        --m_s.total;
        // Without the quote, the same position names the one that followed it. Only at the end
        // must it step back: position 4 of 5 becomes position 3 of 4.
        if (m_s.total > 0 && m_s.position == m_s.total) --m_s.position;
        if (m_s.total <= 0) {
            m_s.total = 0;
            m_s.position = 0;
        }
        setIndicator(IndicatorForm::Step);
    }
}

void QuoteSource::markStarTarget() { m_star = StarTarget{m_s.currentId, m_s.isFavorite, m_s.position}; }

void QuoteSource::toggleFavouriteOf(const StarTarget& target) {
    const int value = target.favourite == 2 ? 1 : 2;
    say(fmt::format("favourites {} for the quote shown when the star was tapped", value));
    writeFavourite(target.id, value);
    if (m_s.currentParams.myType.value_or(myTypeAll) != myTypeFavourites) return;
    // It leaves the set of favourites; the quote shown keeps its place in what remains.
    --m_s.total;
    // Ids behind the removed one move up by one. If the star was tapped at position 2 and the
    // viewer is now at 3, position 2 names the quote still on screen.
    if (target.position < m_s.position) --m_s.position;
    if (m_s.total <= 0) {
        m_s.total = 0;
        m_s.position = 0;
    }
    setIndicator(IndicatorForm::Step);
}

LoadResult QuoteSource::read(bool keepSize) {
    // Past the end of the set (an empty one, or the last favourite gone) there is no row to read.
    if (!m_set || m_s.position < 0 || m_s.position >= m_set->size()) return NoQuote{};
    std::optional<LoadedQuote> loaded;
    const services::Parameter id{m_set->at(m_s.position)};
    const int rc = statement("SELECT * FROM tabla WHERE id = ?", [&](const services::Row& row) {
        LoadedQuote q;
        q.id = row.integer(0).value_or(0);
        q.phrase = row.text(2).value_or("");
        q.author = row.text(3).value_or("");
        // SELECT * is read by column position: id at 0, phrase at 2, author at 3 and the favourite
        // mark last. A column added at the end of the table would be taken for the mark.
        const auto fav = row.integer(row.columnCount() - 1);
        if (fav) q.favourite = static_cast<int>(*fav);
        q.keepSize = keepSize;
        loaded = std::move(q);
        return false;
    }, {id});
    if (rc != 0) {
        say(fmt::format("read failed ({})", rc));
        return HuboError{};
    }
    if (!loaded) return NoQuote{};
    say(fmt::format("favourites read {}", loaded->favourite ? std::to_string(*loaded->favourite) : "none"));
    m_s.currentId = loaded->id;
    return *loaded;
}

LoadResult QuoteSource::loadQuote(Request request) {
    if (!m_s.setKnown) return HuboError{};
    // Steps within a counted set skip the count. At either end Stop is returned with the position
    // and the indicator unchanged.
    if (request != Request::Initial && request != Request::ToggleFavourite && m_s.total > 0) {
        switch (request) {
            case Request::Previous:
                if (m_s.position <= 0) return Stop{};
                --m_s.position;
                break;
            case Request::Next:
                if (m_s.position >= m_s.total - 1) return Stop{};
                ++m_s.position;
                break;
            case Request::Random: {
                std::uniform_int_distribution<std::int64_t> draw(1, m_s.total);
                m_s.position = draw(m_ctx.random) - 1;
                break;
            }
            default: break;
        }
        setIndicator(IndicatorForm::Step);
        return read(false);
    }
    if (m_s.needCount && !count()) return HuboError{};
    if (request == Request::ToggleFavourite) {
        // The mark is taken out as it is read, so it serves one toggle and cannot redirect a later
        // one.
        const auto target = std::exchange(m_star, std::nullopt);
        if (target && target->id != m_s.currentId && m_s.total > 0) {
            toggleFavouriteOf(*target);
            return Stop{};
        }
        if (m_s.total > 0) toggleFavourite();
    }
    return read(request == Request::ToggleFavourite);
}

// Position 0 of 335 reads 1 / 335, and an empty set 0 / 0. The Step form has two spaces on each
// side of the slash.
std::string QuoteSource::indicatorText(std::int64_t position, std::int64_t total, IndicatorForm form) {
    const std::int64_t shown = total > 0 ? position + 1 : 0;
    return form == IndicatorForm::Entry ? fmt::format("{} / {}", shown, total) : fmt::format("{}  /  {}", shown, total);
}

void QuoteSource::setIndicator(IndicatorForm form) { m_s.indicator = indicatorText(m_s.position, m_s.total, form); }

}  // namespace screens::showquote
