// The notice's fades: a second show overlaps the running fades (the copy notice) or restarts
// them (the save notice); a cancelled fade-in still leads to the fade-out.
#include "screens/common/notice.h"
#include "support/ui_fixture.h"

namespace velmora::testing {
namespace {

using screens::Notice;
using screens::NoticeOptions;
using screens::NoticeRepeat;

std::shared_ptr<Notice> makeNotice(UiFixture& f, NoticeRepeat repeat, double fadeInMs = 800) {
    NoticeOptions o;
    o.text = "Frase copiata";
    o.at = {384, 700};
    o.repeat = repeat;
    o.fadeInMs = fadeInMs;
    return Notice::create(f.runtime(), f.runtime().scenes().current()->view(), o);
}

TEST(Notice, FadesInHoldsAndFadesOut) {
    UiFixture f;
    auto notice = makeNotice(f, NoticeRepeat::Overlap);
    EXPECT_DOUBLE_EQ(notice->opacity(), 0);
    notice->show();
    f.advance(400);
    EXPECT_GT(notice->opacity(), 0.2);
    EXPECT_LT(notice->opacity(), 0.8);
    f.advance(450);
    EXPECT_DOUBLE_EQ(notice->opacity(), 1);
    f.advance(1600);  // 2450: still held
    EXPECT_DOUBLE_EQ(notice->opacity(), 1);
    f.advance(400);  // 2850: fading out
    EXPECT_LT(notice->opacity(), 1);
    EXPECT_GT(notice->opacity(), 0);
    f.advance(500);
    EXPECT_DOUBLE_EQ(notice->opacity(), 0);
}

// Shown at 0 and again at 1000: the first fade-out still starts at 2500 in the overlapping
// notice and takes it away by 3300; the restarted one holds until 3500.
TEST(Notice, ASecondShowOverlapsOrRestarts) {
    struct Case {
        NoticeRepeat repeat;
        double at2900, at3400, at3800;
    };
    for (const Case& c : {Case{NoticeRepeat::Overlap, -1, 0, 0}, Case{NoticeRepeat::Restart, 1, 1, -1}}) {
        SCOPED_TRACE(c.repeat == NoticeRepeat::Overlap ? "overlap" : "restart");
        UiFixture f;
        auto notice = makeNotice(f, c.repeat);
        notice->show();
        f.advance(1000);
        notice->show();
        f.advance(1900);
        if (c.at2900 < 0) {
            EXPECT_GT(notice->opacity(), 0);
            EXPECT_LT(notice->opacity(), 1);
        } else {
            EXPECT_DOUBLE_EQ(notice->opacity(), c.at2900);
        }
        f.advance(500);
        EXPECT_DOUBLE_EQ(notice->opacity(), c.at3400);
        f.advance(400);
        if (c.at3800 < 0) {
            EXPECT_GT(notice->opacity(), 0);
            EXPECT_LT(notice->opacity(), 1);
        } else {
            EXPECT_DOUBLE_EQ(notice->opacity(), c.at3800);
        }
        f.advance(1000);
        EXPECT_DOUBLE_EQ(notice->opacity(), 0);
    }
}

TEST(Notice, ACancelledFadeInLeavesItShownAndStillFadesOut) {
    UiFixture f;
    auto notice = makeNotice(f, NoticeRepeat::Overlap);
    notice->show();
    f.advance(200);
    f.runtime().tweens().cancel(*notice->group());
    EXPECT_DOUBLE_EQ(notice->opacity(), 1);
    f.advance(1600);
    EXPECT_DOUBLE_EQ(notice->opacity(), 1);
    f.advance(1000);
    EXPECT_DOUBLE_EQ(notice->opacity(), 0);
}

TEST(Notice, ThePillFitsItsText) {
    UiFixture f;
    auto notice = makeNotice(f, NoticeRepeat::Restart);
    const double narrow = notice->group()->width();
    notice->setText("Immagine salvata nella galleria");
    EXPECT_GT(notice->group()->width(), narrow + 100);
    EXPECT_NEAR(notice->group()->contentBounds().center().x, 384, 1);
}

// With a width to keep to, a text that fits stays on one line in a pill of its own width; a
// longer one goes on two lines within that width.
TEST(Notice, AWrappingNoticeKeepsToItsWidth) {
    UiFixture f;
    NoticeOptions o;
    o.text = "Frase copiata";
    o.wrapWidth = 300;
    auto notice = Notice::create(f.runtime(), f.runtime().scenes().current()->view(), o);
    const double oneLine = notice->height();
    EXPECT_LT(notice->width(), o.wrapWidth) << "no wider than its text";
    notice->setText("Questo browser non condivide immagini: la frase è stata inviata come testo");
    EXPECT_LE(notice->width(), o.wrapWidth + 2 * o.padX + 1);
    EXPECT_GT(notice->height(), 1.5 * oneLine) << "on more lines";
    notice->setText("Frase copiata");
    EXPECT_DOUBLE_EQ(notice->height(), oneLine) << "back on one line";
}

}  // namespace
}  // namespace velmora::testing
