#pragma once
// A notice: a pill-shaped label that fades in, stays a while and fades out ("Frase copiata",
// "Immagine salvata nella galleria", "Notifiche aggiornate").
//
// Showing it again while it is still on screen either overlaps or restarts:
// - Overlap: new fades start without stopping the running ones (each writes the opacity, the
//   newest last), so an earlier fade-out may still take the notice away first. A fade-in that is
//   cancelled leaves the notice fully shown and still schedules its fade-out.
// - Restart: every running fade and pending hold of the notice stops first.

#include "engine/color.h"
#include "engine/group.h"
#include "engine/runtime.h"
#include "engine/shapes.h"
#include "engine/text.h"
#include "style/colors.h"
#include "style/fonts.h"

#include <memory>
#include <string>

namespace screens {

enum class NoticeRepeat { Overlap, Restart };

struct NoticeOptions {
    std::string text;
    std::string name = "notice";
    engine::Point at;  // the pill's centre
    engine::Color pill = style::Colors::colorGrayLight1;
    engine::Color ink = engine::Color::grey(0.13);
    std::string font = style::Fonts::medText;
    double fontSize = style::Fonts::fontSizeBody1;
    double padX = 28, padY = 14;
    double wrapWidth = 0;  // a text wider than this goes on more lines, centred (0: one line)
    double fadeInMs = 800;
    double holdMs = 1700;  // from fully shown to the start of the fade-out
    double fadeOutMs = 800;
    NoticeRepeat repeat = NoticeRepeat::Overlap;
};

class Notice : public std::enable_shared_from_this<Notice> {
public:
    // Builds the notice into `parent`, transparent.
    static std::shared_ptr<Notice> create(engine::Runtime& runtime, engine::Group& parent, NoticeOptions options);
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

    void show();
    // Takes it away at once: every fade and hold stops.
    void hide();
    void setText(const std::string& text);
    const std::string& text() const { return m_label->text(); }
    // The pill's size, and where its centre goes.
    double width() const { return m_pill->width(); }
    double height() const { return m_pill->height(); }
    void setCentre(engine::Point at) { m_group->setPosition(at.x, at.y); }
    // The pill's box in the parent's space.
    engine::Box box() const;
    const std::shared_ptr<engine::Group>& group() const { return m_group; }
    double opacity() const { return m_group->alpha(); }

private:
    Notice(engine::Runtime& runtime, NoticeOptions options) : m_runtime(runtime), m_options(std::move(options)) {}
    void build(engine::Group& parent);
    void fitPill();
    void fadeOut();

    engine::Runtime& m_runtime;
    NoticeOptions m_options;
    std::shared_ptr<engine::Group> m_group;
    std::shared_ptr<engine::RoundedRect> m_pill;
    std::shared_ptr<engine::Text> m_label;
    unsigned m_generation = 0;
};

}  // namespace screens
