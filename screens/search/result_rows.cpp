#include "screens/search/result_rows.h"

#include "screens/search/word_wrap.h"
#include "services/text_helpers.h"
#include "style/fonts.h"

namespace screens::search {
namespace {

using namespace engine;

constexpr const char* rowFont = "Lato-Regular.ttf";
constexpr double phraseSize = style::Fonts::fontSizeBody1;
constexpr double authorSize = phraseSize / 2 + 8;
constexpr double eyeSize = 24;
constexpr double eyeInset = 16;  // from the right edge to the eye's centre
const Color textColor{1, 1, 1, 1};
const Color dimmed{1, 1, 1, 0.62};
const Color separatorColor{0, 0, 0, 0.35};

}  // namespace

ResultRows::ResultRows(Runtime& runtime, const std::shared_ptr<widgets::ScrollView>& list, PressHandler onRelease)
    : m_rt(runtime), m_list(list), m_onRelease(std::move(onRelease)) {
    m_group = list->content().add<Group>();
    m_group->setName("search rows");
}

double ResultRows::height() const { return m_rows.empty() ? 0 : m_rows.back().top + m_rows.back().height; }

double ResultRows::add(const services::Quote& quote) {
    auto list = m_list.lock();
    const double w = list->viewWidth();
    const std::size_t index = m_rows.size();

    ResultRow row;
    row.id = quote.id;
    row.top = height();
    row.group = m_group->add<Group>();
    row.group->setName("result " + std::to_string(quote.id));
    row.group->setPosition(0, row.top);

    const auto& fonts = m_rt.fontLibrary();
    row.phrase = addWrappedText(*row.group, fonts,
                                TextOptions(services::trim(quote.phrase), rowFont, phraseSize)
                                    .aligned(TextAlign::Center)
                                    .colored(textColor),
                                phraseWrapLimit, w - 2 * style::Fonts::horizPadd);
    row.phrase->setName("row phrase");
    row.phrase->setAnchor(0.5, 0);
    row.phrase->setPosition(w / 2, rowMarginTop);
    double bottom = rowMarginTop + row.phrase->height();

    const std::string author = services::trim(quote.author);
    if (!author.empty() && author != "-") {
        row.author = row.group->add<Text>(fonts, TextOptions(author, rowFont, authorSize)
                                                     .aligned(TextAlign::Center)
                                                     .colored(dimmed));
        if (row.author->measuredWidth() > w - 2 * style::Fonts::horizPadd)
            row.author->setWrapWidth(w - 2 * style::Fonts::horizPadd);
        row.author->setName("row author");
        row.author->setAnchor(0.5, 0);
        row.author->setPosition(w / 2, bottom + rowMarginGap);
        bottom += rowMarginGap + row.author->height();
    }
    row.height = bottom + rowMarginBottom;

    row.background = std::make_shared<Rect>(w, row.height);
    row.background->setAnchor(0, 0);
    row.group->insert(0, row.background);

    auto separator = row.group->add<Rect>(w, 1);
    separator->setAnchor(0, 1);
    separator->setPosition(0, row.height);
    separator->setFillColor(separatorColor);

    auto eye = row.group->add<Image>("assets/icon-font/visibility.png", eyeSize, eyeSize);
    eye->setPosition(w - eyeInset, row.height / 2);
    eye->setAlpha(0.55);

    row.touch = row.group->add<Rect>(w, row.height);
    row.touch->setName("row " + std::to_string(index + 1));
    row.touch->setAnchor(0, 0);
    row.touch->setAlpha(0);
    row.touch->setHitTestable(true);

    PressOptions press;
    press.drift = DriftTest::Off;
    press.handOffDistance = widgets::ScrollView::kHandOffDistance;
    press.handOff = list->handOff();
    press.onRelease = [this, index](PressControl& control) {
        if (m_onRelease && index < m_rows.size()) m_onRelease(index, control);
    };
    row.control = PressControl::attach(*row.touch, std::move(press));

    paint(row);
    m_rows.push_back(std::move(row));
    return m_rows.back().height;
}

void ResultRows::clear() {
    for (auto& row : m_rows) row.group->removeSelf();
    m_rows.clear();
}

void ResultRows::select(std::size_t index) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].selected = i == index;
        paint(m_rows[i]);
    }
}

const ResultRow* ResultRows::selected() const {
    for (const auto& row : m_rows)
        if (row.selected) return &row;
    return nullptr;
}

void ResultRows::recolor(const RowColors& colors) {
    m_colors = colors;
    for (auto& row : m_rows) paint(row);
}

void ResultRows::paint(ResultRow& row) const {
    row.background->setFill(Fill::linear(row.selected ? m_colors.accent : m_colors.light, m_colors.dark));
}

}  // namespace screens::search
