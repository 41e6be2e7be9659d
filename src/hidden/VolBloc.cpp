#include "hidden/VolBloc.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/VolTrou.h"

#include <new>

namespace {

constexpr const char* kClasse = "VolBloc";

// How the six face planes of a plane set are oriented, adjusted and shifted.
enum class Cote { kCach, kVisi };
enum class Ajuste { kAucun, kVIInt, kVIExt, kCAExt };

} // namespace

VolBloc::VolBloc() {
    StockeTaille(EvalueTaille());
    SetTaille(EvalueTaille());
}

uint32_t VolBloc::EvalueTaille() {
    return Aligne(sizeof(VolBloc));
}

void VolBloc::Init(const XPoint3* bas, const XPoint3* haut) {
    for (int32_t i = 0; i < 4; ++i) {
        fBas[i] = bas[i];
        fHaut[i] = haut[i];
    }
    const XPoint3 depart[6] = {fBas[0], fBas[0], fBas[1], fBas[2], fHaut[0], fHaut[0]};
    for (int32_t f = 0; f < 6; ++f) {
        fRefInt[f] = depart[f];
        fRefExt[f] = depart[f];
        fFaceActive[f] = 1;
    }
    Epaissir(0, fBas, 4);
    for (int32_t k = 1; k <= 4; ++k) {
        const XPoint3 coins[4] = {fBas[k - 1], fBas[k % 4], fHaut[k - 1], fHaut[k % 4]};
        Epaissir(k, coins, 4);
    }
    Epaissir(5, fHaut, 4);
    SetNb(0);
    OublieTaille();
}

void VolBloc::GetFace(XPlan& plan, int32_t face, XPoint3& opposite) const {
    XPlan plans[6];
    CalculFaceS(plans);
    plan = plans[face];
    if (face == 0)
        opposite = fHaut[0];
    else if (face == 5)
        opposite = fBas[0];
    else
        opposite = fBas[(face + 1) % 4];
}

void VolBloc::Epaissir(int32_t face, const XPoint3* points, int32_t n) {
    if (face < 0 || face > 5) return;
    XPlan plan;
    XPoint3 opposite;
    GetFace(plan, face, opposite);
    XPlan exterieur = plan;
    exterieur.MakeCach(opposite);
    XPlan interieur = plan;
    interieur.MakeVisi(opposite);
    exterieur.AjusterCA(fRefExt[face]);
    interieur.AjusterCA(fRefInt[face]);
    bool exterieurBouge = false;
    bool interieurBouge = false;
    for (int32_t i = 0; i < n; ++i) {
        const XPoint3& p = points[i];
        if (p.EstVide()) continue;
        if (exterieur.Voir(p) == kVI) {
            exterieur.SetOrigine(p);
            exterieurBouge = true;
        }
        if (interieur.Voir(p) == kVI) {
            interieur.SetOrigine(p);
            interieurBouge = true;
        }
    }
    if (interieurBouge) {
        interieur.EcarterP();
        fRefInt[face] = interieur.GetOrigine();
    }
    if (exterieurBouge) {
        exterieur.EcarterP();
        fRefExt[face] = exterieur.GetOrigine();
    }
}

void VolBloc::UnSetFace(int32_t face) {
    if (face >= 0 && face < 6) fFaceActive[face] = 0;
}

void VolBloc::GetFace(XPoint3* out, int32_t face) const {
    if (face == 0 || face == 5) {
        const XPoint3* coins = face == 0 ? fBas : fHaut;
        for (int32_t i = 0; i < 4; ++i)
            out[i] = coins[i];
        return;
    }
    const int32_t k = face < 1 ? 1 : (face > 4 ? 4 : face);
    out[0] = fBas[k - 1];
    out[1] = fBas[k % 4];
    out[2] = fHaut[k % 4];
    out[3] = fHaut[k - 1];
}

void VolBloc::CalculFaceS(XPlan* plans) const {
    plans[0].Init(fBas[0], fBas[1], fBas[2]);
    for (int32_t k = 1; k <= 4; ++k)
        plans[k].Init(fBas[k - 1], fBas[k % 4], fHaut[k - 1]);
    plans[5].Init(fHaut[0], fHaut[1], fHaut[2]);
}

namespace {

// The corner on the far side of each face, for orienting the six planes together.
template <class F> void Opposes(const XPoint3* bas, const XPoint3* haut, F f) {
    const XPoint3 opposes[6] = {haut[0], bas[2], bas[3], bas[0], bas[1], bas[0]};
    for (int32_t i = 0; i < 6; ++i)
        f(i, opposes[i]);
}

} // namespace

void VolBloc::MakeCachCentre(XPlan* plans) const {
    Opposes(fBas, fHaut, [&](int32_t i, const XPoint3& p) { plans[i].MakeCach(p); });
}

void VolBloc::MakeVisiCentre(XPlan* plans) const {
    Opposes(fBas, fHaut, [&](int32_t i, const XPoint3& p) { plans[i].MakeVisi(p); });
}

namespace {

// The six face planes of a block oriented, adjusted to the reference points, then shifted by the
// tolerance (-1 backward, 0 not, 1 forward).
void Plans(const VolBloc& bloc, XPlan* plans, Cote cote, Ajuste ajuste, int decalage) {
    bloc.CalculFaceS(plans);
    if (cote == Cote::kCach)
        bloc.MakeCachCentre(plans);
    else
        bloc.MakeVisiCentre(plans);
    for (int32_t i = 0; i < 6; ++i) {
        switch (ajuste) {
        case Ajuste::kAucun:
            break;
        case Ajuste::kVIInt:
            plans[i].AjusterVI(bloc.GetRefInt(i));
            break;
        case Ajuste::kVIExt:
            plans[i].AjusterVI(bloc.GetRefExt(i));
            break;
        case Ajuste::kCAExt:
            plans[i].AjusterCA(bloc.GetRefExt(i));
            break;
        }
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (decalage > 0) plans[i].EcarterP();
        if (decalage < 0) plans[i].EcarterM();
    }
}

} // namespace

void VolBloc::CalculFace(XPlan* plans) const {
    Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, 0);
}

void VolBloc::CalculAntiFace(XPlan* plans) const {
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, 0);
}

void VolBloc::FaceTestTableaux(XPlan* plans) const {
    Plans(*this, plans, Cote::kCach, Ajuste::kVIInt, -1);
}

bool VolBloc::IsTableau(const XPlan* plans, const XPoint3* quad) {
    for (int32_t i = 0; i < 6; ++i) {
        bool dehors = true;
        for (int32_t k = 0; k < 4 && dehors; ++k)
            dehors = plans[i].ContientPresque(quad[k]) || plans[i].Voir(quad[k]) == kVI;
        if (dehors) return false;
    }
    return true;
}

int32_t VolBloc::IsIn(const XPoint3& p) const {
    XPlan plans[6];
    CalculFaceS(plans);
    MakeCachCentre(plans);
    bool surFace = false;
    for (const XPlan& plan : plans) {
        const int32_t code = plan.Voir(p);
        if (code == kVI) return kVI;
        if (code == kPA) surFace = true;
    }
    return surFace ? kPA : kCA;
}

int32_t VolBloc::IsInStone(const XPoint3& p) const {
    int32_t reponse = IsIn(p);
    if (reponse == kVI) return kVI;
    if (GetNb() == 0) {
        KOR_SET_BUG(418, kClasse);
        return reponse;
    }
    bool dansTrou = false;
    PourChaqueTrou([&](const VolTrou& trou) {
        if (dansTrou) return;
        const int32_t code = trou.IsIn(p);
        if (code == kCA) {
            dansTrou = true;
        } else if (code == kPA) {
            KOR_SET_BUG(419, kClasse);
            reponse = kPA;
        }
    });
    if (dansTrou) return kVI;
    KOR_SET_BUG(420, kClasse);
    return reponse;
}

template <class F> void VolBloc::PourChaqueTrou(F f) const {
    const char* trou = GetSuite(EvalueTaille());
    for (int32_t i = 0; i < GetNb(); ++i) {
        const auto* t = std::launder(reinterpret_cast<const VolTrou*>(trou));
        f(*t);
        trou = t->GetSuivant();
    }
}

const VolTrou* VolBloc::GetTrou(int32_t i) const {
    const VolTrou* trouve = nullptr;
    int32_t n = 0;
    PourChaqueTrou([&](const VolTrou& t) {
        if (n++ == i) trouve = &t;
    });
    return trouve;
}

VolTrou* VolBloc::NouveauTrou(int32_t n, int32_t codeVide, int32_t codePlace) {
    if (EstVide()) {
        KOR_SET_BUG(codeVide, kClasse);
        return nullptr;
    }
    if (IsNotTailleDispo(VolTrou::EvalueTaille(n))) {
        KOR_SET_BUG(codePlace, kClasse);
        return nullptr;
    }
    auto* trou = new (GetSuivant()) VolTrou();
    trou->SetTaille(GetTailleDispo());
    return trou;
}

void VolBloc::Ajoute(const XPlan* plans, const BipO* aretes, int32_t n) {
    VolTrou* trou = NouveauTrou(n, 381, 382);
    if (!trou) return;
    trou->Init(aretes, n);
    trou->SetTableaux(plans);
    AjouteLeSuivant();
}

void VolBloc::Ajoute(const XPlan* plans, int32_t areteInutile, const BipO* aretes, int32_t n) {
    VolTrou* trou = NouveauTrou(n, 385, 386);
    if (!trou) return;
    trou->Init(areteInutile, aretes, n);
    trou->SetTableaux(plans);
    AjouteLeSuivant();
}

void VolBloc::AjouteLeSuivant() {
    const auto* trou = std::launder(reinterpret_cast<const VolTrou*>(GetSuivant()));
    const uint32_t n = trou->GetTaille();
    if (n > GetTailleDispo()) {
        KOR_SET_BUG(387, kClasse);
        return;
    }
    SetNb(GetNb() + 1);
    OublieTaille();
}

void VolBloc::CalculAntiEqSLarge(EqListe& liste) const {
    XPlan plans[6];
    Plans(*this, plans, Cote::kVisi, Ajuste::kVIExt, -1);
    liste.AjouteClip(6, plans);
}

void VolBloc::CalculAntiEqLarge(EqListe& liste) const {
    if (EstVide()) {
        KOR_SET_BUG(396, kClasse);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kCA, kPA);
    if (!sous) {
        KOR_SET_BUG(397, kClasse);
        return;
    }
    CalculAntiEqSLarge(*sous);
    PourChaqueTrou([&](const VolTrou& trou) { trou.CalculAntiEqLarge(*sous); });
    liste.AjouteLeSuivant();
}

void VolBloc::CalculAutoCache(EqListe& liste) const {
    if (EstVide()) {
        KOR_SET_BUG(561, kClasse);
        return;
    }
    XPlan plans[6];
    Plans(*this, plans, Cote::kCach, Ajuste::kCAExt, 0);
    if (GetNb() == 0) {
        liste.AjouteFac(6, plans);
        return;
    }
    EqListe* sous = liste.GetSGroupe(kVI, kPA);
    if (!sous) {
        KOR_SET_BUG(562, kClasse);
        return;
    }
    sous->AjouteFac(6, plans);
    PourChaqueTrou([&](const VolTrou& trou) { trou.GetEqTrou2(*sous); });
    liste.AjouteLeSuivant();
}

uint32_t VolBloc::CalculTaille() const {
    uint32_t n = EvalueTaille();
    PourChaqueTrou([&](const VolTrou& trou) { n += trou.GetTaille(); });
    return StockeTaille(n);
}

uint32_t VolBloc::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolBloc::GetVolume() const {
    Envelope e;
    e.Init();
    MAJ(e);
    return e;
}

void VolBloc::MAJ(Envelope& boite) const {
    boite.Ajoute(4, fBas);
    boite.Ajoute(4, fHaut);
    boite.Ajoute(6, fRefExt);
}

bool VolBloc::EstVide() const {
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t j = (i + 1) % 4;
        if (fBas[i] == fHaut[i] || fHaut[i] == fHaut[j] || fBas[i] == fBas[j]) return true;
    }
    return false;
}

uint32_t VolBloc::GetTailleMasque() const {
    const uint32_t parTrou =
        EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(4);
    return EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(11) +
           uint32_t(GetNb()) * 3 * parTrou;
}

void VolBloc::CalculEqV(EqListe&, const PVec3&) const {}

void VolBloc::CalculAntiEq(EqListe&, const PVec3&) const {}

int32_t VolBloc::VoirPoints(const XPlan& plan, const XPoint3* points, int32_t n) {
    bool vu = false;
    bool cache = false;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t code = plan.Voir(points[i]);
        if (code == kVI) vu = true;
        if (code == kCA) cache = true;
        if (vu && cache) return kPA;
    }
    return cache ? kCA : kVI;
}

int32_t VolBloc::Voir(const XPlan& plan) const {
    XPoint3 points[8];
    for (int32_t i = 0; i < 4; ++i) {
        points[2 * i] = fBas[i];
        points[2 * i + 1] = fHaut[i];
    }
    return VoirPoints(plan, points, 8);
}
