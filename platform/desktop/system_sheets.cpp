#include "platform/desktop/system_sheets.h"

#include <algorithm>

namespace platform::desktop {

std::string_view sheetKindName(SheetKind kind) {
    switch (kind) {
        case SheetKind::Share: return "share";
        case SheetKind::RatingPage: return "rating";
        case SheetKind::ReviewPrompt: return "review";
        case SheetKind::StorePage: return "store";
        case SheetKind::Browser: return "browser";
    }
    return "share";
}

std::vector<std::string> sheetChoices(SheetKind kind) {
    switch (kind) {
        case SheetKind::Share: return {"Copia", "Messaggi", "Email", "Altro…", "Annulla"};
        case SheetKind::RatingPage: return {"Invia", "Annulla"};
        case SheetKind::ReviewPrompt: return {"Invia", "Non ora"};
        case SheetKind::StorePage: return {"Installa", "Chiudi"};
        case SheetKind::Browser: return {"Apri nel browser", "Chiudi"};
    }
    return {};
}

bool needsStars(SheetKind kind, std::string_view label) {
    return (kind == SheetKind::RatingPage || kind == SheetKind::ReviewPrompt) && label == "Invia";
}

SheetId SystemSheets::show(SheetView view, SheetAnswer onAnswer) {
    view.id = m_nextId++;
    // A caller may bring its own buttons; otherwise the kind's defaults go in, so the list is not
    // empty when dismiss() takes its last label.
    if (view.choices.empty()) view.choices = sheetChoices(view.kind);
    view.stars = 0;
    m_entries.push_back({std::move(view), std::move(onAnswer)});
    // A sheet queued behind another changes nothing on screen, so the revision moves only when the
    // new one is at the front.
    if (m_entries.size() == 1) ++m_revision;
    return m_entries.back().view.id;
}

const SheetView* SystemSheets::shown() const { return m_entries.empty() ? nullptr : &m_entries.front().view; }

bool SystemSheets::setStars(int stars) {
    if (m_entries.empty() || stars < 1 || stars > maxStars) return false;
    SheetView& view = m_entries.front().view;
    if (view.kind != SheetKind::RatingPage && view.kind != SheetKind::ReviewPrompt) return false;
    view.stars = stars;
    ++m_revision;
    return true;
}

bool SystemSheets::choose(std::string_view label) {
    if (m_entries.empty()) return false;
    const SheetView& view = m_entries.front().view;
    if (std::find(view.choices.begin(), view.choices.end(), label) == view.choices.end()) return false;
    // With 0 stars "Invia" is refused on a rating page but "Annulla" passes, so the user can leave
    // without rating.
    if (needsStars(view.kind, label) && view.stars == 0) return false;
    // Off the queue before the answer runs: an answer that shows another sheet finds it as the
    // user does.
    SheetChoice choice{std::string(label), view.stars};
    // Moved out because pop_front() destroys the entry; `view` dangles from then on, which is why
    // the choice is copied first.
    SheetAnswer onAnswer = std::move(m_entries.front().onAnswer);
    m_entries.pop_front();
    ++m_revision;
    if (onAnswer) onAnswer(choice);
    return true;
}

bool SystemSheets::dismiss() {
    if (m_entries.empty()) return false;
    const std::string cancel = m_entries.front().view.choices.back();
    return choose(cancel);
}

}  // namespace platform::desktop
