// The breakdown of the linear dimension into primitives: its extension lines, its dimension line,
// its end marks and one text per sub-dimension, each look set by its dimension style.

#include "elements/drafting/CotationDessin.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Texte.h"

#include "foundation/Helpers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/lists/StyleCotation.h"
#include "model/lists/StyleTexte.h"

#include <string>

XPoint3 OrigineTexteCotation(const TexteCotationPose& pose) {
    // A text of the dimension's base at the anchor, framed, at its own height, laid out with the
    // base's matrix off: the anchor and the vectors are already where the dimension is drawn.
    BaseDD* base = pose.base;
    // This text exists only for the layout: it is never drawn, and only its origin is kept.
    Texte texte;
    texte.ITexte(base, nullptr, pose.ancre, pose.hauteur, pose.largeur, pose.styleTexte, true,
                 pose.texte.c_str());
    texte.SetAttachPt(pose.attache);
    texte.SetEncadrement(Texte::kCadre);
    // The base's setting is remembered and put back after the layout, since the base is shared
    // with everything else that uses it. Without a base both steps are skipped.
    const bool matrice = base && base->UseMatrice();
    if (base) base->SetUseMatrice(0);
    const XPoint3 origine = texte.GetOrigineTrace();
    if (base) base->SetUseMatrice(matrice ? 1 : 0);
    return origine;
}

bool CotationL::GetLigneRappel(const StyleCotation& style, XPoint3& a, XPoint3& b, uint32_t i,
                               bool force) {
    // A chain of fNb sub-dimensions has fNb + 1 points, so i = fNb is still valid.
    if (i > fNb) return false;
    const double v = TransformeLongueur(force ? 0.0 : style.GetExtVal());
    if (!style.Is(StyleCotation::kLignesAttache) && !force) return false;
    const double e = TransformeLongueur(GetLRappel(i));
    const double s = Signe(e);
    // The start lies beyond the dimension line, on the side away from the extension: with e = 20
    // and v = 3 it is at -3. A forced line has v = 0 and starts on the dimension line itself.
    const double debut = -s * v;
    const double fin = debut + e;
    if (debut == fin) return false;
    XPoint3 p;
    GetPt(&p, i);
    // The normal crossed with the line's direction gives the perpendicular in the dimension's
    // plane, so the sign of the extension length picks the side. Scaling to 1 makes the offsets
    // true lengths.
    XVecteur3 w = GetNormal(0) ^ (Transforme(fExtremite) - Transforme(fOrigine));
    w.Normer(1);
    a = p + w * debut;
    b = p + w * fin;
    return true;
}

int32_t CotationL::DoExplosion(ProcAction& visitor) {
    StyleCotation style;
    GetStyleCotation(style);
    // Kept as a lambda because the pen is sent again before each text, after end marks have been
    // drawn.
    auto plume = [&] {
        visitor.ActionPlume(uint32_t(int32_t(GetTexture())), uint32_t(int32_t(GetEpaisseur())),
                            GetCouleur(visitor.couleurReelle), GetPattern());
    };
    plume();

    // Extension lines.
    for (uint32_t i = 0; i <= fNb; ++i) {
        XPoint3 a, b;
        if (GetLigneRappel(style, a, b, i, false)) visitor.ActionSeg(a, b);
    }

    // Dimension line.
    XPoint3 p0, pn;
    GetPt(&p0, 0);
    GetPt(&pn, fNb);
    // In this style the line reaches the stored extremity instead of the last point of the chain,
    // which can differ since points come from summed lengths. With kNord as well, it starts from
    // point 1.
    if (style.Is(StyleCotation::kExli)) {
        XPoint3 debut = p0;
        if (style.Is(StyleCotation::kNord) && fNb >= 1) GetPt(&debut, 1);
        visitor.ActionSeg(debut, p0 + (Transforme(fExtremite) - Transforme(fOrigine)));
    } else {
        visitor.ActionSeg(p0, pn);
    }
    // A preview ends with the lines alone, before any text style is looked up.
    if (Is(kApercu)) return 0;

    // Sizes and the first end mark.
    StyleTexte texte;
    GetStyleTexteCotation(texte);
    const double s = TransformeLongueur(style.GetExtVal());
    const double h = TransformeLongueur(texte.GetHauteurTexte());
    const double interligne = TransformeLongueur(texte.GetInterligne());
    const XVecteur3 u = GetDirection() * s;
    const XVecteur3 n = GetNormal(0);
    const int16_t fin = style.GetExt2Type();
    DoExtremite(p0, u, n, style.GetExt1Type(), visitor);

    // Text frame; the offsets follow the dimension's own frame, never flipped.
    const bool perpendiculaire = style.Is(StyleCotation::kTextePerpendiculaire);
    const bool cumulee = style.Is(StyleCotation::kCumulee);
    XVecteur3 x, y, z;
    GetPlanTexte(x, y, z);
    XVecteur3 hauteur = perpendiculaire ? x * h : y * h;
    XVecteur3 largeur = perpendiculaire ? -y : x;
    largeur.Normer(hauteur.Norme());
    XVecteur3 d, q, r;
    GetPlan(d, q, r);

    double somme = 0;
    for (uint32_t i = 1; i <= fNb; ++i) {
        XPoint3 avant, pi;
        GetPt(&avant, i - 1);
        GetPt(&pi, i);
        // In cumulative mode a step gets only the mark at its far end, drawn at the end of the
        // loop. Otherwise it also gets one at its near end, so an inner point carries two marks
        // facing opposite ways.
        if (!cumulee) DoExtremite(avant, u, n, fin, visitor);
        // The pointer cannot be null, as i runs from 1 to fNb.
        const SousCotL sc = *GetSousCotL(i);
        const XVecteur3 decalage =
            d * TransformeLongueur(sc.fDecalage.x) + q * TransformeLongueur(sc.fDecalage.y);
        TexteCotationPose pose;
        // A text across the line is anchored at the step's far point, any other at the middle of
        // the step; the attach point changes with it.
        if (perpendiculaire) {
            pose.ancre = pi + decalage;
            pose.attache = 7;
        } else {
            pose.ancre = XPoint3((avant.x + pi.x) / 2, (avant.y + pi.y) / 2, (avant.z + pi.z) / 2) +
                         decalage;
            pose.attache = 8;
        }
        // For lengths 10, 15 and 20 the cumulative style shows 10, 25 and 45, and the plain one
        // 10, 15 and 20.
        somme += sc.fLongueur;
        const std::string valeur =
            TraiterTexte(style, TexteCotation(sc.fTexte), cumulee ? somme : sc.fLongueur);
        pose.base = GetBase();
        pose.hauteur = hauteur;
        pose.largeur = largeur;
        pose.styleTexte = style.GetStyleTexteIndex();
        pose.texte = valeur;
        // The layout gets the same height and width vectors as the ActionTxt call below; if they
        // differed, the origin would not suit the text drawn.
        const XPoint3 origine = OrigineTexteCotation(pose);

        plume();
        visitor.ActionStyleTxt(texte);
        visitor.ActionTxt(origine, hauteur, largeur, interligne, 0.0, valeur.c_str());
        DoExtremite(pi, -u, n, fin, visitor);
    }
    return 0;
}
