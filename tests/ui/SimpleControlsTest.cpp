// The simple bound controls on their toolkit widgets: check boxes on a byte and on one bit of a
// word, radios on a long, the clip radios of the drawing, the button, the slider on an integer
// and on a real, the up-down arrows of a field, the changing text.

#include "UiTestSupport.h"

#include "ui/controles/BButton.h"
#include "ui/controles/BCheckBox.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BRadio.h"
#include "ui/controles/LiaisonControles.h"

#include "drawing/TDessin.h"
#include "foundation/EValue.h"

#include "platform/resources/Resources.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace {

using framework::FourChar;

// Opens the window of the test template, binds a control in it to a value, works the toolkit
// widget beneath it and checks the value, the widget and the count of callbacks. The clip radios
// and the changing text need no binder call in their tests: the former follow the drawing of the
// palette's document, the latter a string list and the harness clock. Views are found by
// four-character identifier and their widgets reached through Peer. The callback counter is
// static, shared by the tests, so a test that counts zeroes it first.
class SimpleControlsTest : public UiTest {};

// A wrong widget class is recorded as a failure and the null pointer is still returned: the fatal
// ASSERT form cannot be used in a function that returns a value.
template <class W> W* Peer(TView* v) {
    W* w = qobject_cast<W*>(v->GetPeer());
    EXPECT_NE(w, nullptr);
    return w;
}

TEST_F(SimpleControlsTest, ABitBoxTouchesItsBitAlone) {
    TWindow& w = Fenetre();
    auto* box = Vue<BCheckBoxField>(w, "bold");
    struct Cas {
        int16_t width;
        int16_t bit;
        uint32_t word;
    };
    // The tested bit is clear in all four words, so the first click sets it and the second clears
    // it. Bit 3 of 0xA5A5 has the mask 8: the word becomes 0xA5AD, then 0xA5A5 again. Bits 15 and
    // 31 are the top bits of the two widths.
    const Cas cas[] = {{2, 3, 0xA5A5}, {2, 15, 0x0F0F}, {4, 0, 0x12345678}, {4, 31, 0x2468ACE0}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " bit " << c.bit);
        uint32_t word32 = c.word;
        uint16_t word16 = uint16_t(c.word);
        // The binder takes an untyped address and a width in bytes, so the variable pointed to
        // must have exactly that width.
        void* word = c.width == 2 ? static_cast<void*>(&word16) : static_cast<void*>(&word32);
        const auto lit = [&] { return c.width == 2 ? uint32_t(word16) : word32; };
        // The unsigned 1 matters for bit 31, which a signed int could not hold as a positive
        // value.
        const uint32_t mask = 1u << c.bit;
        Appels::Zero();
        ASSERT_EQ(IBCheckBoxField(&w, FourChar("bold"), word, c.bit, c.width, Appels::Compte), 0);
        EXPECT_EQ(Peer<QCheckBox>(box)->isChecked(), (c.word & mask) != 0);
        Peer<QCheckBox>(box)->click();
        EXPECT_EQ(lit(), c.word ^ mask);
        Peer<QCheckBox>(box)->click();
        EXPECT_EQ(lit(), c.word);
        EXPECT_EQ(Appels::n, 2);
    }
    // A word of another width shows off and stores nothing.
    uint32_t word = 0xFFFFFFFF;
    // Bit 1 is set in this word, so a box shown off can only come from the width 3 being refused,
    // not from the data.
    IBCheckBoxField(&w, FourChar("bold"), &word, 1, 3, nullptr);
    EXPECT_FALSE(Peer<QCheckBox>(box)->isChecked());
    Peer<QCheckBox>(box)->click();
    EXPECT_EQ(word, 0xFFFFFFFFu);
}

TEST_F(SimpleControlsTest, ACheckBoxStoresOneOrZeroIntoItsByte) {
    TWindow& w = Fenetre();
    auto* box = Vue<BCheckBox>(w, "vert");
    // Neither 0 nor 1 on purpose: any nonzero byte shows as checked, but the box does not remember
    // it. The two clicks give 0 and then 1, not 5 again.
    unsigned char vertical = 5;
    Appels::Zero();
    IBCheckBox(&w, FourChar("vert"), &vertical, Appels::Compte);
    EXPECT_TRUE(Peer<QCheckBox>(box)->isChecked());
    Peer<QCheckBox>(box)->click();
    EXPECT_EQ(vertical, 0);
    Peer<QCheckBox>(box)->click();
    EXPECT_EQ(vertical, 1);
    EXPECT_EQ(Appels::n, 2);
}

TEST_F(SimpleControlsTest, RadiosWriteTheirValueAndShowTheLong) {
    TWindow& w = Fenetre();
    int32_t alignement = 2;
    Appels::Zero();
    const char* ids[3] = {"gauc", "cent", "droi"};
    for (int32_t i = 0; i < 3; ++i)
        IBRadio(&w, Id(ids[i]), &alignement, i + 1, Appels::Compte);
    // One character per radio in the order of ids, so a single comparison checks both the lit
    // radio and the dark ones: the value 2 gives "010".
    const auto allumees = [&] {
        std::string on;
        for (const char* id : ids)
            on += Peer<QRadioButton>(w.FindSubView(TView::ViewId(Id(id))))->isChecked() ? '1' : '0';
        return on;
    };
    EXPECT_EQ(allumees(), "010");
    Peer<QRadioButton>(Vue<BRadio>(w, "droi"))->click();
    EXPECT_EQ(alignement, 3);
    EXPECT_EQ(allumees(), "001");
    EXPECT_EQ(Appels::n, 1);
    // Shown again from the long: exactly the radio of its value, none for a value of none.
    for (int32_t v : {1, 7}) {
        // The long is written behind the radios' back, so they are stale until UpdateValue, where
        // identifier 0 addresses the whole window. 7 matches none of the bound values 1 to 3,
        // hence "000".
        alignement = v;
        UpdateValue(&w, 0);
        EXPECT_EQ(allumees(), v == 1 ? "100" : "000");
    }
}

TEST_F(SimpleControlsTest, ClipRadiosShowAndSetTheDrawingsClipType) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    TDessin* dessin = d.GetDessin();
    ASSERT_NE(dessin, nullptr);
    auto* coupe = Vue<BRadio1>(p, "clpc");
    auto* section = Vue<BRadio1>(p, "clps");
    // Changed elsewhere, shown at the next drawing of the radios.
    dessin->SetTypeClip(2);
    // Grabbing renders the window at once, which makes the radios draw and read the clip type
    // again. Without it the checks below would still see the earlier state.
    p.TopLevel()->grab();
    EXPECT_TRUE(Peer<QRadioButton>(coupe)->isChecked());
    EXPECT_FALSE(Peer<QRadioButton>(section)->isChecked());
    Peer<QRadioButton>(section)->click();
    EXPECT_EQ(dessin->GetTypeClip(), 3);
    // The clip volume was rebuilt for the section.
    EXPECT_EQ(dessin->GetClipActif(), dessin->GetClipSection());
    p.TopLevel()->grab();
    EXPECT_FALSE(Peer<QRadioButton>(coupe)->isChecked());
}

TEST_F(SimpleControlsTest, AButtonCallsItsCallback) {
    TWindow& w = Fenetre();
    Appels::Zero();
    IButton(&w, FourChar("tstv"), Appels::Compte);
    Peer<QPushButton>(Vue<BButton>(w, "tstv"))->click();
    EXPECT_EQ(Appels::n, 1);
}

TEST_F(SimpleControlsTest, ASliderRunsOverAnIntegerOrOnALogarithmicScale) {
    TWindow& w = Fenetre();
    auto* slider = Vue<BSlider>(w, "ambi");
    QSlider* q = Peer<QSlider>(slider);
    ELong entier(30);
    // For an integer the limits become the slider's range and its position is the value itself.
    entier.SetLimits(-10, 90);
    Appels::Zero();
    ISlider(&w, FourChar("ambi"), &entier, Appels::Compte);
    EXPECT_EQ(q->minimum(), -10);
    EXPECT_EQ(q->maximum(), 90);
    EXPECT_EQ(q->value(), 30);
    // Qt signals a change made by setValue too, so the value is stored and the callback run
    // without simulating a drag.
    q->setValue(75);
    EXPECT_EQ(int32_t(entier), 75);
    EXPECT_EQ(Appels::n, 1);

    EReel reel(2.0);
    reel.SetLimits(0.5, 20);
    // Binding again replaces the integer by the real on the same slider, range and position
    // included.
    ISlider(&w, FourChar("ambi"), &reel, nullptr);
    // The range is not taken from the limits 0.5 and 20, whose positions would be about -6.9 and
    // 29.96.
    EXPECT_EQ(q->minimum(), -50);
    EXPECT_EQ(q->maximum(), 50);
    EXPECT_EQ(q->value(), 6); // trunc(10 ln 2)
    struct Cas {
        int position;
        double value;
    };
    // A position p stands for exp(p / 10), cut to the limits. 10 gives e and 0 gives 1, while 50
    // would give about 148 and is cut to 20, and -50 would give about 0.007 and is raised to 0.5.
    const Cas cas[] = {{10, std::exp(1.0)}, {50, 20}, {-50, 0.5}, {0, 1}};
    for (const Cas& c : cas) {
        q->setValue(c.position);
        EXPECT_DOUBLE_EQ(reel.Get(), c.value) << c.position;
        // Storing from the slider must change the number alone and leave the limits and the kind
        // of the value as they were.
        EXPECT_EQ(reel.Min(), 0.5);
        EXPECT_EQ(reel.Max(), 20);
        EXPECT_EQ(reel.GetTag(), EValue::kTagReel);
    }
}

TEST_F(SimpleControlsTest, TheUpDownArrowsStepTheirField) {
    TWindow& w = Fenetre();
    ELong pas(10);
    Appels::Zero();
    IEdit(&w, FourChar("pas-"), &pas, Appels::Compte);
    auto* fleches = Vue<TUpDownControl>(w, "step");
    // A step moves the value by 5: 10, 15, 10, 5. The callback is the one given to the field, and
    // it runs once per step.
    fleches->Step(1);
    EXPECT_EQ(int32_t(pas), 15);
    fleches->Step(-1);
    fleches->Step(-1);
    EXPECT_EQ(int32_t(pas), 5);
    EXPECT_EQ(Appels::n, 3);
    EXPECT_EQ(Vue<BEditVal>(w, "pas-")->GetText(), "5");
}

TEST_F(SimpleControlsTest, AChangingTextCyclesThroughItsListOncePerPeriod) {
    platform::resources::OverrideStringList(9901, std::vector<std::string>{"one", "two"});
    // The time of the last change belongs to the class, not to one text, so it is reset before the
    // window opens. Otherwise an earlier test could shift the first change.
    BChangeStaticText::ResetLastChange();
    h.clock.ticks = 1000;
    TWindow& w = Fenetre();
    auto* texte = Vue<BChangeStaticText>(w, "hint");
    std::vector<std::string> vus;
    // A turn lasts 60 ticks, with a look halfway to see that 30 are too few. From 1000 the text
    // reads "one", "two" at 1060, still "two" at 1120 where the list ends, "one" at 1180 and "two"
    // at 1240.
    for (int i = 0; i < 5; ++i) {
        h.drain();
        vus.push_back(texte->GetText());
        h.clock.Advance(30);
        h.drain();
        EXPECT_EQ(texte->GetText(), vus.back()) << "changed before its period";
        h.clock.Advance(30);
    }
    // The empty third string sends it back to the first, the text staying one period.
    EXPECT_EQ(vus, (std::vector<std::string>{"one", "two", "two", "one", "two"}));
    // The replaced list would otherwise stay in force for later tests.
    platform::resources::ResetOverrides();
}

} // namespace
