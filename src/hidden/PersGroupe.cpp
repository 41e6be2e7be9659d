#include "hidden/PersGroupe.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "foundation/Visibilite.h"
#include "hidden/ArbreObjets.h"
#include "hidden/CoupSeg.h"
#include "hidden/CoupSegM.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/Faclip.h"
#include "hidden/PersCer.h"
#include "hidden/PersFac.h"
#include "hidden/PersFace.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <new>
#include <typeinfo>
#include <vector>

namespace {

constexpr const char* kClasse = "PersGroupe";

} // namespace

PersGroupe::PersGroupe() {
    Init(0u);
}

uint32_t PersGroupe::EvalueTaille() {
    return Aligne(sizeof(PersGroupe));
}

void PersGroupe::Init() {
    fNb = 0;
    fEtat = kPA;
    fEnveloppe.Init();
    StockeTaille(EvalueTaille());
}

void PersGroupe::Init(uint32_t capacite) {
    Init();
    SetTaille(capacite);
}

namespace {

// The group a chain of single sub-groups comes down to.
const PersGroupe* Aplati(const PersGroupe* g) {
    while (g->GetNb() == 1 && g->GetFirst()->GetType() == PersObj::kTypeGroupe)
        g = static_cast<const PersGroupe*>(g->GetFirst());
    return g;
}

} // namespace

void PersGroupe::Init(const PersGroupe& other) {
    if (&other == this) return;
    const PersGroupe* source = Aplati(&other);
    Init();
    source->PourChaque([&](const PersObj& m) { Ajoute(m); });
}

template <class Fonction> void PersGroupe::PourChaque(Fonction f) const {
    PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        PersObj* suivant = Suivant(m);
        f(*m);
        m = suivant;
    }
}

uint32_t PersGroupe::CalculTaille() const {
    uint32_t total = EvalueTaille();
    const PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        uint32_t t = m->GetTaille();
        if (t == 0 || t > GetTailleMax() || total > GetTailleMax() - t)
            return StockeTaille(GetTailleMax()); // content that cannot be measured: full
        total += t;
        m = Suivant(m);
    }
    return StockeTaille(total);
}

uint32_t PersGroupe::GetTailleMini() const {
    return EvalueTaille();
}

uint32_t PersGroupe::GetTailleCopie() const {
    uint32_t total = EvalueTaille();
    Aplati(this)->PourChaque([&](const PersObj& m) { total += m.GetTailleCopie(); });
    return total;
}

PersObj* PersGroupe::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) PersGroupe();
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

uint32_t PersGroupe::Libre() const {
    return GetTaille() == 0 ? 0 : GetTailleDispo();
}

void PersGroupe::Accepte(PersObj* membre, uint32_t n) {
    uint32_t taille = GetTaille();
    ++fNb;
    if (!fEnveloppe.EstNouvelle()) membre->MAJVolume(fEnveloppe);
    StockeTaille(taille + n);
    fEtat = kPA;
}

PersGroupe* PersGroupe::GetSGroupe() {
    uint32_t libre = Libre();
    if (libre < EvalueTaille()) {
        KOR_SET_BUG(272, kClasse);
        return nullptr;
    }
    auto* sous = new (GetSuivant()) PersGroupe();
    sous->Init(libre);
    return sous;
}

bool PersGroupe::AjouteLeSuivant() {
    uint32_t libre = Libre();
    if (libre < sizeof(PersObj)) {
        KOR_SET_BUG(298, kClasse);
        return false;
    }
    auto* m = reinterpret_cast<PersObj*>(GetSuivant());
    if (m->EstVide()) {
        KOR_SET_BUG(297, kClasse);
        return false;
    }
    m->SetVraieTaille();
    uint32_t n = m->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(298, kClasse);
        return false;
    }
    Accepte(m, n);
    return true;
}

bool PersGroupe::Ajoute(const PersObj& objet) {
    if (objet.EstVide()) return false;
    uint32_t libre = Libre();
    uint32_t t = objet.GetTailleCopie();
    if (t == 0 || t > libre) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    PersObj* copie = objet.Copie(GetSuivant(), libre);
    if (!copie) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    copie->SetVraieTaille();
    uint32_t n = copie->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    Accepte(copie, n);
    return true;
}

bool PersGroupe::fVolumeSegmentsDirect = true;

bool PersGroupe::VolumeSegments() const {
    // Member by member, each segment's ends make the box's least and greatest corners anew
    // (the first segment's from its own ends) and the box its centre, half-diagonal and radius
    // from them; with finite ends every one of those boxes is a box (a radius, infinite at
    // worst, never not a number), so that the last one is made from the corners folded in the
    // same order, which is what is done here, once. Not finite ends (a box that would stop being
    // one and start again) go member by member.
    if (gKbArretStartCount > 0) KbArret(); // as the member-by-member way polls (once here)
    XPoint3 bas, haut;
    double finis = 0; // x - x: 0 for a finite x, not a number otherwise
    const PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i, m = Suivant(m)) {
        if (typeid(*m) != typeid(PersSeg)) return false;
        const auto& seg = static_cast<const PersSeg&>(*m);
        const XPoint3& a = seg.GetDebut();
        const XPoint3& b = seg.GetFin();
        finis += (a.x - a.x) + (a.y - a.y) + (a.z - a.z) + (b.x - b.x) + (b.y - b.y) + (b.z - b.z);
        const XPoint3 basSeg = MinLasso(a, b);
        const XPoint3 hautSeg = MaxLasso(a, b);
        bas = i == 0 ? basSeg : MinLasso(bas, basSeg);
        haut = i == 0 ? hautSeg : MaxLasso(haut, hautSeg);
    }
    if (fNb == 0 || finis != 0) return false;
    fEnveloppe.InitMinMax(bas, haut);
    return true;
}

void PersGroupe::CalculVolume() const {
    if (fVolumeSegmentsDirect && VolumeSegments()) return;
    fEnveloppe.InitVide();
    PourChaque([&](const PersObj& m) {
        // The box of a whole run's objects takes long: the interrupt key is polled along it
        // during a run (the box is finished all the same; the next poll that acts sees the stop).
        if (gKbArretStartCount > 0) KbArret();
        m.MAJVolume(fEnveloppe);
    });
}

Envelope PersGroupe::GetVolume() const {
    if (fEnveloppe.EstNouvelle()) CalculVolume();
    return fEnveloppe;
}

void PersGroupe::MAJVolume(Envelope& boite) const {
    boite.Ajoute(GetVolume());
}

void PersGroupe::TestVide() {
    if (fEtat == kCA || fNb == 0) return;
    bool vide = true;
    PourChaque([&](PersObj& m) {
        if (!vide) return;
        m.TestVide();
        if (!m.EstVide()) vide = false;
    });
    fEtat = vide ? kCA : kPA;
}

bool PersGroupe::EstVide() const {
    return fNb == 0 || fEtat == kCA;
}

void PersGroupe::CacherTout() {
    PourChaque([](PersObj& m) { m.CacherTout(); });
    fEtat = kCA;
}

void PersGroupe::PartVisible(EqPers& masque) {
    if (fEtat == kCA) return;
    if (const Faclip* volume = masque.GetFaclipCachant()) {
        PartVisibleCachant(masque, *volume, volume->TousLesPlans());
        return;
    }
    if (masque.Voir(GetVolume()) == kVI) return;
    EqListe* liste = masque.GetListeCachante();
    if (liste && ArbreObjets::fActif && fNb >= ArbreObjets::fSeuil &&
        liste->GetNb() > ArbreObjets::fSeuil) {
        // Many members and many masks: mask after mask through a tree of the members' boxes.
        if (KbArret() || !ArbreObjets::Cacher(*this, *liste)) return;
    } else if (bool suite = true; ArbreObjets::CacherMembres(*this, masque, suite)) {
        // The members, independent of one another, on several processors.
        if (!suite) return;
    } else {
        PersObj* m = GetFirst();
        for (int32_t i = 0; i < fNb; ++i) {
            if (KbArret()) return;
            PersObj* suivant = Suivant(m);
            masque.PartVisible(*m);
            m = suivant;
        }
    }
    // A group left with nothing visible is marked hidden, so that the masks after this one pass
    // it at once instead of testing its box (in a building most groups end up hidden behind the
    // first walls, and every group meets every mask of the run).
    MarquerSiVide();
}

namespace {

// The members of a group in order (a member keeps its footprint while it is cut), for the work
// that takes them in runs of consecutive members on several processors.
std::vector<PersObj*> Membres(const PersGroupe& groupe) {
    std::vector<PersObj*> membres;
    membres.reserve(size_t(groupe.GetNb()));
    PersObj* m = groupe.GetFirst();
    for (int32_t i = 0; i < groupe.GetNb(); ++i, m = PersGroupe::Suivant(m))
        membres.push_back(m);
    return membres;
}

// faire(member, k) on every member, in runs of consecutive members, a few runs per processor,
// taken as the processors come free; the interrupt key polled before each member. False when it
// stopped the work.
template <class Faire> bool ParRuns(const std::vector<PersObj*>& membres, Faire faire) {
    const int32_t n = int32_t(membres.size());
    const int32_t runs = std::min<int32_t>(n, 4 * parallele::NbFils());
    return parallele::Executer(runs, [&](int32_t k) {
        const int32_t debut = int32_t(int64_t(n) * k / runs);
        const int32_t fin = int32_t(int64_t(n) * (k + 1) / runs);
        for (int32_t i = debut; i < fin; ++i) {
            if (KbArret()) return;
            faire(*membres[size_t(i)], i);
        }
    });
}

bool EnParallele(int32_t nb) {
    return nb >= ArbreObjets::fSeuilParallele && parallele::NbFils() > 1 && !parallele::EnSection();
}

} // namespace

bool PersGroupe::PreparerVolume() {
    if (!fEnveloppe.EstNouvelle() || !EnParallele(fNb)) return true;
    // Each member group's box (which it keeps) on several processors: any kind's box reads only
    // the member. The group's box then gathers them in order, as on one processor.
    if (!ParRuns(Membres(*this), [](PersObj& m, int32_t) {
            if (typeid(m) == typeid(PersGroupe)) m.GetVolume();
        }))
        return false;
    GetVolume();
    return true;
}

bool PersGroupe::PartVisibleParMembres(EqPers& masque) {
    EqListe* liste = masque.GetListeCachante();
    const bool arbre = liste && ArbreObjets::fActif && fNb >= ArbreObjets::fSeuil &&
                       liste->GetNb() > ArbreObjets::fSeuil;
    if (!EnParallele(fNb) || arbre || fEtat == kCA || masque.GetFaclipCachant()) {
        PartVisible(masque);
        return !KbArret();
    }
    // The members' boxes and whether their kinds' cuts touch nothing shared, on several
    // processors, the box not computed yet made then (as PreparerVolume).
    const std::vector<PersObj*> membres = Membres(*this);
    std::vector<uint8_t> independants(membres.size(), 0);
    const bool boite = fEnveloppe.EstNouvelle();
    if (!ParRuns(membres, [&](PersObj& m, int32_t i) {
            if (boite && typeid(m) == typeid(PersGroupe)) m.GetVolume();
            independants[size_t(i)] = ArbreObjets::MembreIndependant(m) ? 1 : 0;
        }))
        return false;
    if (std::find(independants.begin(), independants.end(), 0) != independants.end()) {
        PartVisible(masque);
        return !KbArret();
    }
    if (masque.Voir(GetVolume()) == kVI) return true;
    ++ArbreObjets::fNbParMembres;
    bool suite = false;
    {
        // The cuts' overflow pools are the one thing the members share.
        ArbreObjets::PartageSurplus partage;
        suite = ParRuns(membres, [&](PersObj& m, int32_t) { masque.PartVisible(m); });
    }
    if (!suite || KbArret()) return false;
    MarquerSiVide();
    return true;
}

void PersGroupe::PartVisibleCachant(EqPers& masque, const Faclip& volume, uint64_t actifs,
                                    const PlansBoite* plans) {
    if (fEtat == kCA) return;
    // The test of the box also leaves out the planes it lies wholly behind, which cut none of
    // the members' segments (an empty or full box is tested as by any mask).
    const Envelope boite = GetVolume();
    if (!boite.EstBoite()) {
        if (masque.Voir(boite) == kVI) return;
    } else if (plans ? boite.VoirPlansCachants(*plans, actifs) == kVI
                     : volume.VoirPlans(boite, actifs) == kVI) {
        return;
    }
    PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        if (KbArret()) return;
        PersObj* suivant = Suivant(m);
        // Only the segment kind itself: another kind may report the segment type. A group
        // member is cut as the tree walk cuts its members: on the planes left here, with the
        // prepared ones, where handing it to the mask would test its box on every plane.
        // The segment's own type is the same object as the member's in this program; any other
        // kind is told by its code first, since comparing the types of two different classes
        // compares their names.
        const std::type_info& classe = typeid(*m);
        const bool segment = &classe == &typeid(PersSeg);
        const int32_t genre = segment ? int32_t(kTypeSeg) : m->GetType();
        if (segment || (genre == kTypeSeg && classe == typeid(PersSeg)))
            static_cast<PersSeg*>(m)->PartVisibleCachant(volume, actifs);
        else if (genre == kTypeGroupe)
            static_cast<PersGroupe*>(m)->PartVisibleCachant(masque, volume, actifs, plans);
        else
            masque.PartVisible(*m);
        m = suivant;
    }
    MarquerSiVide();
}

void PersGroupe::MarquerSiVide() {
    bool vide = true;
    const PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb && vide; ++i, m = Suivant(m))
        vide = m->EstVide();
    if (vide) fEtat = kCA;
}

void PersGroupe::KillPetitSeg() {
    PourChaque([](PersObj& m) { m.KillPetitSeg(); });
}

void PersGroupe::Modifier(const ModifAttribut& modif) {
    PourChaque([&](PersObj& m) { m.Modifier(modif); });
}

bool PersGroupe::AjoutePnt(const PersPnt& point) {
    uint32_t libre = Libre();
    if (libre < PersPnt::EvalueTaille()) {
        KOR_SET_BUG(287, kClasse);
        return false;
    }
    auto* p = new (GetSuivant()) PersPnt();
    p->SetTaille(libre);
    p->Init(point);
    return AjouteLeSuivant();
}

bool PersGroupe::AjoutePnt(const XPoint3& position, const Attribut& attribut) {
    PersPnt p;
    p.Init(position);
    p.SetAttribut(attribut);
    return AjoutePnt(p);
}

PersFace* PersGroupe::GetSFace() {
    uint32_t libre = Libre();
    if (libre < PersFace::EvalueTaille()) {
        KOR_SET_BUG(787, kClasse);
        return nullptr;
    }
    auto* face = new (GetSuivant()) PersFace();
    face->SetTaille(libre);
    return face;
}

bool PersGroupe::AccepteSurface(PersSur& surface, int32_t incoherente) {
    if (reinterpret_cast<char*>(&surface) != GetSuivant()) return false;
    if (!surface.EstCoherent()) {
        KOR_SET_BUG(incoherente, kClasse);
        return false;
    }
    if (surface.EstVide()) {
        KOR_SET_BUG(297, kClasse);
        return false;
    }
    uint32_t libre = Libre();
    surface.SetVraieTaille();
    uint32_t n = surface.GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(298, kClasse);
        return false;
    }
    Accepte(&surface, n);
    return true;
}

bool PersGroupe::AjouteSuivantFace(PersFace& face) {
    return AccepteSurface(face, 938);
}

PersFac* PersGroupe::GetSFac() {
    PersFac* fac = Ouvre<PersFac>();
    if (!fac) KOR_SET_BUG(273, kClasse);
    return fac;
}

bool PersGroupe::AjouteSuivantFac(PersFac& fac) {
    return AccepteSurface(fac, 937);
}

bool PersGroupe::AjouteFac(const XPoint3* coins, const Attribut& attribut) {
    PersFac* fac = Ouvre<PersFac>();
    if (!fac) {
        KOR_SET_BUG(288, kClasse);
        return false;
    }
    fac->Init(coins, attribut);
    return AjouteSuivantFac(*fac);
}

bool PersGroupe::AjouteFac3(const XPoint3* coins, const Attribut& attribut) {
    PersFac* fac = Ouvre<PersFac>();
    if (!fac) {
        KOR_SET_BUG(291, kClasse);
        return false;
    }
    fac->Init3(coins);
    fac->SetAttribut(attribut);
    return AjouteSuivantFac(*fac);
}

bool PersGroupe::AjouteFac(const PersFac& fac, const CoupFac& coupe) {
    PersFac* copie = Ouvre<PersFac>();
    if (!copie) {
        KOR_SET_BUG(289, kClasse);
        return false;
    }
    copie->Init(fac, coupe);
    return AjouteSuivantFac(*copie);
}

bool PersGroupe::AjouteFace(const PersFace& face, const CoupFac& coupe) {
    uint32_t libre = Libre();
    if (libre < PersFace::EvalueTaille()) {
        KOR_SET_BUG(294, kClasse);
        return false;
    }
    auto* copie = new (GetSuivant()) PersFace();
    copie->SetTaille(libre);
    copie->Init(face, coupe);
    return AjouteSuivantFace(*copie);
}

void PersGroupe::PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const {
    if (fNb == 0) return;
    if (fNb == 1) {
        GetFirst()->PartieVisibleCache(visible, cache, masque);
        return;
    }
    PersGroupe* sousVisible = visible.GetSGroupe();
    if (!sousVisible) {
        KOR_SET_BUG(301, kClasse);
        return;
    }
    if (masque.Voir(GetVolume()) == kVI) {
        sousVisible->Init(*this);
        if (!sousVisible->EstVide()) visible.AjouteLeSuivant();
        return;
    }
    PersGroupe* sousCache = cache.GetSGroupe();
    if (!sousCache) {
        KOR_SET_BUG(302, kClasse);
        return;
    }
    PourChaque([&](const PersObj& m) { m.PartieVisibleCache(*sousVisible, *sousCache, masque); });
    if (!sousVisible->EstVide()) visible.AjouteLeSuivant();
    if (!sousCache->EstVide()) cache.AjouteLeSuivant();
}

void PersGroupe::Colorer(const ColorLight& lumiere) {
    PourChaque([&](PersObj& m) { m.Colorer(lumiere); });
}

void PersGroupe::LumiereSimple() {
    PourChaque([](PersObj& m) { m.LumiereSimple(); });
}

void PersGroupe::GetBDD(BaseDD* base) const {
    PourChaque([&](const PersObj& m) { m.GetBDD(base); });
}

// ---- Segments, circles and special faces

template <class T> T* PersGroupe::Ouvre() {
    uint32_t libre = Libre();
    if (libre < T::EvalueTaille()) return nullptr;
    auto* objet = new (GetSuivant()) T();
    objet->SetTaille(libre);
    return objet;
}

bool PersGroupe::AccepteSuivant(PersObj& objet) {
    if (reinterpret_cast<char*>(&objet) != GetSuivant()) return false;
    return AjouteLeSuivant();
}

PersSeg* PersGroupe::GetSSeg() {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) KOR_SET_BUG(785, kClasse);
    return seg;
}

PersCer* PersGroupe::GetSCer() {
    PersCer* cer = Ouvre<PersCer>();
    if (!cer) KOR_SET_BUG(786, kClasse);
    return cer;
}

bool PersGroupe::AjouteSuivantSeg(PersSeg& seg) {
    return AccepteSuivant(seg);
}

bool PersGroupe::AjouteSuivantCer(PersCer& cer) {
    return AccepteSuivant(cer);
}

bool PersGroupe::AjouteSeg(const XPoint3& a, const XPoint3& b, const Attribut& attribut) {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) {
        KOR_SET_BUG(278, kClasse);
        return false;
    }
    seg->Init(a, b, attribut);
    return AjouteSuivantSeg(*seg);
}

bool PersGroupe::AjouteSeg(const XPoint3* points, const Attribut& attribut) {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) {
        KOR_SET_BUG(275, kClasse);
        return false;
    }
    seg->Init(points[0], points[1], attribut);
    return AjouteSuivantSeg(*seg);
}

bool PersGroupe::AjouteSeg(const XPoint3* points, const CoupSeg& coupe, const Attribut& attribut) {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) {
        KOR_SET_BUG(277, kClasse);
        return false;
    }
    seg->Init(points, coupe, attribut);
    return AjouteSuivantSeg(*seg);
}

bool PersGroupe::AjouteSeg(const PersSeg& source) {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) {
        KOR_SET_BUG(279, kClasse);
        return false;
    }
    seg->Init(source);
    return AjouteSuivantSeg(*seg);
}

bool PersGroupe::AjouteSeg(const PersSeg& source, const CoupSeg& coupe) {
    PersSeg* seg = Ouvre<PersSeg>();
    if (!seg) {
        KOR_SET_BUG(281, kClasse);
        return false;
    }
    seg->Init(source, coupe);
    return AjouteSuivantSeg(*seg);
}

bool PersGroupe::AjouteCer(const PersCer& source) {
    PersCer* cer = Ouvre<PersCer>();
    if (!cer) {
        KOR_SET_BUG(282, kClasse);
        return false;
    }
    cer->Init(source);
    return AjouteSuivantCer(*cer);
}

bool PersGroupe::AjouteCer(const PersCer& source, const CoupSeg& coupe) {
    PersCer* cer = Ouvre<PersCer>();
    if (!cer) {
        KOR_SET_BUG(284, kClasse);
        return false;
    }
    cer->Init(source, coupe);
    return AjouteSuivantCer(*cer);
}

bool PersGroupe::AjouteFaceT(const XPoint3* coins, const Attribut& attribut, const PTexte& texte) {
    PersFace* face = Ouvre<PersFace>();
    if (!face) {
        KOR_SET_BUG(293, kClasse);
        return false;
    }
    face->SetAttribut(attribut);
    face->InitRectangle(coins);
    face->SetTypeFace(PersFace::kFaceTexte);
    face->MAJTexte(texte);
    return AjouteSuivantFace(*face);
}

bool PersGroupe::AjouteFaceC(const XPoint3* coins, const Attribut& attribut,
                             const TMatrice4& matrice) {
    PersFace* face = Ouvre<PersFace>();
    if (!face) {
        KOR_SET_BUG(939, kClasse);
        return false;
    }
    face->SetAttribut(attribut);
    face->InitRectangle(coins);
    face->SetTypeFace(PersFace::kFaceCotation);
    face->MAJCotation(matrice);
    return AjouteSuivantFace(*face);
}

void PersGroupe::KillDoubleSeg() {
    constexpr int32_t kMemoire = 16;
    const PersSeg* gardes[kMemoire];
    int32_t nb = 0;
    PourChaque([&](PersObj& m) {
        if (m.GetType() == kTypeGroupe) {
            static_cast<PersGroupe&>(m).KillDoubleSeg();
            return;
        }
        if (m.GetType() != kTypeSeg) return;
        auto& seg = static_cast<PersSeg&>(m);
        for (int32_t i = 0; i < nb; ++i) {
            if (seg.AMemeContour(*gardes[i])) {
                seg.Vider();
                return;
            }
        }
        if (nb < kMemoire) gardes[nb++] = &seg;
    });
}

// ---- Group-wide operations

void PersGroupe::GetBDDSeg(BaseDD* base) const {
    PourChaque([&](const PersObj& m) { m.GetBDDSeg(base); });
}

void PersGroupe::GetBDDLum(BaseDD* base, uint8_t eclaire) const {
    PourChaque([&](const PersObj& m) { m.GetBDDLum(base, eclaire); });
}

void PersGroupe::GetBDDLin(BaseDD* base) const {
    PourChaque([&](const PersObj& m) { m.GetBDDLin(base); });
}

void PersGroupe::GetBDDSur(BaseDD* base) const {
    PourChaque([&](const PersObj& m) { m.GetBDDSur(base); });
}

void PersGroupe::GetBDD(BaseDD* base, Projection* projection) const {
    PourChaque([&](const PersObj& m) { m.GetBDD(base, projection); });
}

void PersGroupe::GetBDDSeg(BaseDD* base, Projection* projection) const {
    PourChaque([&](const PersObj& m) { m.GetBDDSeg(base, projection); });
}

void PersGroupe::GetBDDLum(BaseDD* base, Projection* projection, uint8_t eclaire) const {
    PourChaque([&](const PersObj& m) { m.GetBDDLum(base, projection, eclaire); });
}

void PersGroupe::GetBDDLin(BaseDD* base, Projection* projection) const {
    PourChaque([&](const PersObj& m) { m.GetBDDLin(base, projection); });
}

void PersGroupe::GetBDDSur(BaseDD* base, Projection* projection) const {
    PourChaque([&](const PersObj& m) { m.GetBDDSur(base, projection); });
}

uint32_t PersGroupe::GetTailleBDD() const {
    uint64_t n = 0;
    PourChaque([&](const PersObj& m) { n += m.GetTailleBDD(); });
    return n > UINT32_MAX ? UINT32_MAX : uint32_t(n);
}

uint32_t PersGroupe::GetTailleBDDSeg() const {
    uint64_t n = 0;
    PourChaque([&](const PersObj& m) { n += m.GetTailleBDDSeg(); });
    return n > UINT32_MAX ? UINT32_MAX : uint32_t(n);
}

bool PersGroupe::EstPlein() const {
    if (fEtat == kCA) return false;
    bool plein = true;
    PourChaque([&](const PersObj& m) { plein = plein && m.EstPlein(); });
    return plein;
}

void PersGroupe::Vider() {
    PourChaque([](PersObj& m) { m.Vider(); });
}

int32_t PersGroupe::VisibleGlobal() const {
    if (fNb == 0) return fEtat;
    int32_t code = GetFirst()->VisibleGlobal();
    if (code == kPA) return kPA;
    bool mixte = false;
    PourChaque([&](const PersObj& m) { mixte = mixte || m.VisibleGlobal() != code; });
    return mixte ? kPA : code;
}

void PersGroupe::ModifierSeg(const ModifAttribut& modif) {
    PourChaque([&](PersObj& m) { m.ModifierSeg(modif); });
}

void PersGroupe::ModifierSegFixe(const ModifAttribut& modif) {
    PourChaque([&](PersObj& m) { m.ModifierSegFixe(modif); });
}

void PersGroupe::PartieVisible(PersGroupe& groupe, EqPers& masque) const {
    if (fNb == 0) return;
    if (fNb == 1) {
        GetFirst()->PartieVisible(groupe, masque);
        return;
    }
    PersGroupe* sous = groupe.GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(299, kClasse);
        return;
    }
    if (masque.Voir(GetVolume()) == kVI) {
        // The sub-group is abandoned: the whole group goes in as it is.
        groupe.Ajoute(*this);
        return;
    }
    PourChaque([&](const PersObj& m) { m.PartieVisible(*sous, masque); });
    if (!sous->EstVide()) groupe.AjouteLeSuivant();
}

void PersGroupe::PartieCache(PersGroupe& groupe, EqPers& masque) const {
    if (fNb == 0) return;
    if (fNb == 1) {
        GetFirst()->PartieCache(groupe, masque);
        return;
    }
    PersGroupe* sous = groupe.GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(300, kClasse);
        return;
    }
    if (masque.Voir(GetVolume()) == kVI) return;
    PourChaque([&](const PersObj& m) { m.PartieCache(*sous, masque); });
    if (!sous->EstVide()) groupe.AjouteLeSuivant();
}

void PersGroupe::Intersection(PersGroupe& groupe, const XPlan& plan) const {
    if (fNb == 0) return;
    if (fNb == 1) {
        GetFirst()->Intersection(groupe, plan);
        return;
    }
    if (GetVolume().VisibleGlobal(plan) != kPA) return;
    PersGroupe* sous = groupe.GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(303, kClasse);
        return;
    }
    PourChaque([&](const PersObj& m) { m.Intersection(*sous, plan); });
    if (!sous->EstVide()) groupe.AjouteLeSuivant();
}

void PersGroupe::Trace(TDessin* dessin) const {
    PourChaque([&](const PersObj& m) { m.Trace(dessin); });
}

void PersGroupe::TraceLin(TDessin* dessin) const {
    PourChaque([&](const PersObj& m) { m.TraceLin(dessin); });
}

void PersGroupe::TraceSur(TDessin* dessin, uint8_t ombre) const {
    PourChaque([&](const PersObj& m) { m.TraceSur(dessin, ombre); });
}

void PersGroupe::Trace2(TDessin* dessin) const {
    constexpr int kMax = 12;
    XPoint2 debuts[kMax];
    XPoint2 fins[kMax];
    int n = 0;
    const auto dejaVu = [&](const XPoint2& a, const XPoint2& b) {
        for (int i = 0; i < n; ++i)
            if ((debuts[i] == a && fins[i] == b) || (debuts[i] == b && fins[i] == a)) return true;
        return false;
    };
    PourChaque([&](const PersObj& m) {
        if (m.GetType() != kTypeSeg) return;
        const auto& seg = static_cast<const PersSeg&>(m);
        for (int32_t i = 0; i < seg.GetNbSousElement() && n < kMax; ++i) {
            XPoint2 pa, pb, da, db;
            const bool ok =
                gTraceServices->ProjetteDevice(dessin, seg.GetDebutSousElement(i), pa, da);
            const bool okb =
                gTraceServices->ProjetteDevice(dessin, seg.GetFinSousElement(i), pb, db);
            if (!ok || !okb) continue;
            // Seen end-on: nothing more of this segment.
            if (pa == pb) return;
            if (dejaVu(da, db)) continue;
            debuts[n] = da;
            fins[n] = db;
            ++n;
        }
    });
    gTraceServices->DrawSegsDevice(dessin, debuts, fins, n);
}
