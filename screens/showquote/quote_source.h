#pragma once
// Which quotes the viewer shows and where it is among them: the set's statements from the scene
// parameters, the count, the read of one quote, stepping and the favourite toggle's update, and
// the position indicator.
//
// The count reads the set as its ids in stored order (the whole collection, numbered without
// gaps, as the run of its first and last id), and the quote at a position is then read by its id:
// a step, a jump and the star cost the same at any position and in a set of any size. Sets read
// are kept until the database changes, which its change counter tells; the star's own change
// is written into them.
//
// Every statement pauses the reminder scheduler's timer while it runs (the timer reads the same
// connection); only whole numbers are ever written into a statement's text.

#include "services/context.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace screens::showquote {

inline constexpr int myTypeFavourites = 2;
inline constexpr int myTypeAll = 3;

enum class Request { Initial, Previous, Random, Next, ToggleFavourite };

struct LoadedQuote {
    std::string phrase;
    std::string author;
    std::optional<int> favourite;
    std::int64_t id = 0;
    bool keepSize = false;
};
struct NoQuote {};
struct Stop {};
struct HuboError {};
using LoadResult = std::variant<LoadedQuote, NoQuote, Stop, HuboError>;

enum class IndicatorForm { Entry, Step };

// The ids of a set in stored order.
class SetIds {
public:
    static SetIds run(std::int64_t first, std::int64_t count);
    static SetIds list(std::vector<std::int64_t> ids);

    std::int64_t size() const { return m_isRun ? m_count : static_cast<std::int64_t>(m_ids.size()); }
    // The id at `position` (0 … size − 1).
    std::int64_t at(std::int64_t position) const;
    // A copy with `id` in the set, or not; `ids` ascending, as stored.
    SetIds with(std::int64_t id, bool in) const;

private:
    bool m_isRun = false;
    std::int64_t m_first = 1, m_count = 0;
    std::vector<std::int64_t> m_ids;
};

// The viewer's state of its set (the names are the viewer's own).
struct SourceState {
    std::string query;
    std::string countQuery;
    std::int64_t position = 0;
    std::int64_t total = 0;
    bool needCount = true;
    std::int64_t currentId = 0;
    std::optional<int> isFavorite;
    services::SceneParams currentParams;
    // Empty when the parameters named a category that is not in the catalogue: nothing is read.
    bool setKnown = false;
    std::string indicator = "23 / 335";
};

class QuoteSource {
public:
    explicit QuoteSource(services::Context& ctx) : m_ctx(ctx) {}

    const SourceState& state() const { return m_s; }
    SourceState& state() { return m_s; }

    // The statements of the set that `currentParams` names; false for a category name that the
    // catalogue does not hold (then no statement will run until the next entry).
    bool chooseSet();

    // A favourite toggle (Request::ToggleFavourite) is for the quote shown when the star was
    // tapped: marked here, at the star's release. When the viewer has moved on before the toggle
    // runs (an arrow acts at once, the star 20 ms later), that quote is marked or unmarked and
    // the one shown now stays as it is (Stop); without a mark the toggle is for the one shown.
    LoadResult loadQuote(Request request = Request::Initial);
    void markStarTarget();

    void setIndicator(IndicatorForm form);
    static std::string indicatorText(std::int64_t position, std::int64_t total, IndicatorForm form);

private:
    bool count();
    std::shared_ptr<const SetIds> readSet();
    LoadResult read(bool keepSize);
    void toggleFavourite();
    struct StarTarget {
        std::int64_t id = 0;
        std::optional<int> favourite;
        std::int64_t position = 0;
    };
    void toggleFavouriteOf(const StarTarget& target);
    // Writes `favourites` of one quote, and the change into the sets kept.
    void writeFavourite(std::int64_t id, int value);
    int statement(const std::string& sql, const services::RowCallback& onRow = {},
                  const std::vector<services::Parameter>& parameters = {});
    void say(const std::string& line) const { m_ctx.log("showquote: " + line); }

    services::Context& m_ctx;
    SourceState m_s;
    std::optional<StarTarget> m_star;
    std::string m_where;  // the set's condition, as its statements append it
    std::shared_ptr<const SetIds> m_set;
    // Sets read since the database last changed, by condition.
    std::map<std::string, std::shared_ptr<const SetIds>> m_sets;
    std::int64_t m_setsChanges = -1;
};

}  // namespace screens::showquote
