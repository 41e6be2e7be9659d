// The tool's feedback without a view: the prompts looked up in the tool prompt list and the texts
// of the coordinates display.

#include "tools/commun/Fonction.h"

#include "drawing/TDessin.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/Trame.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

TEST(GetTexte, PromptsComeFromTheToolPromptList) {
    // Drops the prompts read so far, so the lookups don't depend on which test ran before.
    ReleaseMessages();
    EXPECT_EQ(Fonction::GetTexte(1200, 0), " Click the first end of the segment.");
    EXPECT_EQ(Fonction::GetTexte(1200, 1), " Click the second end of the segment.");
    EXPECT_EQ(Fonction::GetTexte(9998, 0), " Choose a tool.") << "the last line is found too";
    // A step missing from a known tool and an unknown tool number both give "?" instead of an
    // empty text.
    EXPECT_EQ(Fonction::GetTexte(1200, 7), "?");
    EXPECT_EQ(Fonction::GetTexte(0, 0), "?");
}

TEST(GetTexte, LinesAreMatchedAsNumberColonStepColonWord) {
    ReleaseMessages();
    platform::resources::OverrideStringList(kToolPrompts, std::vector<std::string>{
                                                              "",
                                                              "1000 : 2 :",
                                                              "1000 : 2 :   ",
                                                              "10000 : 2 : other number",
                                                              "1000:2:first",
                                                              "1000 : 2 : second",
                                                              "  1000   :   3   :  spaced",
                                                          });
    // Step 2 passes over the two lines with nothing but blanks after the colon and the line of
    // 10000, whose number only starts with 1000. Of the two that remain, the first wins.
    EXPECT_EQ(Fonction::GetTexte(1000, 2), "first") << "nothing after the colon: no match";
    // Blanks around the numbers are ignored, but those after the second colon belong to the text.
    EXPECT_EQ(Fonction::GetTexte(1000, 3), "  spaced");
    EXPECT_EQ(Fonction::GetTexte(100, 2), "?");
    // The override would outlive this test, so nullopt takes it off, and the prompts are released
    // on both sides so that none read from the test list remains.
    ReleaseMessages();
    platform::resources::OverrideStringList(kToolPrompts, std::nullopt);
    ReleaseMessages();
}

// A document without window: a drawing, a database, a grid, and the switches the tests set.
class Hote : public FonctionHote {
public:
    Hote() { base.IBaseDD(nullptr, 0, 0); }
    ~Hote() override { base.Unlock(); }
    BaseDD* GetBase() override { return &base; }
    TDessin* GetDessin() override { return &dessin; }
    void AfficheMessageSon(int16_t, uint32_t) override {}
    // Keeps the last texts shown, which is how the test gets to read them.
    void AfficheCoord(const CoordTextes& t) override { montre = t; }
    bool GetCoordAbsolues() override { return absolu; }
    bool IsLayout() override { return layout; }
    Trame* GetTrameHote() override { return &trame; }

    BaseDD base;
    TDessin dessin;
    Trame trame;
    bool absolu = false;
    bool layout = false;
    CoordTextes montre;
};

// Formats a length with the unit object of ELBDD, so the expected texts follow the unit in force.
std::string L(double v) {
    std::string s;
    ELBDD::GetUnit()->NumToPouce(v, s);
    return s;
}

TEST(ShowCoord, TextsOfTheCoordinatesDisplay) {
    Hote hote;
    Fonction tool;
    tool.IFonction(&hote, 1200);
    hote.dessin.numerateur = 1;
    hote.dessin.denominateur = 10;
    struct Cas {
        const char* nom;
        XPoint3 clic;
        XPoint3 point;
        double gridDeg;
        bool absolu, layout;
        // x, y and z are offsets from the last click, or the point itself in absolute mode; u and
        // v are the same offset along the turned grid. h is the point's own height: in the second
        // row z is 50 - 50 = 0 while h is 50. In a layout u, v and h are a single blank.
        std::vector<std::string> attendus; // x y z u v h dist angle
    };
    const double a30 = std::numbers::pi / 6;
    // (300, 400, 0) from the origin: distance 500, direction 53.1 degrees; the grid turned by 30
    // degrees gives (300 cos 30 + 400 sin 30, 400 cos 30 - 300 sin 30) = (459.8, 196.4).
    const Cas cas[] = {
        {"no click yet: offsets from the origin",
         XPoint3(0, 0, 0),
         XPoint3(300, 400, 0),
         0,
         false,
         false,
         {L(300), L(400), L(0), L(300), L(400), L(0), L(500), "53,1"}},
        {"from the last click",
         XPoint3(100, 100, 50),
         XPoint3(400, 500, 50),
         0,
         false,
         false,
         {L(300), L(400), L(0), L(300), L(400), L(50), L(500), "53,1"}},
        {"absolute",
         XPoint3(100, 100, 0),
         XPoint3(400, 500, 0),
         0,
         true,
         false,
         {L(400), L(500), L(0), L(400), L(500), L(0), L(std::sqrt(410000.0)), "51,3"}},
        {"on the last click",
         XPoint3(7, 8, 0),
         XPoint3(7, 8, 0),
         0,
         false,
         false,
         {L(0), L(0), L(0), L(0), L(0), L(0), L(0), "0"}},
        {"grid turned 30 degrees",
         XPoint3(0, 0, 0),
         XPoint3(300, 400, 0),
         30,
         false,
         false,
         {L(300), L(400), L(0), L(300 * std::cos(a30) + 400 * std::sin(a30)),
          L(400 * std::cos(a30) - 300 * std::sin(a30)), L(0), L(500), "53,1"}},
        {"a layout document",
         XPoint3(0, 0, 0),
         XPoint3(300, 400, 0),
         0,
         false,
         true,
         {L(300), L(400), L(0), " ", " ", " ", L(500), "53,1"}},
        {"out of range",
         XPoint3(0, 0, 0),
         XPoint3(3e20, 0, 0),
         0,
         false,
         false,
         {"********", L(0), L(0), "********", L(0), L(0), "********", "0"}},
    };
    // The angle is that of the offset before any turn of the grid: (300, 400) gives 53.1, and the
    // absolute (400, 500) gives 51.3 with distance sqrt(160000 + 250000) = sqrt(410000). On the
    // last click itself there is no direction and the text is 0. At 3e20 only the fields that are
    // too large turn into asterisks.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // The click, the grid angle and both switches are set again in each case, so nothing
        // carries over from the row before.
        tool.SetLastClick(c.clic);
        hote.trame.fAngle.SetAngleDegres(c.gridDeg);
        hote.absolu = c.absolu;
        hote.layout = c.layout;
        XPoint3 p = c.point;
        tool.ShowCoord(&p);
        const CoordTextes& t = hote.montre;
        const std::vector<std::string> vu = {t.x, t.y, t.z, t.u, t.v, t.h, t.dist, t.angle};
        EXPECT_EQ(vu, c.attendus);
        EXPECT_EQ(t.zoom, "1 / 10");
    }
}

} // namespace
