#include "screens/showquote/quote_source.h"

#include <utility>

#include "services/catalogue.h"

#include <fmt/format.h>

#include <random>

namespace screens::showquote {

bool QuoteSource::chooseSet() {
    m_s.query = "SELECT * FROM tabla";
    m_s.countQuery = "SELECT count(*) FROM tabla";
    m_s.setKnown = true;
    const int myType = m_s.currentParams.myType.value_or(myTypeAll);
    if (myType == myTypeFavourites) {
        m_s.query += " WHERE favourites = 2";
        m_s.countQuery += " WHERE favourites = 2";
    } else if (myType != myTypeAll) {
        const std::string category = m_s.currentParams.category.value_or("");
        const auto column = services::columnForCategory(category);
        say(fmt::format("category {} column {}", category, column ? std::to_string(*column) : std::string("none")));
        if (!column) {
            m_s.setKnown = false;
            return false;
        }
        const std::string where = fmt::format(" WHERE c{}=2", *column);
        m_s.query += where;
        m_s.countQuery += where;
    }
    return true;
}

int QuoteSource::statement(const std::string& sql, const services::RowCallback& onRow) {
    auto& db = m_ctx.myModules.database;
    db.openDB();
    std::optional<services::NotificationScheduler::StatementPause> pause;
    if (m_ctx.myModules.scheduler) pause.emplace(*m_ctx.myModules.scheduler);
    return db.exec(sql, onRow);
}

bool QuoteSource::count() {
    std::optional<std::int64_t> counted;
    const int rc = statement(m_s.countQuery, [&](const services::Row& row) {
        counted = row.integer(0);
        return false;
    });
    if (rc != 0 || !counted) {
        say(fmt::format("count failed ({})", rc));
        return false;
    }
    m_s.total = *counted;
    m_s.needCount = false;
    // An id from outside (a stale notification, a search result from another database) may lie
    // past the set: show its last quote rather than an empty card with an impossible indicator.
    if (m_s.total > 0 && m_s.position > m_s.total - 1) m_s.position = m_s.total - 1;
    setIndicator(IndicatorForm::Entry);
    return true;
}

void QuoteSource::toggleFavourite() {
    m_s.isFavorite = m_s.isFavorite == 2 ? 1 : 2;
    const std::string sql =
        fmt::format("UPDATE tabla SET favourites = {} WHERE id = {}", *m_s.isFavorite, m_s.currentId);
    say(fmt::format("favourites {}", *m_s.isFavorite));
    say(sql);
    statement(sql);
    if (m_s.currentParams.myType.value_or(myTypeAll) == myTypeFavourites) {
        --m_s.total;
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
    const std::string sql = fmt::format("UPDATE tabla SET favourites = {} WHERE id = {}", value, target.id);
    say(fmt::format("favourites {} for the quote shown when the star was tapped", value));
    say(sql);
    statement(sql);
    if (m_s.currentParams.myType.value_or(myTypeAll) != myTypeFavourites) return;
    // It leaves the set of favourites; the quote shown keeps its place in what remains.
    --m_s.total;
    if (target.position < m_s.position) --m_s.position;
    if (m_s.total <= 0) {
        m_s.total = 0;
        m_s.position = 0;
    }
    setIndicator(IndicatorForm::Step);
}

LoadResult QuoteSource::read(bool keepSize) {
    std::optional<LoadedQuote> loaded;
    const std::string sql = fmt::format("{} LIMIT 1 OFFSET {}", m_s.query, m_s.position);
    const int rc = statement(sql, [&](const services::Row& row) {
        LoadedQuote q;
        q.id = row.integer(0).value_or(0);
        q.phrase = row.text(2).value_or("");
        q.author = row.text(3).value_or("");
        const auto fav = row.integer(row.columnCount() - 1);
        if (fav) q.favourite = static_cast<int>(*fav);
        q.keepSize = keepSize;
        loaded = std::move(q);
        return false;
    });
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
        const auto target = std::exchange(m_star, std::nullopt);
        if (target && target->id != m_s.currentId && m_s.total > 0) {
            toggleFavouriteOf(*target);
            return Stop{};
        }
        if (m_s.total > 0) toggleFavourite();
    }
    return read(request == Request::ToggleFavourite);
}

std::string QuoteSource::indicatorText(std::int64_t position, std::int64_t total, IndicatorForm form) {
    const std::int64_t shown = total > 0 ? position + 1 : 0;
    return form == IndicatorForm::Entry ? fmt::format("{} / {}", shown, total) : fmt::format("{}  /  {}", shown, total);
}

void QuoteSource::setIndicator(IndicatorForm form) { m_s.indicator = indicatorText(m_s.position, m_s.total, form); }

}  // namespace screens::showquote
