/*
 * Runs a two-stage tool whose stage is held in fNbClickMax. At 1, Do looks for a block under the
 * click and remembers its ID. At 3, it turns the three clicks into corner numbers with AreteProche
 * and hands them to Bloc::Edit3Z. Whatever the second stage gives, the tool falls back to the
 * first.
 */
#include "tools/remodelage/FoncEdit3Z.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"

namespace {

constexpr uint32_t kPrenable = 0x87E2;

} // namespace

FoncEdit3Z::FoncEdit3Z(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fNbPntCHisto = 3;
    fNbParamHisto = 0;
}

void FoncEdit3Z::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    // The path belongs to the second stage, so nothing more is drawn while fNbClickMax is still 1.
    if (!dessin || fNbClickMax < 3 || fNbClick < 1) return;
    XPoint3 premier = point;
    GetPnt3(&premier, 1);
    if (fNbClick >= 2) {
        XPoint3 second = point;
        GetPnt3(&second, 2);
        dessin->DrawSeg(premier, second, 1);
        dessin->DrawSeg(second, point, 1);
    } else {
        dessin->DrawSeg(premier, point, 1);
    }
}

int16_t FoncEdit3Z::AreteProche(const XPoint3* bas, const XPoint3* haut, const XPoint3& p) {
    int16_t proche = 0;
    double meilleure = 0;
    for (int16_t i = 0; i < 4; ++i) {
        const XVecteur3 arete = haut[i] - bas[i];
        const XVecteur3 vers = p - bas[i];
        const double n = arete.Norme();
        // The distance is to the endless line through the edge, so the height of the click does
        // not count. An edge (0,0,3) and an offset (4,0,1) give a cross product of length 12, and
        // 12 / 3 = 4. An edge without length has no line, so the distance to its bottom corner is
        // used.
        const double d = n > 0 ? (arete ^ vers).Norme() / n : vers.Norme();
        // The first edge sets the starting value, and <= lets a later edge win a tie: distances 2,
        // 1, 1, 5 choose edge 2.
        if (i == 0 || d <= meilleure) {
            meilleure = d;
            proche = i;
        }
    }
    return proche;
}

int16_t FoncEdit3Z::Do() {
    if (!fBase) return -1;
    if (fNbClickMax == 1) {
        TDessin* dessin = GetDessin();
        PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
        SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
        const double rayon = select && dessin ? select->GetRayonCalage(dessin) : 0.0;
        XPoint3 clic(0, 0, 0);
        GetPnt3(&clic, 1);
        ElemBase* e = ChercherUn(*fBase, &clic, rayon, kPrenable, FiltrePick(&BaseDD::BlocSeul));
        if (e) {
            fIdElem = e->GetID();
            fBase->Unlock();
            fNbClickMax = 3;
            return 0;
        }
        fBase->Unlock();
        fNbClick = 0;
        if (fDoc) fDoc->AfficheMessageSon(kMessageSansBloc, kSonEchec);
        return 0;
    }

    int16_t resultat = -1;
    // The block is looked up again by its ID. If that no longer names a block, the cast gives null
    // and the answer stays -1.
    auto* bloc = dynamic_cast<Bloc*>(fBase->GetElem(fIdElem));
    if (bloc) {
        XPoint3 bas[4];
        XPoint3 haut[4];
        bloc->GetPtBasHaut(bas, haut);
        int16_t c[3];
        for (uint32_t i = 0; i < 3; ++i) {
            XPoint3 p(0, 0, 0);
            GetPnt3(&p, i + 1);
            c[i] = AreteProche(bas, haut, p);
        }
        if (c[0] != c[1] && c[0] != c[2] && c[1] != c[2]) {
            TDessin* dessin = GetDessin();
            // The erasing comes before Edit3Z because it must cover the block's old shape, which
            // the edit can change.
            if (dessin) {
                dessin->BeginDrawing(0);
                bloc->EffaceFamille(dessin);
                dessin->EndDrawing(fBase);
            }
            bloc->Edit3Z(fDoc ? fDoc->GetDoc() : nullptr, c[0], c[1], c[2]);
            if (dessin) bloc->TraceUneFamille(dessin);
            resultat = 0;
        }
    }
    fBase->Unlock();
    fNbClick = 0;
    fNbClickMax = 1;
    return resultat;
}
