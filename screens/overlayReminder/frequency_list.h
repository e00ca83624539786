#pragma once
// The frequency list: a box of nine rows, one per entry of the frequency table, each with a
// selector mark and its text; the marker sits on the pending frequency. Releasing on a row moves
// the marker there and hands its value to the screen at once; the list closes 100 ms later.
// A release on the screen's dim layer also closes it.

#include "engine/image.h"
#include "engine/text.h"
#include "screens/common/popup.h"
#include "services/context.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace screens::overlayReminder {

inline constexpr double frequencyCloseDelayMs = 100;

class FrequencyList : public std::enable_shared_from_this<FrequencyList> {
public:
    using Chosen = std::function<void(std::int64_t frequency)>;
    static std::shared_ptr<FrequencyList> create(services::Context& ctx, engine::Group& layer, Chosen onChosen,
                                                 std::function<void()> onClosed);

    void open(std::int64_t pending);
    void close() { m_popup->close(); }
    bool isOpen() const { return m_popup->isOpen(); }
    // The row the marker is on, from 0.
    std::size_t marked() const { return m_marked; }

private:
    FrequencyList(engine::Runtime& runtime, Chosen onChosen) : m_runtime(runtime), m_onChosen(std::move(onChosen)) {}
    void mark(std::size_t row);
    void released(std::size_t row);

    engine::Runtime& m_runtime;
    Chosen m_onChosen;
    std::shared_ptr<engine::Group> m_group;
    // Per row, the mark shown when the row is (first) or is not (second) the marked one.
    std::vector<std::pair<std::shared_ptr<engine::Image>, std::shared_ptr<engine::Image>>> m_marks;
    std::vector<std::shared_ptr<engine::Rect>> m_zones;
    std::shared_ptr<Popup> m_popup;
    std::size_t m_marked = 0;
    unsigned m_opening = 0;  // a close timer from an earlier opening leaves a new one alone
};

}  // namespace screens::overlayReminder
