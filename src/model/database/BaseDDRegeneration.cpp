// Regeneration of the histories of a database, one element at a time in a work buffer and all of
// them in four ordered passes, and the removal of histories.

#include "model/database/BaseDD.h"

#include "foundation/KbArret.h"

#include "foundation/TmpBuffer.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Historique.h"
#include "model/elements/JoindreSansDerive.h"
#include "model/elements/PntC.h"
#include "model/services/BlocServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The stored corners of the blocks and the stored ends of the segments, by ID, as a full
// regeneration found them.
struct BaseDD::CoinsRegeneration {
    struct Coins {
        bool present = false; // a block's corners
        bool bouts = false;   // a segment's ends, in bas[0] and bas[1]
        XPoint3 bas[4];
        XPoint3 haut[4];
    };
    std::vector<Coins> parId; // index ID - 1
    // The elements rebuilt from their own histories so far, by ID - 1.
    std::vector<char> reconstruits;
};

namespace {

bool EstCotation(const ElemBase* e) {
    return (e->GetType() & 0xFF) == BaseDD::kTypeCotation;
}

bool EstAccessoire(const ElemBase* e) {
    return (e->GetType() & 0xFF) == BaseDD::kTypeAcc3D;
}

bool EstPiece(const ElemBase* e) {
    return e->GetType() == BaseDD::kTypeContourPiece;
}

// The four passes, in order.
bool Passe1(const ElemBase* e) {
    return !e->Is(ElemBase::kFaceDependante) && !EstPiece(e) && !EstCotation(e) &&
           !EstAccessoire(e);
}

bool Passe2(const ElemBase* e) {
    return e->GetType() == BaseDD::kTypeAcc3D;
}

bool Passe3(const ElemBase* e) {
    return e->Is(ElemBase::kFaceDependante);
}

bool Passe4(const ElemBase* e) {
    return EstCotation(e) || EstPiece(e);
}

} // namespace

namespace {

// The links of an element to its parents, its brothers in their chains of children and its first
// child.
struct Liens {
    uint32_t pere, frereP, mere, frereM, fils;
    static Liens De(const ElemBase& e) {
        return {e.GetIDPere(), e.GetIDFrereP(), e.GetIDMere(), e.GetIDFrereM(), e.GetIDFils()};
    }
    // Each link that `base` (the element in the base) no longer holds as it was goes to `copie`.
    void Reporter(const ElemBase& base, ElemBase& copie) const {
        const Liens l = De(base);
        if (l.pere != pere) copie.SetIDPere(l.pere);
        if (l.frereP != frereP) copie.SetIDFrereP(l.frereP);
        if (l.mere != mere) copie.SetIDMere(l.mere);
        if (l.frereM != frereM) copie.SetIDFrereM(l.frereM);
        if (l.fils != fils) copie.SetIDFils(l.fils);
    }
};

} // namespace

int16_t BaseDD::ExecuteHistorique(uint32_t id) {
    ElemBase* elem = GetElem(id);
    if (!elem) return 0;
    if (elem->Is(ElemBase::kMort) || elem->GetNaissance() > fNOFonc || elem->GetDeces() != 0)
        return 0;
    ++fNbRegenerations;

    // Room for the element to grow later without the base failing; the room itself is not used.
    Unlock();
    if (!Reserver(gBuffer0Size)) {
        Unlock();
        return -1;
    }
    elem = GetElem(id); // the block may have moved
    const uint32_t ancienne = elem->GetTaille();
    const uint32_t historique = elem->GetTailleHistorique();
    elem->ChangeTaille();
    const uint32_t taille = ancienne;

    // The copy is rebuilt in work buffer 0, or in a buffer of exactly its size when larger.
    TmpBuffer temporaire;
    void* buffer = nullptr;
    uint32_t capacite = 0;
    bool pris = false; // work buffer 0 taken by this rebuild
    if (taille <= gBuffer0Size) {
        pris = gBuffer0Ptr && !gBuffer0Occupe;
        buffer = pris ? gBuffer0Ptr : temporaire.Init(gBuffer0Size);
        capacite = gBuffer0Size;
    } else {
        buffer = temporaire.Init(taille);
        capacite = taille;
    }
    if (!buffer) {
        Unlock();
        return -1;
    }
    std::memcpy(buffer, static_cast<const void*>(elem), taille);
    auto* copie = static_cast<ElemBase*>(buffer);
    copie->SetTailleMax(capacite);
    if (pris) gBuffer0Occupe = true;
    const Liens avant = Liens::De(*copie);
    int16_t code = copie->ExecuteHistos();
    copie->SetTailleMax(copie->GetTaille());
    const uint32_t nouvelle = copie->GetTaille();
    // A kind that claims more than its room has overrun the buffer's promise: nothing is kept.
    if (code == 0 && (nouvelle > capacite || nouvelle < sizeof(ElemBase))) code = -1;
    // The rebuild may kill another element of the family (a join that cuts its wall short takes
    // an opening away), which unlinks it from the chains of children through the element as it
    // stands in the base: those links are the base's, not the copy's.
    if (code == 0) avant.Reporter(*GetElem(id), *copie);
    Unlock();
    if (code == 0) {
        int32_t resize = 0;
        if (nouvelle != ancienne)
            resize = AgrandirElement(id, int32_t(nouvelle) - int32_t(ancienne), historique);
        if (resize == 0) {
            std::memcpy(static_cast<void*>(GetElem(id)), buffer, nouvelle);
            Unlock();
        } else {
            code = int16_t(resize);
        }
    }
    if (pris) gBuffer0Occupe = false;
    return code;
}

// The elements of a pass in the order they are rebuilt: by ID, except that an element whose
// history reads an element of the same pass with a greater ID (made after it, or renumbered) comes
// after that element. Rebuilt in ID order it would read what that element was before the pass,
// and the next regeneration would move it again; in this order a regeneration reproduces itself.
// Where histories read one another in a circle, the ID order stands.
static std::vector<uint32_t> OrdreDePasse(BaseDD& base, bool (*passe)(const ElemBase*)) {
    const uint32_t n = base.GetNbElem();
    std::vector<char> dans(size_t(n) + 1, 0);
    std::vector<std::vector<uint32_t>> lus(size_t(n) + 1);
    bool enAvant = false;
    for (uint32_t id = 1; id <= n; ++id) {
        // Polled inside long work only, as the regeneration below.
        if (gKbArretStartCount > 0) KbArret();
        ElemBase* e = base.GetElem(id);
        if (!passe(e)) continue;
        dans[id] = 1;
        Historique* h = nullptr;
        if (e->GetHistorique(&h) != 0 || !h) continue;
        for (uint32_t i = 1; i <= h->GetNbPntC(); ++i) {
            PntC p;
            if (h->GetPntC(&p, i) != 0 || p.IsVecteur() || p.GetType() == eLibre ||
                p.GetType() == eReference)
                continue;
            for (uint32_t ref : {p.GetId1(), p.GetId2()}) {
                if (ref > id && ref <= n) {
                    lus[id].push_back(ref);
                    enAvant = true;
                }
            }
        }
    }
    base.Unlock();
    std::vector<uint32_t> ordre;
    ordre.reserve(n);
    if (!enAvant) {
        for (uint32_t id = 1; id <= n; ++id)
            if (dans[id]) ordre.push_back(id);
        return ordre;
    }
    // Depth first, without recursion: each element after the later elements it reads.
    std::vector<char> etat(size_t(n) + 1, 0); // 1 under way, 2 placed
    std::vector<std::pair<uint32_t, size_t>> pile;
    for (uint32_t depart = 1; depart <= n; ++depart) {
        if (!dans[depart] || etat[depart]) continue;
        pile.push_back({depart, 0});
        etat[depart] = 1;
        while (!pile.empty()) {
            auto& [id, k] = pile.back();
            if (k < lus[id].size()) {
                const uint32_t suivant = lus[id][k++];
                if (dans[suivant] && etat[suivant] == 0) {
                    etat[suivant] = 1;
                    pile.push_back({suivant, 0});
                }
                continue;
            }
            etat[id] = 2;
            ordre.push_back(id);
            pile.pop_back();
        }
    }
    return ordre;
}

// A join between a block and a plain block that the block follows stops the following where the
// join moves what the block reads (see JoindreSansDerive), in documents joined so before.
static int16_t ExecuteHistoriqueSansDerive(BaseDD& base, uint32_t id) {
    const ElemBase* e = base.GetElem(id);
    const uint32_t type = e->GetType();
    const uint32_t pere = e->GetIDPere();
    const uint32_t mere = e->GetIDMere();
    base.Unlock();
    if (type != ElemRelation::kTypeRaccordL && type != ElemRelation::kTypeRaccordT)
        return base.ExecuteHistorique(id);
    return JoindreSansDerive(base, pere, mere, [&] { return base.ExecuteHistorique(id); });
}

// A wall rebuilt in a regeneration may stand short of one of its openings: the join that gave it
// its mitre died (with the wall it met, cut or deleted) and its history builds its end square, or
// the points it follows moved. An opening rebuilt off its wall is left so too. As when a join or
// an edit cuts a wall short, such an opening goes with its family, in the step under way; only
// the openings that moved in this run, or whose wall did, are looked at. Run once the blocks and
// their openings are rebuilt, before the door frames, meshes and dimensions that read them (the
// face meshes of a block looked at are made first: its volume reads them).
static void TuerOuverturesLaisseesDehors(BaseDD& base,
                                         const std::function<bool(ElemBase&)>& bouge) {
    std::vector<uint32_t> blocs;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        if (gKbArretStartCount > 0) KbArret();
        ElemBase* o = base.GetElem(id);
        if (o->Is(ElemBase::kMort) || o->GetType() != ElemBase::kTypeOuverture) continue;
        ElemBase* mur = o->GetPere();
        if (!mur || mur->Is(ElemBase::kMort) || mur->GetType() != BaseDD::kTypeBloc) continue;
        if ((bouge(*o) || bouge(*mur)) &&
            std::find(blocs.begin(), blocs.end(), mur->GetID()) == blocs.end())
            blocs.push_back(mur->GetID());
    }
    base.Unlock();
    // The test leaves the stale-box flags of the block and its openings as they were (see
    // TuerOuverturesHorsBloc), so that a document saves the same bytes whether or not a block
    // was looked at.
    for (uint32_t id : blocs) {
        // The block's volume takes in the points of its face meshes, which a later pass rebuilds:
        // made again now, so that the test reads the block as it stands, not the shape the meshes
        // kept of it (a mitre the block lost would still hold the opening).
        base.ExecuteAllEnfantMultiFaceHistorique(id);
        TuerOuverturesHorsBloc(*base.GetElem(id));
        base.Unlock();
    }
}

// The blocks kept without history (not rebuilt by the run) on which one join reads a face that
// another join moves. A join moves one face of a block (an L join the end face of each block,
// a T join the end face of its first) and reads the faces next to it, along which the moved
// corners slide (a T join reads its second block's face too). On an ordinary wall the joins move
// its two ends, which read only its sides; when two joins move faces that meet (a wall cut down
// to a wedge, joined at two faces beside each other), each reads what the other moved. A block
// rebuilt from its history starts each run from the same shape, so the order of its joins gives
// the same result every time; a block kept as it stands carries each run's result into the next,
// and such a pair of joins moves it again at every regeneration, less each time.
static std::vector<uint32_t> JointsEnBoucle(BaseDD& base, const std::vector<char>& reconstruits) {
    struct Usage {
        uint32_t bloc;
        int16_t bouge; // the face moved, -1 for none
        int16_t lue;   // a face read besides those next to the moved one, -1 for none
    };
    std::vector<Usage> usages;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        const ElemBase* e = base.GetElem(id);
        const uint32_t type = e->GetType();
        if (e->Is(ElemBase::kMort) ||
            (type != ElemRelation::kTypeRaccordL && type != ElemRelation::kTypeRaccordT))
            continue;
        const auto* r = dynamic_cast<const ElemRelation*>(e);
        if (!r) continue;
        const int16_t f1 = int16_t(r->GetFace1() & 0xFF);
        const int16_t f2 = int16_t(r->GetFace2() & 0xFF);
        usages.push_back({r->GetIDPere(), f1, -1});
        if (type == ElemRelation::kTypeRaccordL)
            usages.push_back({r->GetIDMere(), f2, -1});
        else
            usages.push_back({r->GetIDMere(), -1, f2});
    }
    base.Unlock();
    // Faces 0 to 3 round the block, 4 the bottom, 5 the top: each meets all but its opposite.
    const auto oppose = [](int16_t f) { return int16_t(f < 4 ? (f + 2) % 4 : 9 - f); };
    const auto voisines = [&](int16_t a, int16_t b) {
        return a >= 0 && b >= 0 && a < 6 && b < 6 && a != b && a != oppose(b);
    };
    // The uses of each block side by side: a block has a few joins, compared two by two.
    std::sort(usages.begin(), usages.end(),
              [](const Usage& a, const Usage& b) { return a.bloc < b.bloc; });
    std::vector<uint32_t> blocs;
    for (size_t debut = 0, fin = 0; debut < usages.size(); debut = fin) {
        const uint32_t bloc = usages[debut].bloc;
        fin = debut;
        while (fin < usages.size() && usages[fin].bloc == bloc)
            ++fin;
        if (bloc == 0 || (bloc <= reconstruits.size() && reconstruits[bloc - 1] != 0)) continue;
        bool boucle = false;
        for (size_t i = debut; i < fin && !boucle; ++i)
            for (size_t j = debut; j < fin && !boucle; ++j)
                boucle = i != j && usages[i].bouge >= 0 &&
                         (voisines(usages[i].bouge, usages[j].bouge) ||
                          usages[i].bouge == usages[j].lue);
        if (boucle) blocs.push_back(bloc);
    }
    return blocs;
}

// A join that turns a block round (a T join carrying a wall's end past its start, an L join whose
// corner lies beyond the wall's other end) changes which way that block runs from its other end.
// A join at that other end reads it to pair the faces of its mitre; run before, in the order of
// the elements, it paired them for the block as it stood, and the next regeneration would pair
// them the other way and move both its walls. Joins that read one another in a loop have no
// order that avoids it, so the passes run again from what the last run left, until no join turns
// a block round against the corners its run started from: the block turned round stays so, and
// the joins at its other end are made for it. Each run settles the walls turned round one step
// further along a loop of joins; past four runs the last one stands.
int16_t BaseDD::ExecuteAllHistorique(uint8_t automatic) {
    if (!automatic) return 0;
    // Runs again after a run in which a join turned a wall round (the joins at its other end
    // pair their faces anew), up to four runs in all; and after a run that moved a block whose
    // joins read each other's faces, while each run moves it at most three quarters as far as
    // the one before (a join keeps corners it would move by rounding only, so the block comes to
    // rest), up to sixteen runs. The first run's move holds what the edit itself changed (a join
    // pairing its faces anew carries a corner far along its side), not how fast the pair
    // settles: the second run is not measured against it. A pair of joins that settles slowly,
    // or not at all, is left after the third run rather than making every regeneration many
    // times as long. A run in which joins moved a wall kept without history that has openings
    // is followed by one more, where the openings read the wall as the joins left it.
    constexpr int kRunsRetourne = 4;
    constexpr int kRunsBoucle = 16;
    constexpr int kRunsRelire = 2;
    int16_t code = 0;
    double precedent = 0;
    for (int run = 1;; ++run) {
        bool retourne = false;
        bool relire = false;
        double boucle = 0;
        code = ExecuteAllHistoriqueUneFois(retourne, relire, boucle);
        // A stop asked for within long work ends it after the run that saw it.
        if (gKbArretStartCount > 0 && gKbArretStop) break;
        const bool seRapproche = boucle > 0 && (run <= 2 || boucle <= precedent * 0.75);
        precedent = boucle;
        if (!(retourne && run < kRunsRetourne) && !(seRapproche && run < kRunsBoucle) &&
            !(relire && run < kRunsRelire))
            break;
    }
    return code;
}

int16_t BaseDD::ExecuteAllHistoriqueUneFois(bool& retourne, bool& relire, double& boucle) {
    CoinsRegeneration notes;
    // Filled element by element, polling as the passes below do: the notes of a large model take
    // megabytes, whose first touch alone would hold the interrupt key back for long.
    notes.parId.reserve(GetNbElem());
    notes.reconstruits.assign(GetNbElem(), 0);
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        if (gKbArretStartCount > 0) KbArret();
        CoinsRegeneration::Coins& c = notes.parId.emplace_back();
        ElemBase* e = GetElem(id);
        c.present = gBlocServices->GetCoinsStockes(*e, c.bas, c.haut);
        if (!c.present) c.bouts = e->GetBoutsStockes(&c.bas[0], &c.bas[1]);
    }
    // Noted for the length of the passes; a regeneration run from within one notes afresh.
    const CoinsRegeneration* englobante = fCoinsAvant;
    const bool retourneEnglobante = fBlocRetourne;
    fCoinsAvant = &notes;
    fBlocRetourne = false;
    // Whether a block or an opening stands elsewhere than before the run.
    const auto bouge = [&notes](ElemBase& e) {
        const uint32_t id = e.GetID();
        if (id == 0 || id > notes.parId.size() || !notes.parId[id - 1].present) return true;
        const CoinsRegeneration::Coins& avant = notes.parId[id - 1];
        XPoint3 bas[4], haut[4];
        if (!gBlocServices->GetCoinsStockes(e, bas, haut)) return true;
        for (int i = 0; i < 4; ++i)
            if (!(bas[i] == avant.bas[i] && haut[i] == avant.haut[i])) return true;
        return false;
    };
    int16_t code = 0;
    for (bool (*passe)(const ElemBase*) : {Passe1, Passe2, Passe3, Passe4}) {
        for (uint32_t id : OrdreDePasse(*this, passe)) {
            const ElemBase* e = GetElem(id);
            const bool depuisHistoire = e->HasHistorique() && !e->Is(ElemBase::kMort) &&
                                        e->GetNaissance() <= fNOFonc && e->GetDeces() == 0;
            Unlock();
            const int16_t resultat = ExecuteHistoriqueSansDerive(*this, id);
            code = int16_t(code | resultat);
            if (resultat == 0 && depuisHistoire && id <= notes.reconstruits.size())
                notes.reconstruits[id - 1] = 1;
            // The interrupt key is polled all along a long regeneration (the one that opens a
            // perspective run among them), so that a stop is seen at once; the regeneration
            // itself goes to its end, leaving no element half rebuilt, and the caller's next
            // poll answers the stop. Only inside long work: a poll outside it would take the
            // key that the long work started next must see.
            if (gKbArretStartCount > 0) KbArret();
        }
        if (passe == Passe1) TuerOuverturesLaisseesDehors(*this, bouge);
    }
    retourne = fBlocRetourne;
    // An opening is rebuilt in the first pass, before the joins that follow it in the order of
    // the elements: it reads its wall as the last run's joins left it. A wall rebuilt from its
    // history starts every run square, so its openings read the same wall each time; a wall kept
    // as it stands carries the joins' moves of this run into the next, where its openings would
    // read the faces built from the moved corners, and move by their rounding at least.
    relire = false;
    for (uint32_t id = 1; id <= GetNbElem() && !relire; ++id) {
        ElemBase* o = GetElem(id);
        if (o->Is(ElemBase::kMort) || o->GetType() != ElemBase::kTypeOuverture) continue;
        ElemBase* mur = o->GetPere();
        const uint32_t murId = mur ? mur->GetID() : 0;
        relire = murId != 0 && !mur->Is(ElemBase::kMort) && mur->GetType() == kTypeBloc &&
                 !(murId <= notes.reconstruits.size() && notes.reconstruits[murId - 1] != 0) &&
                 bouge(*mur);
    }
    Unlock();
    boucle = 0;
    for (uint32_t id : JointsEnBoucle(*this, notes.reconstruits)) {
        ElemBase* bloc = id <= GetNbElem() ? GetElem(id) : nullptr;
        XPoint3 bas[4], haut[4];
        if (bloc && !bloc->Is(ElemBase::kMort) && id <= notes.parId.size() &&
            notes.parId[id - 1].present && gBlocServices->GetCoinsStockes(*bloc, bas, haut)) {
            const CoinsRegeneration::Coins& avant = notes.parId[id - 1];
            for (int i = 0; i < 4; ++i) {
                boucle = std::max(boucle, (bas[i] - avant.bas[i]).Norme());
                boucle = std::max(boucle, (haut[i] - avant.haut[i]).Norme());
            }
        }
        Unlock();
    }
    fCoinsAvant = englobante;
    fBlocRetourne = retourneEnglobante;
    Unlock();
    return code;
}

bool BaseDD::GetCoinsAvantRegeneration(uint32_t id, XPoint3* bas, XPoint3* haut) const {
    if (!fCoinsAvant || id == 0 || id > fCoinsAvant->parId.size()) return false;
    const CoinsRegeneration::Coins& c = fCoinsAvant->parId[id - 1];
    if (!c.present) return false;
    for (int i = 0; i < 4; ++i) {
        bas[i] = c.bas[i];
        haut[i] = c.haut[i];
    }
    return true;
}

bool BaseDD::GetBoutsAvantRegeneration(uint32_t id, XPoint3* first, XPoint3* second) const {
    if (!fCoinsAvant || id == 0 || id > fCoinsAvant->parId.size()) return false;
    const CoinsRegeneration::Coins& c = fCoinsAvant->parId[id - 1];
    if (!c.bouts) return false;
    *first = c.bas[0];
    *second = c.bas[1];
    return true;
}

bool BaseDD::ReconstruitDepuisHistoire(uint32_t id) const {
    return fCoinsAvant && id != 0 && id <= fCoinsAvant->reconstruits.size() &&
           fCoinsAvant->reconstruits[id - 1] != 0;
}

int16_t BaseDD::ExecuteAllEnfantMultiFaceHistorique(uint32_t id) {
    int16_t code = 0;
    ElemBase* elem = GetElem(id);
    ElemBase* child = elem ? elem->GetFirstEnfant(kTypeMultiFace) : nullptr;
    uint32_t steps = GetNbElem();
    while (child && steps-- > 0) {
        uint32_t childId = child->GetID();
        code = int16_t(code | ExecuteHistorique(childId));
        // The block may have moved: the parent and the child are fetched again.
        elem = GetElem(id);
        child = GetElem(childId);
        child = elem && child ? elem->GetNextEnfant(child, kTypeMultiFace) : nullptr;
    }
    Unlock();
    return code;
}

uint32_t BaseDD::EffaceAllHist() {
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->EffaceHist(fNOFonc);
    Unlock();
    return Compacter();
}

namespace {

// The kinds of constrained point whose position is read from the elements they name.
bool SuitSesElements(const PntC& p) {
    switch (p.GetType()) {
    case eIntersection:
    case eExtremite:
    case eProche:
    case eCoupeSegment:
    case eCoupeFace:
    case eExtremiteAuto:
        return true;
    default:
        return false;
    }
}

bool Nomme(const PntC& p, uint32_t id) {
    return SuitSesElements(p) && (p.GetId1() == id || p.GetId2() == id);
}

// Whether the history of element suiveur has a point that reads element suivi.
bool Suit(BaseDD& base, uint32_t suiveur, uint32_t suivi) {
    ElemBase* e = base.GetElem(suiveur);
    Historique* h = nullptr;
    if (!e || e->GetHistorique(&h) != 0 || !h) return false;
    PntC p;
    for (uint32_t i = 1; i <= h->GetNbPntC(); ++i)
        if (h->GetPntC(&p, i) == 0 && Nomme(p, suivi)) return true;
    return false;
}

// A block whose history reads another block, and that block, tied together by an L or T join:
// the join reshapes the block the follower reads from the follower's own shape.
struct Suivi {
    uint32_t suiveur;
    uint32_t suivi;
};

// The pairs of the living joins where both blocks still have their histories.
std::vector<Suivi> SuivisJoints(BaseDD& base) {
    std::vector<Suivi> suivis;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        const ElemBase* r = base.GetElem(id);
        if (r->Is(ElemBase::kMort) || (r->GetType() != ElemRelation::kTypeRaccordL &&
                                       r->GetType() != ElemRelation::kTypeRaccordT))
            continue;
        const uint32_t pere = r->GetIDPere();
        const uint32_t mere = r->GetIDMere();
        if (pere == 0 || mere == 0 || pere == mere) continue;
        for (const auto& [suiveur, suivi] : {std::pair{pere, mere}, std::pair{mere, pere}}) {
            if (Suit(base, suiveur, suivi) && base.GetElem(suivi)->HasHistorique())
                suivis.push_back({suiveur, suivi});
        }
    }
    base.Unlock();
    return suivis;
}

// An element's record as its history builds it, before any join reshapes it: what its
// followers read in a regeneration.
struct Image {
    uint32_t id = 0;
    uint32_t taille = 0;
    std::unique_ptr<uint64_t[]> octets;
};

Image Reconstruite(BaseDD& base, uint32_t id) {
    Image image;
    ElemBase* e = base.GetElem(id);
    const uint32_t taille = e->GetTaille();
    const uint32_t capacite = std::max(taille, BaseDD::gBuffer0Size);
    image.octets = std::make_unique<uint64_t[]>(capacite / 8 + 1);
    std::memcpy(image.octets.get(), static_cast<const void*>(e), taille);
    base.Unlock();
    auto* copie = reinterpret_cast<ElemBase*>(image.octets.get());
    copie->SetTailleMax(capacite);
    const int16_t code = copie->ExecuteHistos();
    base.Unlock();
    // A record that changed size would not fit in place of the element: none.
    if (code != 0 || copie->GetTaille() != taille) return {};
    copie->SetTailleMax(taille);
    image.id = id;
    image.taille = taille;
    return image;
}

// What a follower's point reads of the element it follows: point n of element suiveur's
// history, at.
struct Lecture {
    uint32_t suiveur;
    uint32_t n;
    XPoint3 at;
};

// The pairs where the follower keeps its history and the element it follows has none.
std::vector<Suivi> Actifs(BaseDD& base, const std::vector<Suivi>& suivis) {
    std::vector<Suivi> actifs;
    for (const Suivi& s : suivis) {
        if (!base.GetElem(s.suivi)->HasHistorique() && base.GetElem(s.suiveur)->HasHistorique())
            actifs.push_back(s);
    }
    base.Unlock();
    return actifs;
}

// The readings of every point by which each follower follows its element.
std::vector<Lecture> Lire(BaseDD& base, const std::vector<Suivi>& actifs) {
    std::vector<Lecture> lectures;
    for (const Suivi& s : actifs) {
        Historique* h = nullptr;
        if (base.GetElem(s.suiveur)->GetHistorique(&h) != 0 || !h) continue;
        PntC p;
        for (uint32_t n = 1; n <= h->GetNbPntC(); ++n) {
            if (h->GetPntC(&p, n) != 0 || !Nomme(p, s.suivi)) continue;
            XPoint3 at;
            p.GetPt(&at, &base);
            lectures.push_back({s.suiveur, n, at});
        }
    }
    base.Unlock();
    return lectures;
}

// Whether two readings differ by more than the rounding of the computations that made them.
bool Differe(const XPoint3& a, const XPoint3& b) {
    double echelle = 1;
    for (double v : {a.x, a.y, a.z})
        echelle = std::max(echelle, std::fabs(v));
    for (double d : {a.x - b.x, a.y - b.y, a.z - b.z})
        if (!(std::fabs(d) <= 1e-9 * echelle)) return true;
    return false;
}

// The points whose reading moved from avant to apres (a join moved what they read) become free
// at their reading avant; the others keep following.
void Liberer(BaseDD& base, const std::vector<Lecture>& avant, const std::vector<Lecture>& apres) {
    for (const Lecture& l : avant) {
        auto meme = [&](const Lecture& m) { return m.suiveur == l.suiveur && m.n == l.n; };
        const auto m = std::find_if(apres.begin(), apres.end(), meme);
        if (m == apres.end() || !Differe(l.at, m->at)) continue;
        Historique* h = nullptr;
        PntC p;
        if (base.GetElem(l.suiveur)->GetHistorique(&h) != 0 || !h || h->GetPntC(&p, l.n) != 0)
            continue;
        p.SetPt(&l.at);
        p.ForceALaVole();
        h->SetPntC(p, l.n);
    }
    base.Unlock();
}

// The readings with the elements' rebuilt records standing in their places.
std::vector<Lecture> LireReconstruits(BaseDD& base, const std::vector<Suivi>& actifs,
                                      const std::vector<Image>& images) {
    std::vector<std::pair<const Image*, std::unique_ptr<uint64_t[]>>> gardes;
    for (const Image& i : images) {
        ElemBase* e = base.GetElem(i.id);
        if (e->GetTaille() != i.taille) continue;
        auto garde = std::make_unique<uint64_t[]>(i.taille / 8 + 1);
        std::memcpy(garde.get(), static_cast<const void*>(e), i.taille);
        std::memcpy(static_cast<void*>(e), i.octets.get(), i.taille);
        gardes.emplace_back(&i, std::move(garde));
    }
    base.Unlock();
    std::vector<Lecture> lectures = Lire(base, actifs);
    for (const auto& [image, garde] : gardes)
        std::memcpy(static_cast<void*>(base.GetElem(image->id)), garde.get(), image->taille);
    base.Unlock();
    return lectures;
}

} // namespace

// An element whose history is dropped becomes plain geometry: what its joins do to it stays in
// it. A follower that the element is joined to would then read a corner the join moved from the
// follower's own shape; as the follower moves so does that corner, with no fixed point, and the
// pair would creep at each regeneration. Such points are freed where the follower found them,
// against the element as its history builds it; points that read what the join leaves in place
// keep following.
uint32_t BaseDD::EffaceHist() {
    const std::vector<Suivi> suivis = SuivisJoints(*this);
    std::vector<Image> images;
    for (const Suivi& s : suivis) {
        auto meme = [&](const Image& i) { return i.id == s.suivi; };
        if (std::none_of(images.begin(), images.end(), meme)) {
            Image image = Reconstruite(*this, s.suivi);
            if (image.id) images.push_back(std::move(image));
        }
    }

    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->Is(ElemBase::kOperable)) e->EffaceHist(fNOFonc);
    }
    Unlock();
    const std::vector<Suivi> actifs = Actifs(*this, suivis);
    if (!actifs.empty()) {
        const std::vector<Lecture> apres = Lire(*this, actifs);
        Liberer(*this, LireReconstruits(*this, actifs, images), apres);
    }
    return Compacter();
}

int16_t JoindreSansDerive(BaseDD& base, uint32_t a, uint32_t b,
                          const std::function<int16_t()>& run) {
    std::vector<Suivi> actifs;
    if (a != 0 && b != 0 && a != b && a <= base.GetNbElem() && b <= base.GetNbElem())
        actifs = Actifs(base, {{a, b}, {b, a}});
    const std::vector<Lecture> avant = Lire(base, actifs);
    const int16_t code = run();
    base.Unlock();
    if (code == 0 && !avant.empty()) Liberer(base, avant, Lire(base, actifs));
    return code;
}
