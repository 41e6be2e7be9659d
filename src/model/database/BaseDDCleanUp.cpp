// Consistency repair of the database. Older documents, interrupted operations and faulty
// regenerations can leave a model whose families, use counts, geometry, working planes or layers
// do not hold together; CleanUp walks it in a fixed order of checks, repairs what it can by
// killing, relinking or resetting, and writes one report line per finding.
//
// The elements already dead are not checked: their family links are stale on purpose (a killed
// element keeps its own links, Tuer), and they are no longer part of the model. Their use counts
// are recounted all the same, since a dead element stays in the base only while histories name
// it.

#include "model/database/BaseDD.h"

#include "model/services/BlocServices.h"
#include "model/lists/DListe.h"
#include "model/elements/ElemBase.h"
#include "model/lists/ElemD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/elements/Historique.h"
#include "model/lists/LCalque.h"
#include "model/elements/PntC.h"

#include "foundation/XPlan.h"
#include "platform/files/Folders.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kTypeHuisserie = 5;
constexpr uint32_t kTypeRaccordL = 15;
constexpr uint32_t kTypeRaccordT = 16;
// The function that rebuilds a block face as a mesh.
constexpr uint32_t kFonctionFaceBloc = 1899;
// Every edge of a block visible.
constexpr uint32_t kToutesAretes = 0x3FFFF;
// A layer shown but not selectable.
constexpr int16_t kCalqueVisible = 2;

// The report "CleanUp.txt": Mac Roman lines; nothing is written when it could not be opened.
class Rapport {
public:
    Rapport() : fFile(platform::files::OpenInPreferences("CleanUp.txt", "w")) {}
    ~Rapport() {
        if (fFile) std::fclose(fFile);
    }
    Rapport(const Rapport&) = delete;
    Rapport& operator=(const Rapport&) = delete;

    __attribute__((format(printf, 2, 3))) void Ligne(const char* format, ...) {
        if (!fFile) return;
        va_list args;
        va_start(args, format);
        std::vfprintf(fFile, format, args);
        va_end(args);
    }

private:
    std::FILE* fFile;
};

int32_t Id(uint32_t id) {
    return int32_t(id);
}

std::string Nom(const ElemBase* e) {
    std::string name;
    e->GetName(name);
    return name;
}

bool Mort(const ElemBase* e) {
    return e->Is(ElemBase::kMort);
}

// Whether child is in parent's chain of children.
bool EstEnfantDe(BaseDD& base, const ElemBase* parent, const ElemBase* child) {
    uint32_t steps = base.GetNbElem() + 1;
    for (ElemBase* e = parent->GetFirstEnfant(); e && steps > 0;
         e = parent->GetNextEnfant(e), --steps)
        if (e == child) return true;
    return false;
}

// Every living element of the base in ID order.
template <class Fn> void PourChaque(BaseDD& base, Fn fn) {
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (e && !Mort(e)) fn(e);
    }
}

// 1. A door frame belongs in an opening, never directly in a block.
void HuisseriesDansBloc(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != kTypeHuisserie) return;
        ElemBase* pere = e->GetPere();
        if (!pere || pere->GetType() != BaseDD::kTypeBloc) return;
        rapport.Ligne("Huisserie (%" PRId32 ") enfant d'un bloc(%" PRId32 ")\n", Id(e->GetID()),
                      Id(pere->GetID()));
        e->Tuer(base.GetNOFonc());
    });
}

// 2. The faces of an incoherent block that are not flat are moved onto the block's plane for
// that face: the bottom, the top, then the four sides, the corners fetched again before each
// side.
void FacesDesBlocs(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != BaseDD::kTypeBloc || e->IsCoherent()) return;
        XPoint3 bas[4];
        XPoint3 haut[4];
        if (!gBlocServices->GetPtBasHaut(*e, bas, haut)) return;
        auto redresse = [&](int16_t face) {
            XPlan plan;
            e->GetPlan(plan, uint32_t(face));
            gBlocServices->AjusteSurPlan(*e, plan, face, 0);
        };
        if (!gBlocServices->EstCoplanaire(bas)) {
            redresse(4);
            rapport.Ligne("Bloc (%" PRId32 ") face 4 not coplanaire\n", Id(e->GetID()));
        }
        if (!gBlocServices->EstCoplanaire(haut)) {
            redresse(5);
            rapport.Ligne("Bloc (%" PRId32 ") face 5 not coplanaire\n", Id(e->GetID()));
        }
        for (int16_t i = 0; i < 4; ++i) {
            if (!gBlocServices->GetPtBasHaut(*e, bas, haut)) return;
            const int j = (i + 1) & 3;
            const XPoint3 face[4] = {bas[i], bas[j], haut[j], haut[i]};
            if (gBlocServices->EstCoplanaire(face)) continue;
            redresse(i);
            rapport.Ligne("Bloc (%" PRId32 ") face %" PRId32 " not coplanaire\n", Id(e->GetID()),
                          int32_t(i));
        }
    });
}

// 3. An opening that lies wholly outside its block, killed with its family: its door frames and
// its edit operations die with it.
void OuverturesHorsBloc(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != ElemBase::kTypeOuverture) return;
        ElemBase* pere = e->GetPere();
        if (!pere || !gBlocServices->OuvertureHorsBloc(*e, *pere)) return;
        rapport.Ligne("Opening out of bloc (%" PRId32 ")\n", Id(e->GetID()));
        e->TuerFamille(base.GetNOFonc());
    });
}

// 4. A linear dimension whose origin is its extremity.
void CotationsNulles(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != BaseDD::kTypeCotationL) return;
        XPoint3 origine;
        XPoint3 extremite;
        e->GetOrigine(&origine);
        if (e->GetExtremite(&extremite) != 0 || !(origine == extremite)) return;
        rapport.Ligne("Null dimension (%" PRId32 ")\n", Id(e->GetID()));
        e->Tuer(base.GetNOFonc());
    });
}

// 5. A block keeps at most one mesh per face, and only at a face where a join is attached;
// then every edge of the block is shown again. A mesh whose kind is no face number is left
// alone.
void MaillagesDesBlocs(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* bloc) {
        if (bloc->GetType() != BaseDD::kTypeBloc) return;
        bool marques[6] = {};
        uint32_t steps = base.GetNbElem() + 1;
        ElemBase* child = bloc->GetFirstEnfant();
        while (child && steps-- > 0) {
            ElemBase* next = bloc->GetNextEnfant(child);
            if (child->GetType() == BaseDD::kTypeMultiFace && !Mort(child)) {
                const int32_t genre = gBlocServices->GetTypeMF(*child);
                if (genre >= 0 && genre < 6) {
                    ElemBase* raccord = nullptr;
                    if (marques[genre]) {
                        rapport.Ligne("Double MultiFace (%" PRId32 ")\n", Id(child->GetID()));
                        child->Tuer(base.GetNOFonc());
                    } else {
                        marques[genre] = true;
                        if (gBlocServices->GetEnfantRaccord(*bloc, int16_t(genre), &raccord, 1) ==
                            0) {
                            rapport.Ligne("Useless MultiFace (%" PRId32 ")\n", Id(child->GetID()));
                            child->Tuer(base.GetNOFonc());
                        }
                    }
                }
            }
            child = next;
        }
        gBlocServices->VisibiliteON(*bloc, kToutesAretes);
    });
}

// 7. Use counts: an element's uses are the references to it in the constrained points (both
// references) of the histories of the living elements after it. Only the elements that have
// uses are recounted.
void Utilisations(BaseDD& base, Rapport& rapport) {
    const uint32_t n = base.GetNbElem();
    std::vector<int64_t> comptes(size_t(n) + 1, 0);
    PourChaque(base, [&](ElemBase* e) {
        Historique* history = nullptr;
        if (e->GetHistorique(&history) != 0 || !history) return;
        const uint32_t me = e->GetID();
        for (uint32_t i = 1; i <= history->GetNbPntC(); ++i) {
            PntC point;
            history->GetPntC(&point, i);
            for (uint32_t ref : {point.GetId1(), point.GetId2()})
                if (ref != 0 && ref < me) ++comptes[ref];
        }
    });
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        const int32_t ancien = e->GetNbUtilisation();
        if (ancien == 0) continue;
        // The count is set, not adjusted: a stored count may lie anywhere in the 32-bit range.
        const int32_t nouveau = int32_t(std::min<int64_t>(comptes[id], INT32_MAX));
        if (nouveau != ancien)
            rapport.Ligne("%s  id(%" PRId32 ") Nb Use old(%" PRId32 ") new(%" PRId32 ") \n",
                          Nom(e).c_str(), Id(id), ancien, nouveau);
        e->SetNbUtilisation(nouveau);
    }
}

// 8. A join needs both its blocks; an edit operation needs a father that lists it.
void LiensEtActions(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        const uint32_t type = e->GetType();
        if (type == kTypeRaccordL || type == kTypeRaccordT) {
            if (e->GetPere() && e->GetMere()) return;
            rapport.Ligne("Bad Link (%" PRId32 ")(not 2 parent)\n", Id(e->GetID()));
            e->Tuer(base.GetNOFonc());
        } else if (type == ElemBase::kTypeAction) {
            ElemBase* pere = e->GetPere();
            if (pere && EstEnfantDe(base, pere, e)) return;
            rapport.Ligne("Action modif (ouv, seg) (%" PRId32 ") idpere(%" PRId32 ") \n",
                          Id(e->GetID()), Id(e->GetIDPere()));
            e->TuerFamille(base.GetNOFonc());
        }
    });
}

// 10. Each parent must list its children; a block must be coherent once regenerated.
void Familles(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        struct Parent {
            uint32_t id;
            const char* abandon;
            const char* introuvable;
        };
        const Parent parents[2] = {
            {e->GetIDPere(), "Enfant %s (%" PRId32 ") abandonner par pere (%" PRId32 ") \n",
             "Enfant %s (%" PRId32 ") de pere introuvable (%" PRId32 ") \n"},
            {e->GetIDMere(), "Enfant %s (%" PRId32 ") abandonner par mere (%" PRId32 ") \n",
             "Enfant %s (%" PRId32 ") de mere introuvable (%" PRId32 ") \n"},
        };
        for (const Parent& p : parents) {
            if (p.id == 0) continue;
            ElemBase* parent = base.GetElem(p.id);
            if (!parent) {
                rapport.Ligne(p.introuvable, Nom(e).c_str(), Id(e->GetID()), Id(p.id));
            } else if (!EstEnfantDe(base, parent, e)) {
                rapport.Ligne(p.abandon, Nom(e).c_str(), Id(e->GetID()), Id(p.id));
                e->TuerFamille(base.GetNOFonc());
                return;
            }
        }
        if (e->GetType() == BaseDD::kTypeBloc && !e->IsCoherent())
            rapport.Ligne("Bloc (%" PRId32 ") non coherent\n", Id(e->GetID()));
    });
}

// 11 and 12. A degenerate circle or segment is destroyed with its family, unless its history
// may still rebuild it: then it is only reported.
void Degeneres(BaseDD& base, Rapport& rapport, uint32_t type, const char* info,
               const char* detruit) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != type || e->IsCoherent()) return;
        if (e->HasHistorique()) {
            rapport.Ligne(info, Id(e->GetID()));
            return;
        }
        e->TuerFamille(base.GetNOFonc());
        rapport.Ligne(detruit, Id(e->GetID()));
    });
}

// 13. A brother link through a father the element does not have.
void FreresSansPere(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetIDPere() != 0 || e->GetIDFrereP() == 0) return;
        e->SetIDFrereP(0);
        rapport.Ligne("Objet (%" PRId32 ") with brother but without parent\n", Id(e->GetID()));
    });
}

// 14. A mesh without father: a rebuilt block face has lost its block; a mesh without history
// that cannot be picked can never be reached again.
void MaillagesSeuls(BaseDD& base, Rapport& rapport) {
    PourChaque(base, [&](ElemBase* e) {
        if (e->GetType() != BaseDD::kTypeMultiFace || e->GetIDPere() != 0) return;
        bool tuer = false;
        Historique* history = nullptr;
        if (e->HasHistorique())
            tuer = e->GetHistorique(&history) == 0 && history &&
                   history->GetNumFonction() == kFonctionFaceBloc;
        else
            tuer = !e->Is(ElemBase::kPickable);
        if (!tuer) return;
        e->TuerFamille(base.GetNOFonc());
        rapport.Ligne("Multiface (%" PRId32 ") without parent and not selectionnable -> "
                      "Distroyed\n",
                      Id(e->GetID()));
    });
}

// Whether a working plane holds a number that is not finite: an infinity or not a number.
bool PlanIncorrect(const XPoint3& o, const XVecteur3& n) {
    for (double v : {o.x, o.y, o.z, n.x, n.y, n.z})
        if (!std::isfinite(v)) return true;
    return false;
}

// 15 and 16. The working planes of the saved drawings and of the work environments.
template <class Record, class Lire, class Ecrire>
void PlansTravail(Liste* liste, Lire lire, Ecrire ecrire, const XPoint3& origine,
                  const XVecteur3& normale, const char* message, Rapport& rapport) {
    if (!liste) return;
    for (uint32_t id = 1; id <= liste->GetNbElem(); ++id) {
        auto* rec = liste->GetElement<Record>(id);
        XPoint3 o;
        XVecteur3 n;
        if (!rec) continue;
        lire(*rec, o, n);
        if (!PlanIncorrect(o, n)) continue;
        ecrire(*rec, origine, normale);
        rapport.Ligne(message, Id(id));
    }
    liste->Unlock();
}

} // namespace

void BaseDD::CleanUp() {
    Rapport rapport;

    HuisseriesDansBloc(*this, rapport);
    FacesDesBlocs(*this, rapport);
    OuverturesHorsBloc(*this, rapport);
    CotationsNulles(*this, rapport);
    MaillagesDesBlocs(*this, rapport);

    // What follows is a new operation.
    IncNOFonc();

    Utilisations(*this, rapport);
    LiensEtActions(*this, rapport);

    Unlock();
    Compacter();
    ExecuteAllHistorique(1);
    ExecuteAllHistorique(1);

    Familles(*this, rapport);
    Degeneres(*this, rapport, kTypeCercle,
              "Cercle (%" PRId32 ") avec dependancy out of zone-> for info\n",
              "Cercle (%" PRId32 ") out of zone -> Distroyed\n");
    Degeneres(*this, rapport, kTypeSegment,
              "Segment (%" PRId32 ") with 2 equal points and with dependancy-> for info\n",
              "Segment (%" PRId32 ") with 2 equal points -> Distroyed\n");
    FreresSansPere(*this, rapport);
    MaillagesSeuls(*this, rapport);
    Unlock();

    // A drawing's plane is reset as a plane (its normal at length 1000); an environment keeps a
    // plain point and direction.
    const XPlan plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    PlansTravail<ElemD>(
        fDessins, [](const ElemD& d, XPoint3& o, XVecteur3& n) { d.GetPlanTravail(o, n); },
        [](ElemD& d, const XPoint3& o, const XVecteur3& n) { d.SetPlanTravail(o, n); },
        plan.GetOrigine(), plan.GetNormal(), "ElemD (%" PRId32 ") plan incorrect\n", rapport);
    PlansTravail<EnvironnementTrv>(
        fEnv,
        [](const EnvironnementTrv& e, XPoint3& o, XVecteur3& n) {
            o = e.GetPlanPoint();
            n = e.GetPlanNormale();
        },
        [](EnvironnementTrv& e, const XPoint3& o, const XVecteur3& n) { e.SetPlan(o, n); },
        XPoint3(0, 0, 0), XVecteur3(0, 0, 1), "EnvironnementTrv (%" PRId32 ") plan TRV incorrect\n",
        rapport);

    if (fCalques) {
        MAJListeCalque();
        for (uint32_t id = 1; id <= fCalques->GetNbElem(); ++id) {
            auto* calque = fCalques->GetElement<ECalque>(id);
            if (!calque->EstEffacable() || calque->GetOccupation() <= 0) continue;
            calque->Restaurer();
            calque->SetState(kCalqueVisible);
            // "effacé mais utilisé" in Mac Roman.
            rapport.Ligne("Calque (%" PRId32 ") effac\x8E mais utilis\x8E\n", Id(id));
        }
        fCalques->Unlock();
        fCalques->Trier(3);
        CacherParCalque();
    }

    rapport.Ligne("\nFIN\n");
}
