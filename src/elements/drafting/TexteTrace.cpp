// The drawing and the explosion of a text: its characters line by line, its frame, the skeleton
// that stands in for characters that cannot be shown (an empty text, a preview, a text seen
// edge-on), its box and its test against the working plane.

#include "elements/drafting/Texte.h"

#include "foundation/ClutColors.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/services/DessinServices.h"
#include "model/settings/PreferenceApp.h"
#include "model/elements/ProcAction.h"
#include "model/lists/StyleTexte.h"
#include "model/services/TraceServices.h"

namespace {

// Works on a copy, so Normer leaves the caller's vector alone and a temporary such as -hv can be
// passed.
XVecteur3 Norme(XVecteur3 v, double length) {
    return v.Normer(length);
}

// The working-plane test: whether one of the segments it is sent touches or crosses the plane.
class TestPlan : public ProcAction {
public:
    explicit TestPlan(const XPlan& plan) : ProcAction(kModeNormal), fPlan(plan) {}
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        const int16_t s1 = fPlan.Sens(a);
        const int16_t s2 = fPlan.Sens(b);
        // An end lying on the plane (side 0) counts as a cut, as do two ends on opposite sides.
        // coupe is set and not cleared again, so one such segment settles the answer whatever
        // segments follow.
        if (s1 == 0 || s2 == 0 || s1 != s2) coupe = 1;
        return 0;
    }
    uint8_t coupe = 0;

private:
    XPlan fPlan;
};

} // namespace

// Gives the character height H and the line spacing L as drawn. With a height of its own, the text
// takes H from its transformed height vector and keeps the style's proportion for L: a style of
// height 10 and spacing 15 on a vector of length 20 gives H = 20 and L = 30. A style height of 0
// gives L = 0 instead of a division by zero.
void Texte::Mesures(const StyleTexte& style, double* H, double* L) const {
    const double hs = style.GetHauteurTexte();
    const double ls = style.GetInterligne();
    if (HauteurPropre()) {
        const double h = TransformeVec(fVecHauteur).Norme();
        *L = hs != 0 ? h * ls / hs : 0;
        *H = h;
    } else {
        *L = TransformeLongueur(ls);
        *H = TransformeLongueur(hs);
    }
}

void Texte::Plume(ProcAction& visitor) const {
    visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                        GetCouleur(visitor.couleurReelle), GetPattern());
}

// Draws one segment per line of text, as long as the line is wide, then an upright joining the
// last line to the top of the first.
int32_t Texte::DoSkelette(ProcAction& visitor) {
    Plume(visitor);
    const XPoint3 origine = GetOrigineTrace();
    StyleTexte style;
    GetStyleTexte(style);
    double H = 0, L = 0;
    Mesures(style, &H, &L);
    const XVecteur3 hv = TransformeVec(fVecHauteur);
    const XVecteur3 wv = TransformeVec(fVecLargeur);
    // Lines follow one another against the height vector, hence the minus sign.
    const XVecteur3 pas = Norme(-hv, L);
    const double ratio = style.GetLargeurSurHauteur();

    XPoint3 p = origine;
    XPoint3 derniere = origine;
    for (const Ligne& l : Lignes(style, nullptr)) {
        // Taken before the step, so that after the loop it is the start of the last line and not
        // of the one below it: three lines give origine + 2 * pas.
        derniere = p;
        // Line widths are measured at kTailleReference and scaled here to the drawn height: with H
        // twice the reference and a ratio of 0.5 the width is unchanged. A line of no width draws
        // nothing but still takes its place.
        if (l.largeur != 0)
            visitor.ActionSeg(p + Norme(wv, H / kTailleReference * ratio * l.largeur), p);
        p = p + pas;
    }
    // Sent even when no line has a width, so an empty text still leaves a mark as high as its
    // height vector.
    visitor.ActionSeg(derniere, origine + hv);
    return 0;
}

// Sends the text one line at a time, each at its own origin, stepping by the same spacing as
// DoSkelette.
int32_t Texte::DoExploseMultiline(ProcAction& visitor) {
    Plume(visitor);
    XPoint3 ligne = GetOrigineTrace();
    StyleTexte style;
    GetStyleTexte(style);
    double H = 0, L = 0;
    Mesures(style, &H, &L);
    const XVecteur3 pas = Norme(-TransformeVec(fVecHauteur), L);

    double W = 0;
    const std::vector<Ligne> lignes = Lignes(style, &W);
    const std::u16string texte = GetTexte();
    const bool enMac = TexteEnMac();
    for (size_t i = 0; i < lignes.size(); ++i) {
        const size_t debut = size_t(lignes[i].debut);
        // A line ends where the next one starts, and the last at the end of the text: starts 0 and
        // 6 in a text of 11 give [0, 6) and [6, 11).
        const size_t fin = i + 1 < lignes.size() ? size_t(lignes[i + 1].debut) : texte.size();
        const std::string caracteres =
            debut < fin ? EnMac(std::u16string_view(texte).substr(debut, fin - debut), enMac)
                        : std::string();
        if (!caracteres.empty() && W != 0) {
            StyleTexte s;
            XPoint3 o;
            XVecteur3 h, w;
            double interligne = 0, paragraphe = 0;
            // The position answered in o is for the whole text, so ligne is sent in its place.
            GetParamDessin(s, o, h, w, interligne, paragraphe);
            visitor.ActionStyleTxt(s);
            // The characters belong to this turn of the loop: a visitor that keeps them has to
            // copy them.
            visitor.ActionTxt(ligne, h, w, s.GetInterligne(), paragraphe, caracteres.c_str());
        }
        ligne = ligne + pas;
    }
    return 0;
}

// Answers the code of the frame's last side, or 0 without a frame; the codes of the characters and
// of the skeleton are not passed on.
int32_t Texte::DoExplosion(ProcAction& visitor) {
    Plume(visitor);
    int32_t resultat = 0;
    if (fEncadrement == kCadre) {
        XPoint3 c[4];
        Get4Pt(c, nullptr);
        visitor.ActionSeg(c[0], c[1]);
        visitor.ActionSeg(c[1], c[2]);
        visitor.ActionSeg(c[2], c[3]);
        resultat = visitor.ActionSeg(c[3], c[0]);
    }
    if (Length() > 0 && !Is(kApercu)) {
        StyleTexte style;
        GetStyleTexte(style);
        visitor.ActionStyleTxt(style);
        DoExploseMultiline(visitor);
    } else {
        DoSkelette(visitor);
    }
    return resultat;
}

void Texte::TraceSkelette(TDessin* drawing) {
    gTraceServices->AvecProcDessin(drawing, ProcAction::kModeTrace,
                                   [&](ProcAction& visitor) { DoSkelette(visitor); });
}

void Texte::Trace(TDessin* drawing) {
    if (!Is(kTrace)) return;
    const bool choisi = Is(kSelection);
    // A selected text is drawn in the selection colour instead of its own.
    gTraceServices->SelectPen(drawing, GetTexture(), GetEpaisseur(),
                              choisi ? CouleurSelection() : GetCouleur(0));
    if (choisi && gPref && gPref->fBoiteSelection) TraceEncombrement(drawing);

    if (Length() == 0 || Is(kApercu)) {
        TraceSkelette(drawing);
    } else {
        // Characters seen edge-on cannot be read: the skeleton stands in for them.
        XPoint3 origine;
        // Without a drawing the text is taken as seen along the z axis.
        XVecteur3 vue(0, 0, 1);
        if (drawing) gDessinServices->GetPlanProj(drawing, origine, vue);
        // When the text's normal is nearly at right angles to the view direction, its plane is
        // seen as a line.
        if (GetNormal(0).EstPresqueOrtho(vue))
            TraceSkelette(drawing);
        else {
            StyleTexte style;
            XPoint3 o;
            XVecteur3 h, w;
            double interligne = 0, paragraphe = 0;
            GetParamDessin(style, o, h, w, interligne, paragraphe);
            const std::u16string texte = GetTexte();
            gTraceServices->DrawTexte(drawing, style, o, h, w, interligne, paragraphe, texte);
        }
    }

    // The outline also shows on a selected text that has no frame of its own.
    if (fEncadrement == kCadre || choisi) {
        XPoint3 c[4];
        Get4Pt(c, nullptr);
        gTraceServices->DrawPLine(drawing, c, 4, true);
    }
}

void Texte::TraceEncombrement(TDessin* drawing) {
    const XPoint3& min = GetMin();
    const XPoint3& max = GetMax();
    // The rectangle lies at the height of min.z, and is drawn only in a vertical projection; the
    // two corner markers are drawn in every view.
    if (gTraceServices->IsProjVerticale(drawing)) {
        const XPoint3 r[4] = {min, XPoint3(max.x, min.y, min.z), XPoint3(max.x, max.y, min.z),
                              XPoint3(min.x, max.y, min.z)};
        gTraceServices->DrawPLine(drawing, r, 4, true);
    }
    gTraceServices->DrawMarker(drawing, min, 3, ColorFromClut(0));
    gTraceServices->DrawMarker(drawing, max, 3, ColorFromClut(0));
}

int32_t Texte::CoupeGreen(TDessin* drawing) {
    XPoint3 origine;
    XVecteur3 normale;
    if (!gTraceServices->GetPlanTravail(drawing, origine, normale)) return 0;
    TestPlan test(XPlan(origine, normale));
    // The frame is switched on for the time of the test, so that its four sides are tested too,
    // then put back. Any new way out between these lines must restore it as well.
    const int16_t cadre = fEncadrement;
    fEncadrement = kCadre;
    DoExplosion(test);
    fEncadrement = cadre;
    return test.coupe;
}
