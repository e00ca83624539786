/*
 * Turns quotes into rows of varying height in a pressable list and keeps a record of each row for
 * selecting and recolouring. add() measures the texts first, asks the list for a cell of the
 * resulting height, then fills the cell and makes it pressable. Row records and list cells share
 * their indexes, so the two are added and cleared together. The last colours given are remembered,
 * and paint() applies them to new, selected and recoloured rows alike.
 */
#include "screens/search/result_rows.h"

#include "screens/search/word_wrap.h"
#include "services/text_helpers.h"
#include "style/fonts.h"

namespace screens::search {
namespace {

using namespace engine;

constexpr const char* rowFont = "Lato-Regular.ttf";
constexpr double phraseSize = style::Fonts::fontSizeBody1;
// A phrase size of 32 would give an author size of 32 / 2 + 8 = 24.
constexpr double authorSize = phraseSize / 2 + 8;
constexpr double eyeSize = 24;
constexpr double eyeInset = 16;  // from the right edge to the eye's centre
const Color textColor{1, 1, 1, 1};
const Color dimmed{1, 1, 1, 0.62};
const Color separatorColor{0, 0, 0, 0.35};

}  // namespace

// The texts are centred, so the room they keep from the eye at the right they keep at the left.
double resultTextWidth(double rowWidth) { return rowWidth - 2 * (eyeInset + eyeSize / 2 + eyeGap); }

ResultRows::ResultRows(Runtime& runtime, std::shared_ptr<PressableList> list, PressHandler onRelease)
    : m_rt(runtime), m_list(std::move(list)), m_onRelease(std::move(onRelease)) {}

// Rows are stacked without reordering, so the last one's lower edge is the height of them all; an
// empty list gives 0.
double ResultRows::height() const { return m_rows.empty() ? 0 : m_rows.back().top + m_rows.back().height; }

double ResultRows::add(const services::Quote& quote) {
    const double w = m_list->cellWidth();
    const double textWidth = resultTextWidth(w);
    const std::size_t index = m_rows.size();
    const auto& fonts = m_rt.fontLibrary();

    // The texts first: they decide the row's height.
    auto phrase = makeWrappedText(
        fonts, TextOptions(services::trim(quote.phrase), rowFont, phraseSize).aligned(TextAlign::Center).colored(textColor),
        phraseWrapLimit, textWidth);
    phrase->setName("row phrase");
    phrase->setAnchor(0.5, 0);
    phrase->setPosition(w / 2, rowMarginTop);
    // `bottom` runs down the row as texts are placed. A phrase 80 high ends at 100, an author 24
    // high at 100 + 8 + 24 = 132, and the lower margin makes the row 154; without an author it is
    // 122.
    double bottom = rowMarginTop + phrase->height();
    std::shared_ptr<Text> author;
    // An author that is blank after trimming, or just "-", counts as none: no text, no gap and a
    // null pointer in the record.
    if (const std::string name = services::trim(quote.author); !name.empty() && name != "-") {
        author = std::make_shared<Text>(fonts, TextOptions(name, rowFont, authorSize).aligned(TextAlign::Center).colored(dimmed));
        if (author->measuredWidth() > textWidth) author->setWrapWidth(textWidth);
        author->setName("row author");
        author->setAnchor(0.5, 0);
        author->setPosition(w / 2, bottom + rowMarginGap);
        bottom += rowMarginGap + author->height();
    }
    const double height = bottom + rowMarginBottom;

    ListCell& cell = m_list->addRow("result " + std::to_string(quote.id), height);
    ResultRow row;
    row.id = quote.id;
    row.top = cell.top;
    row.height = height;
    row.group = cell.group;
    // The background goes in first so that the texts inserted after it are drawn on top.
    row.background = row.group->add<Rect>(w, height);
    row.background->setAnchor(0, 0);
    row.group->insert(phrase);
    row.phrase = phrase;
    if (author) row.group->insert(author);
    row.author = author;

    auto separator = row.group->add<Rect>(w, 1);
    separator->setAnchor(0, 1);
    separator->setPosition(0, height);
    separator->setFillColor(separatorColor);
    auto eye = row.group->add<Image>("assets/icon-font/visibility.png", eyeSize, eyeSize);
    eye->setName("row eye");
    eye->setPosition(w - eyeInset, height / 2);
    eye->setAlpha(0.55);

    CellPress press;
    press.zoneName = "row " + std::to_string(index + 1);
    press.label = phrase->text();
    if (author) press.hint = author->text();
    // The handler captures `this`, so the object must stay put while the list can report releases.
    // The index is checked against the records before it is passed on.
    press.onRelease = [this](std::size_t i, PressControl& control) {
        if (m_onRelease && i < m_rows.size()) m_onRelease(i, control);
    };
    m_list->makePressable(cell, std::move(press));
    // Zone and control are copied only after makePressable has been given the cell.
    row.touch = cell.zone;
    row.control = cell.control;

    paint(row);
    // Growing the vector may move the records, so references from rows() and the pointer from
    // selected() must not be kept across add() or clear().
    m_rows.push_back(std::move(row));
    return height;
}

// Cells and records go together, or the indexes reported by the list would point at the wrong
// quotes. The colours stay for the next rows.
void ResultRows::clear() {
    m_list->clear();
    m_rows.clear();
}

// Visits every row, so the previous selection is removed in the same pass; an index beyond the end
// leaves no row selected.
void ResultRows::select(std::size_t index) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i].selected = i == index;
        if (m_rows[i].touch) m_rows[i].touch->access().selected = m_rows[i].selected;
        paint(m_rows[i]);
    }
}

const ResultRow* ResultRows::selected() const {
    for (const auto& row : m_rows)
        if (row.selected) return &row;
    return nullptr;
}

// Stores the colours before painting, which lets rows added later take the current theme without
// another call.
void ResultRows::recolor(const RowColors& colors) {
    m_colors = colors;
    for (auto& row : m_rows) paint(row);
}

void ResultRows::paint(ResultRow& row) const {
    row.background->setFill(Fill::linear(row.selected ? m_colors.accent : m_colors.light, m_colors.dark));
}

}  // namespace screens::search
