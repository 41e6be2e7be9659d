// A random campaign of edits through the program's own commands, as a user makes them: the tools
// with clicks, drags and double clicks on the mouse road (on points met before, so that the clicks
// snap to the elements made), the element dialogs with random values closed with OK or Cancel,
// the edit commands on random selections, undo and redo, save and reopen, Regenerate All and the
// redraw, with the history switch off one step in three. After each step:
// - the element list holds its records back to back, no living element has a dead parent, and no
//   opening lies wholly outside its wall;
// - a Cancel changed no byte; a change of the records took its own undo step, and undoing it
//   gives back the records as they were before it, redoing it those after it;
// - Regenerate All run twice changes nothing the second time, nor does a redraw;
// - the records read back from a saved document are those saved;
// - the repair (Clean Up) finds nothing to mend.
// The sanitizers of the test build stop the run at any memory fault.
//
// CI runs six runs of 75 steps; KOR_CAMPAGNE_PASSES (the number of runs, each with its own seed
// from KOR_CAMPAGNE_GRAINE on, 1 by default) and KOR_CAMPAGNE_PAS (the steps of each run) make
// the campaign longer, KOR_CAMPAGNE_JOURNAL=1 prints every run's steps. A run that fails reports
// its seed and its last steps; the seeds that found faults are kept below and run every time.

#include "elements/drafting/Segment3.h"
#include "support/TempFolder.h"
#include "support/app/AvecUI.h"
#include "support/app/EtatModele.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/BlocGeo.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/Historique.h"
#include "model/services/BlocServices.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/Fonction.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace etat_modele;

constexpr double kM = 100000; // one metre

// ---- Chance

class Hasard {
public:
    explicit Hasard(uint32_t graine) : fGen(graine) {}
    uint32_t Entier(uint32_t n) { return n ? uint32_t(fGen() % n) : 0; }
    bool UnSur(uint32_t n) { return Entier(n) == 0; }
    template <class T> const T& Parmi(const std::vector<T>& v) {
        return v[Entier(uint32_t(v.size()))];
    }

private:
    std::mt19937 fGen;
};

// ---- The model as compared

// A living element whose father or mother is dead or missing or does not list it as a child, or
// which lists a dead child.
std::string ParentMort(BaseDD& base) {
    const uint32_t n = base.GetNbElem();
    std::string faute;
    for (uint32_t id = 1; id <= n && faute.empty(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (e->Is(ElemBase::kMort)) continue;
        for (uint32_t parent : {e->GetIDPere(), e->GetIDMere()}) {
            if (parent == 0) continue;
            if (parent > n || base.GetElem(parent)->Is(ElemBase::kMort)) {
                faute = "live " + std::to_string(id) + " has dead parent " + std::to_string(parent);
                break;
            }
            // Its parent lists it among its children, as the repair asks.
            ElemBase* p = base.GetElem(parent);
            bool liste = false;
            uint32_t pas = n + 1;
            for (ElemBase* c = p->GetFirstEnfant(); c && pas > 0 && !liste;
                 c = p->GetNextEnfant(c), --pas)
                liste = c == e;
            if (!liste)
                faute = "live " + std::to_string(id) + " is not among the children of its parent " +
                        std::to_string(parent);
        }
        // Nor does it list a dead child: the next compaction would cut its chain there.
        uint32_t pas = n + 1;
        for (ElemBase* c = e->GetFirstEnfant(); c && pas > 0 && faute.empty();
             c = e->GetNextEnfant(c), --pas)
            if (c->Is(ElemBase::kMort))
                faute = "live " + std::to_string(id) + " lists its dead child " +
                        std::to_string(c->GetID());
    }
    base.Unlock();
    return faute;
}

// A living segment whose two ends lie at one place, to the rounding of the computations that
// place them: the repair would destroy it once a move rounds it to a point.
std::string SegmentPoint(BaseDD& base) {
    std::string faute;
    for (uint32_t id = 1; id <= base.GetNbElem() && faute.empty(); ++id) {
        auto* s = dynamic_cast<Segment3*>(base.GetElem(id));
        if (!s || s->Is(ElemBase::kMort)) continue;
        if (s->EstUnPoint()) faute = "segment " + std::to_string(id) + " is a point";
    }
    base.Unlock();
    return faute;
}

// A living opening that lies wholly outside its wall, as the repair finds it.
std::string OuvertureDehors(BaseDD& base) {
    const uint32_t n = base.GetNbElem();
    std::string faute;
    for (uint32_t id = 1; id <= n && faute.empty(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (e->Is(ElemBase::kMort) || e->GetType() != ElemBase::kTypeOuverture) continue;
        ElemBase* mur = e->GetPere();
        if (mur && !mur->Is(ElemBase::kMort) && gBlocServices->OuvertureHorsBloc(*e, *mur))
            faute = "opening " + std::to_string(id) + " lies outside its wall " +
                    std::to_string(mur->GetID());
    }
    base.Unlock();
    return faute;
}

// The undo snapshots a base holds.
std::vector<const Liste*> Instantanes(BaseDD& base) {
    std::vector<const Liste*> places;
    for (int i = 0; i < BaseDD::kNbUndo; ++i)
        places.push_back(base.GetUndoSlot(i));
    return places;
}

// How many snapshots of `apres` were not among `avant`.
int Nouveaux(const std::vector<const Liste*>& avant, const std::vector<const Liste*>& apres) {
    int n = 0;
    for (const Liste* s : apres)
        if (s && std::find(avant.begin(), avant.end(), s) == avant.end()) ++n;
    return n;
}

// ---- Dialogs answered at random

// Every modal window the program poses gets random values in some of its controls, then OK or
// Cancel (a question window: any of its buttons). A value the window refuses leaves it up: it is
// then cancelled, as a user gives up.
class DialoguesAuHasard : public framework::ModalRunner {
public:
    DialoguesAuHasard(Hasard& hasard, std::vector<std::string>& journal)
        : fHasard(hasard), fJournal(journal) {}

    framework::ViewId Run(TWindow& window) override {
        ++poses;
        std::vector<TControl*> controles;
        std::vector<TButton*> boutons;
        Parcourir(window, controles, boutons);
        for (TControl* c : controles)
            if (fHasard.UnSur(3)) Remplir(*c);
        TButton* ok = nullptr;
        TButton* annuler = nullptr;
        for (TButton* b : boutons) {
            if (b->GetIdentifier() == framework::FourChar("okok") || (!ok && b->IsDefault()))
                ok = b;
            if (b->GetIdentifier() == framework::FourChar("cncl") || (!annuler && b->IsCancel()))
                annuler = b;
        }
        TButton* choisi = nullptr;
        if (ok && annuler)
            choisi = fHasard.UnSur(3) ? annuler : ok;
        else if (!boutons.empty())
            choisi = fHasard.Parmi(boutons);
        annule = choisi == nullptr || choisi == annuler;
        fJournal.push_back("  window " + std::to_string(window.GetTemplateId()) + ": " +
                           (choisi ? framework::ViewIdText(choisi->GetIdentifier()) : "none"));
        if (choisi) choisi->Press();
        if (window.GetDismisser()) return *window.GetDismisser();
        // Refused: given up.
        annule = true;
        if (annuler) annuler->Press();
        fJournal.push_back("  refused, cancelled");
        return window.GetDismisser().value_or(framework::FourChar("cncl"));
    }

    int poses = 0;
    bool annule = false;

private:
    void Parcourir(TView& v, std::vector<TControl*>& controles, std::vector<TButton*>& boutons) {
        for (const auto& sous : v.GetSubViews()) {
            if (!sous->IsShown() || !sous->IsEnabled()) continue;
            if (auto* b = dynamic_cast<TButton*>(sous.get())) {
                if (b->IsDismisser()) boutons.push_back(b);
            } else if (auto* c = dynamic_cast<TControl*>(sous.get());
                       c && (dynamic_cast<TEditText*>(c) || dynamic_cast<TCheckBox*>(c) ||
                             dynamic_cast<TRadio*>(c) || dynamic_cast<TPopup*>(c) ||
                             dynamic_cast<TMLTEView*>(c))) {
                controles.push_back(c);
            }
            Parcourir(*sous, controles, boutons);
        }
    }

    void Remplir(TControl& c) {
        static const std::vector<std::string> kNombres = {
            "0",  "1",   "2",   "5",    "10",    "25", "100", "250", "1000",
            "-1", "-50", "3.5", "0.01", "12345", "90", "45",  "x",   ""};
        static const std::vector<std::string> kTextes = {"A", "Text", "ab cd", "1", "été"};
        std::string valeur;
        if (dynamic_cast<TMLTEView*>(&c))
            valeur = fHasard.Parmi(kTextes);
        else if (dynamic_cast<TEditText*>(&c))
            valeur = fHasard.Parmi(kNombres);
        else if (dynamic_cast<TCheckBox*>(&c))
            valeur = fHasard.UnSur(2) ? "1" : "0";
        else if (dynamic_cast<TRadio*>(&c))
            valeur = "1";
        else if (auto* p = dynamic_cast<TPopup*>(&c); p && !p->GetItems().empty())
            valeur = std::to_string(1 + fHasard.Entier(uint32_t(p->GetItems().size())));
        else
            return;
        fJournal.push_back("    '" + framework::ViewIdText(c.GetIdentifier()) + "' = \"" + valeur +
                           "\"");
        c.StoreScriptValue(valeur);
    }

    Hasard& fHasard;
    std::vector<std::string>& fJournal;
};

// ---- The tools

struct Outil {
    int16_t numero;
    int16_t clics; // the clicks its longest input takes
    int16_t poids; // how often it is chosen, against the others
};

// Every tool that makes or changes elements in a plan, with the clicks it takes; the tools that
// make elements are chosen more often, so that the others find something to work on.
const std::vector<Outil> kOutils = {
    // Walls, blocks, joins and cuts.
    {1000, 2, 6},
    {1001, 4, 6},
    {1003, 4, 1},
    {1004, 2, 1},
    {1005, 1, 1},
    {1012, 2, 2},
    {1020, 3, 1},
    {1021, 3, 1},
    {1024, 4, 1},
    {330, 2, 1},
    {331, 2, 1},
    {332, 2, 1},
    {23008, 2, 1},
    {23009, 2, 1},
    {23000, 1, 1},
    {23001, 2, 1},
    {23010, 2, 1},
    // Openings and door frames.
    {1100, 1, 3},
    {1119, 2, 1},
    {1118, 4, 1},
    {1121, 1, 3},
    {1101, 2, 1},
    {1102, 2, 1},
    {1122, 2, 2},
    {1117, 1, 1},
    {1750, 1, 1},
    {1751, 1, 1},
    {1754, 1, 1},
    {1758, 1, 1},
    // Block deformations and meshes.
    {1006, 2, 1},
    {1007, 1, 2},
    {1008, 1, 1},
    {1009, 2, 1},
    {1010, 2, 1},
    {1013, 1, 1},
    {1015, 1, 2},
    {1016, 1, 1},
    {1017, 1, 1},
    {1019, 1, 1},
    {1800, 2, 1},
    // Segments and their edits.
    {1200, 2, 6},
    {1201, 4, 6},
    {1202, 3, 1},
    {1203, 3, 1},
    {1204, 2, 1},
    {1205, 2, 1},
    {1206, 2, 1},
    {1207, 2, 1},
    {1210, 2, 2},
    {1211, 2, 2},
    {1212, 2, 1},
    {1213, 2, 1},
    {1214, 2, 1},
    {1215, 2, 2},
    // Circles and arcs.
    {1300, 1, 2},
    {1301, 2, 1},
    {1302, 3, 3},
    {1303, 2, 1},
    {1304, 2, 1},
    {1305, 3, 1},
    {1306, 2, 1},
    {1307, 3, 2},
    {1308, 1, 1},
    {1309, 2, 1},
    {1310, 4, 1},
    {1311, 2, 1},
    {1312, 3, 1},
    {1313, 3, 1},
    // Construction points.
    {1900, 1, 1},
    {1901, 2, 1},
    {1902, 2, 1},
    {1903, 2, 1},
    {1904, 2, 1},
    {1905, 2, 1},
    {1907, 1, 1},
    {1909, 1, 1},
    // Dimensions.
    {1500, 3, 2},
    {1501, 3, 1},
    {1502, 4, 1},
    {1503, 4, 2},
    {1504, 2, 1},
    {1505, 2, 1},
    {1506, 2, 1},
    {1507, 2, 1},
    {1508, 4, 1},
    {1509, 2, 1},
    {1510, 1, 1},
    {1511, 3, 1},
    {1512, 5, 1},
    {1514, 4, 1},
    {1515, 1, 1},
    {1516, 3, 1},
    {1517, 3, 1},
    {1518, 5, 2},
    // Contours, rooms and texts.
    {1600, 4, 3},
    {1601, 2, 2},
    {1602, 2, 1},
    {1605, 4, 3},
    {1606, 2, 1},
    {1607, 4, 3},
    {1608, 1, 1},
    {1610, 2, 1},
    {1611, 2, 2},
    {1612, 1, 2},
    {1613, 2, 1},
    {1615, 2, 1},
    {1617, 4, 1},
    {1619, 2, 1},
    {1620, 1, 1},
    {1621, 2, 1},
    {1400, 1, 1},
    {1401, 3, 1},
    {1404, 2, 2},
    {1405, 2, 1},
    // Moves, turns, mirrors and scales of the selection.
    {11000, 2, 1},
    {11001, 3, 1},
    {11002, 1, 1},
    {11003, 2, 1},
    {11005, 3, 1},
    {11010, 2, 1},
    {11012, 3, 1},
    {11014, 2, 1},
    {11015, 1, 1},
    {11016, 2, 1},
    {11017, 3, 1},
    {11018, 2, 1},
};

// Tools whose later clicks add to the undo step their first click took, as long as nothing else
// happened since: the three automatic dimensions in a row, a chain of dimensions and its overall
// dimension, a room and its label.
bool Groupe(int16_t outil) {
    return outil == cmd::kTroisCotationsAuto || outil == cmd::kTroisCotationsAutoVisibles ||
           outil == cmd::kCotationsChaineesTotale || outil == 1607 || outil == 1608 ||
           outil == 1617 || outil == 1618;
}

// A block the repair reports as incoherent that was made so on purpose: a third of a triangle
// between the work plane and the plane of its three clicks (1021, 1023), flat when the clicks lie
// on the work plane; such blocks are built without a coherence test.
bool TriangleAplati(BaseDD& base, uint32_t id) {
    auto* b = id <= base.GetNbElem() ? dynamic_cast<BlocGeo*>(base.GetElem(id)) : nullptr;
    bool plat = b != nullptr;
    for (int i = 0; b && i < 4; ++i)
        plat = plat && b->GetPtBasStocke(i).EstProcheDe(b->GetPtHautStocke(i));
    Historique* h = nullptr;
    const bool triangle = b && b->GetHistorique(&h) == 0 && h && h->GetNumFonction() >= 1020 &&
                          h->GetNumFonction() <= 1023;
    base.Unlock();
    return plat && (triangle || (b && !b->HasHistorique()));
}

// The edit commands run on a selection.
const std::vector<CommandNumber> kCommandesEdition = {
    cmd::kCouper,
    cmd::kCopier,
    cmd::kColler,
    cmd::kEffacer,
    cmd::kGrouper,
    cmd::kDegrouper,
    cmd::kCacher,
    cmd::kMontrerTout,
    cmd::kExploserCotationsAccessoires,
    cmd::kExploser,
    cmd::kEffacerToutesHistoires,
    cmd::kEffacerHistoiresSelection,
    cmd::kEffacerRaccordsSelection,
    cmd::kDeplacerPreset,
    cmd::kCopiesPreset,
    cmd::kReculerPreset,
    cmd::kSelectionnerJoints,
    cmd::kSelectionnerDependants,
};

// ---- One run

class Campagne {
public:
    Campagne(uint32_t graine) : fGraine(graine), fHasard(graine), fDialogues(fHasard, fJournal) {}

    // Runs the steps; false (with the failure reported) at the first fault.
    bool Jouer(int pas) {
        Harness h{AvecUI()};
        fH = &h;
        framework::InstallModalRunner(&fDialogues);
        fDoc = &h.newDocument();
        Vue();
        for (fPas = 1; fPas <= pas && fFaute.empty(); ++fPas) {
            fJournal.push_back("step " + std::to_string(fPas) + " (" +
                               std::to_string(Base().GetNbElem()) + " elements)");
            Pas();
            if (fFaute.empty()) Controler();
        }
        if (fFaute.empty()) {
            fJournal.push_back("end: Clean Up");
            Reparer();
        }
        fJournal.push_back("elements at the end: " + std::to_string(fDoc ? Base().GetNbElem() : 0));
        framework::InstallModalRunner(&h.modal);
        fH = nullptr;
        if (std::getenv("KOR_CAMPAGNE_JOURNAL"))
            for (const std::string& l : fJournal)
                std::printf("%s\n", l.c_str());
        if (fFaute.empty()) return true;
        std::ostringstream rapport;
        rapport << "seed " << fGraine << ", step " << fPas - 1 << ": " << fFaute << "\n";
        const size_t debut = fJournal.size() > 80 ? fJournal.size() - 80 : 0;
        for (size_t i = debut; i < fJournal.size(); ++i)
            rapport << fJournal[i] << "\n";
        ADD_FAILURE() << rapport.str();
        return false;
    }

private:
    BaseDD& Base() { return *fDoc->GetBase(); }

    // The plan about the origin at 1/5000: about 20 pixels a metre.
    void Vue() {
        TDessin* vue = fDoc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(0, 0);
        vue->SetScale(&centre, 1, 5000, 0);
        fH->drain();
    }

    void Faute(const std::string& quoi) {
        if (fFaute.empty()) fFaute = quoi;
    }

    // A point met before, the middle of two, or a new point of a grid of half-metres.
    XPoint3 Point() {
        XPoint3 p;
        if (fPoints.size() >= 2 && fHasard.UnSur(5)) {
            const XPoint3 a = fHasard.Parmi(fPoints), b = fHasard.Parmi(fPoints);
            p = XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
        } else if (!fPoints.empty() && fHasard.UnSur(2)) {
            p = fHasard.Parmi(fPoints);
        } else {
            p = XPoint3((double(fHasard.Entier(17)) - 8) * kM / 2,
                        (double(fHasard.Entier(13)) - 6) * kM / 2, 0);
        }
        if (fPoints.size() < 40)
            fPoints.push_back(p);
        else
            fPoints[fHasard.Entier(40)] = p;
        return p;
    }

    static std::string Texte(const XPoint3& p) {
        return std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
    }

    // The undo state as the campaign sees it: the snapshots held, the undo and redo counts, and
    // the tool in use.
    struct EtatUndo {
        std::vector<const Liste*> instantanes;
        int32_t nbUndo = 0;
        int32_t nbRedo = 0;
        const Fonction* outil = nullptr;
        bool operator==(const EtatUndo&) const = default;
    };
    EtatUndo Etat() {
        return {Instantanes(Base()), Base().GetNbUndo(), Base().GetNbRedo(),
                fDoc->Outils().FonctionActive()};
    }

    // Runs an operation and checks the undo step it took: a change of the records takes a new
    // snapshot, and, checked one time in two, undo gives back the records of before and redo
    // those of after. Only a later click of a grouping tool whose step is still the last one,
    // nothing undone, redone or taken since, may add to that step. Answers whether the records
    // changed.
    bool Operation(const std::string& quoi, const std::function<void()>& faire,
                   bool groupePossible = false) {
        fJournal.push_back(quoi);
        const std::string avant = ElementsCompares(Base());
        const auto placesAvant = Instantanes(Base());
        faire();
        if (!fFaute.empty()) return false;
        const std::string apres = ElementsCompares(Base());
        const int nouveaux = Nouveaux(placesAvant, Instantanes(Base()));
        if (apres == avant) return false;
        if (nouveaux == 0) {
            if (!groupePossible)
                Faute("the records changed with no undo step: " + quoi + ": " +
                      Difference(avant, apres));
            return true;
        }
        if (nouveaux != 1 || !fHasard.UnSur(2)) return true;
        fH->post(cmd::kAnnuler);
        if (const std::string annule = ElementsCompares(Base()); annule != avant) {
            Faute("undo did not give back the records of before: " + quoi + ": " +
                  Difference(avant, annule));
            return true;
        }
        fH->post(cmd::kRefaire);
        if (ElementsCompares(Base()) != apres)
            Faute("redo did not give back the records of after: " + quoi);
        return true;
    }

    void Pas() {
        fDoc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = fHasard.UnSur(3) ? 0 : 1;
        const uint32_t tirage = fHasard.Entier(100);
        if (tirage < 50)
            Outil();
        else if (tirage < 60)
            Dialogue();
        else if (tirage < 70)
            CommandeEdition();
        else if (tirage < 77)
            Selection();
        else if (tirage < 85)
            AnnulerRefaire();
        else if (tirage < 90)
            RegenererDeuxFois();
        else if (tirage < 93)
            Redessiner();
        else if (tirage < 97)
            EnregistrerRouvrir();
        else
            Reparer();
    }

    const ::Outil& TirerOutil() {
        int total = 0;
        for (const ::Outil& o : kOutils)
            total += o.poids;
        int t = int(fHasard.Entier(uint32_t(total)));
        for (const ::Outil& o : kOutils) {
            if (t < o.poids) return o;
            t -= o.poids;
        }
        return kOutils.front();
    }

    void Outil() {
        const ::Outil& o = TirerOutil();
        Fonction* active = fDoc->Outils().FonctionActive();
        // Now and then the tool in use goes on where it was.
        if (!(active && active->GetNumero() == uint32_t(o.numero) && fHasard.UnSur(2))) {
            fJournal.push_back("tool " + std::to_string(o.numero));
            fH->post(o.numero);
        }
        const int clics =
            fHasard.UnSur(3) ? 1 + int(fHasard.Entier(uint32_t(o.clics) + 1)) : o.clics;

        for (int k = 0; k < clics && fFaute.empty(); ++k) {
            fH->clock.Advance(120);
            const XPoint3 p = Point();
            const uint32_t geste = fHasard.Entier(10);
            // The tool in use may not be the one posted: a tool that cannot start (a door frame
            // without its library) leaves the one before it in use.
            const bool groupe = fGroupe && *fGroupe == Etat();
            bool change = false;
            if (geste < 8) {
                change = Operation(
                    "  click " + Texte(p), [&] { fH->click(p); }, groupe);
            } else if (geste < 9) {
                change = Operation(
                    "  double click " + Texte(p), [&] { fH->doubleClick(p); }, groupe);
            } else {
                const XPoint3 q = Point();
                change = Operation(
                    "  drag " + Texte(p) + " to " + Texte(q), [&] { fH->drag(p, q); }, groupe);
            }
            const Fonction* outil = fDoc->Outils().FonctionActive();
            if (change && outil && Groupe(int16_t(outil->GetNumero())))
                fGroupe = Etat();
            else if (change)
                fGroupe.reset();
        }
        if (fHasard.UnSur(6)) {
            fJournal.push_back("  escape");
            fH->key(Qt::Key_Escape, "\x1b");
        }
    }

    // The living elements.
    std::vector<uint32_t> Vivants() {
        std::vector<uint32_t> ids;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
            if (!Base().GetElem(id)->Is(ElemBase::kMort)) ids.push_back(id);
        Base().Unlock();
        return ids;
    }

    // Only these elements selected.
    void Selectionner(const std::vector<uint32_t>& ids) {
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id)
            Base().GetElem(id)->FlagOFF(ElemBase::kSelection);
        for (uint32_t id : ids)
            Base().GetElem(id)->FlagON(ElemBase::kSelection);
        Base().Unlock();
    }

    // A random choice among the living elements: one, a few, or all.
    void SelectionAuHasard() {
        const std::vector<uint32_t> vivants = Vivants();
        std::vector<uint32_t> choisis;
        const uint32_t mode = fHasard.Entier(3);
        for (uint32_t id : vivants)
            if (mode == 2 || fHasard.UnSur(mode == 0 ? 6 : 2)) choisis.push_back(id);
        if (choisis.empty() && !vivants.empty()) choisis.push_back(fHasard.Parmi(vivants));
        std::string texte = "select";
        for (uint32_t id : choisis)
            texte += " " + std::to_string(id);
        fJournal.push_back(texte);
        Selectionner(choisis);
    }

    void Dialogue() {
        const std::vector<uint32_t> vivants = Vivants();
        if (vivants.empty()) return;
        if (fHasard.UnSur(4)) {
            SelectionAuHasard();
        } else {
            const uint32_t id = fHasard.Parmi(vivants);
            fJournal.push_back("select " + std::to_string(id));
            Selectionner({id});
        }
        fDialogues.poses = 0;
        // Compared without the passing flags: a dialog may draw, which recomputes boxes.
        const std::string avant = ElementsCompares(Base());
        Operation("edit the selection", [&] {
            fH->post(cmd::kEditerSelection);
            if (const std::string apres = ElementsCompares(Base());
                fDialogues.poses > 0 && fDialogues.annule && apres != avant)
                Faute("Cancel changed the records: " + Difference(avant, apres));
        });
    }

    void CommandeEdition() {
        if (fHasard.UnSur(3)) SelectionAuHasard();
        const CommandNumber c = fHasard.Parmi(kCommandesEdition);
        Operation("command " + std::to_string(c), [&] { fH->post(c); });
    }

    void Selection() {
        const uint32_t tirage = fHasard.Entier(4);
        if (tirage == 0) {
            fJournal.push_back("select all");
            fH->post(cmd::kToutSelectionner);
            return;
        }
        fJournal.push_back("selection tool");
        fH->post(cmd::kOutilSelection);
        fH->clock.Advance(120);
        const XPoint3 p = Point();
        if (tirage == 1) {
            Operation("  click " + Texte(p), [&] { fH->click(p); });
        } else if (tirage == 2) {
            Modifiers shift;
            shift.shift = true;
            Operation("  shift-click " + Texte(p), [&] { fH->click(p, shift); });
        } else {
            const XPoint3 q = Point();
            Operation("  drag " + Texte(p) + " to " + Texte(q), [&] { fH->drag(p, q); });
        }
    }

    void AnnulerRefaire() {
        const bool annuler = fHasard.Entier(3) != 0;
        fJournal.push_back(annuler ? "undo" : "redo");
        fH->post(annuler ? cmd::kAnnuler : cmd::kRefaire);
    }

    void RegenererDeuxFois() {
        fJournal.push_back("Regenerate All twice");
        fH->post(cmd::kRegenererTout);
        const std::string une = ElementsCompares(Base());
        fH->post(cmd::kRegenererTout);
        const std::string deux = ElementsCompares(Base());
        if (deux != une)
            Faute("a second Regenerate All changed the records: " + Difference(une, deux));
    }

    void Redessiner() {
        fJournal.push_back("redraw");
        const std::string avant = ElementsCompares(Base());
        fH->post(cmd::kRedessiner);
        if (const std::string apres = ElementsCompares(Base()); apres != avant)
            Faute("a redraw changed the records: " + Difference(avant, apres));
    }

    void EnregistrerRouvrir() {
        const auto chemin =
            fDossier.Path() / ("campagne" + std::to_string(++fEnregistrements) + ".kor");
        fJournal.push_back("save as " + chemin.filename().string() + ", close and reopen");
        const std::string avant = ElementsCompares(Base());
        fH->save(cmd::kEnregistrerSous, chemin);
        fH->post(doc_commands::kClose);
        if (fH->documentCount() != 0) {
            Faute("the document did not close after its save");
            return;
        }
        fGroupe.reset();
        fDoc = fH->open(chemin);
        if (!fDoc) {
            Faute("the saved document did not open");
            return;
        }
        Vue();
        // The reopened window is drawn at once on the screen: its first drawing marks which
        // elements the view shows (a file read marks them all shown until then), which the
        // automatic dimensions of the displayed elements read.
        fH->post(cmd::kRedessiner);
        const std::string relu = ElementsCompares(Base());
        if (relu != avant)
            Faute("the records read back differ from those saved: " + Difference(avant, relu));
    }

    void Reparer() {
        fJournal.push_back("Clean Up");
        const std::string avant = ElementsCompares(Base());
        fH->post(cmd::kNettoyerModele);
        for (const std::string& l : ReadLines(fH->preferences() / "CleanUp.txt")) {
            if (l.empty() || l == "FIN") continue;
            unsigned id = 0;
            if (std::sscanf(l.c_str(), "Bloc (%u) non coherent", &id) == 1 &&
                TriangleAplati(Base(), id))
                continue;
            Faute("Clean Up found something to mend: " + l);
        }
        if (const std::string famille = ParentMort(Base()); !famille.empty())
            Faute("after Clean Up: " + famille);
        fH->post(cmd::kAnnuler);
        if (const std::string apres = ElementsCompares(Base()); fFaute.empty() && apres != avant)
            Faute("Clean Up was not undone: " + Difference(avant, apres));
    }

    void Controler() {
        if (!fFaute.empty()) return;
        const ::testing::AssertionResult liste = ListeCoherente(Base());
        if (!liste) Faute(std::string("the element list is out of order: ") + liste.message());
        const std::string famille = ParentMort(Base());
        if (!famille.empty()) Faute(famille);
        if (const std::string dehors = OuvertureDehors(Base()); !dehors.empty()) Faute(dehors);
        if (const std::string point = SegmentPoint(Base()); !point.empty()) Faute(point);
    }

    uint32_t fGraine;
    Hasard fHasard;
    std::vector<std::string> fJournal;
    DialoguesAuHasard fDialogues;
    Harness* fH = nullptr;
    TKorDoc* fDoc = nullptr;
    std::vector<XPoint3> fPoints;
    TempFolder fDossier;
    int fEnregistrements = 0;
    int fPas = 0;
    // The undo state after the last change a grouping tool made: its next clicks may add to its
    // step while the state is the same.
    std::optional<EtatUndo> fGroupe;
    std::string fFaute;
};

uint32_t Reglage(const char* nom, uint32_t defaut) {
    const char* v = std::getenv(nom);
    return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : defaut;
}

// Runs of a few dozen steps from consecutive seeds.
TEST(CampagneEdition, RandomEditsKeepTheModelWholeAndEveryChangeUndoable) {
    const uint32_t passes = Reglage("KOR_CAMPAGNE_PASSES", 6);
    const uint32_t pas = Reglage("KOR_CAMPAGNE_PAS", 75);
    const uint32_t premiere = Reglage("KOR_CAMPAGNE_GRAINE", 1);
    for (uint32_t g = premiere; g < premiere + passes; ++g) {
        Campagne c(g);
        c.Jouer(int(pas));
    }
}

// The runs that found faults, each up to the step where it found its fault (the seeds draw the
// steps of this campaign as it stands).
TEST(CampagneEdition, TheRunsThatFoundFaultsRunClean) {
    struct Trouvee {
        uint32_t graine;
        int pas;
        const char* faute;
    };
    const Trouvee trouvees[] = {
        {3, 19, "a room's label added with no undo step of its own"},
        {4, 69, "a wall without history given its width again by each regeneration"},
        {12, 38, "a text along two points changed by a regeneration and a redraw"},
        {13, 89,
         "the corners of a chain of segments without histories moving at each regeneration"},
        {22, 86, "redo giving back a text its redraw had changed"},
        {38, 69, "an opening moved again by each regeneration"},
        {173, 20,
         "a half turn of a wall held by its joins and its histories, not carried with its opening"},
        {116, 56,
         "an explosion's line a unit in the last place long, copied into a segment of one point"},
        {201, 44, "an opening moved along its wall past the wall's end"},
        {220, 32, "a wall of a chain joined in L across a wall, past that wall's opening"},
        {308, 70, "a wall ended with an L join on a wall, past that wall's opening"},
        {368, 26,
         "an opening laid again on its edited wall, a unit in the last place off each time"},
        {1079, 80, "a segment's end moved with the ends it shares onto the segment's other end"},
        {1110, 115, "an opening laid again on its edited wall, a unit in the last place off"},
        {1111, 83,
         "a loop of joins where one turned a wall round after another had read its far end, "
         "each regeneration cutting the walls on other mitres"},
        {2305, 76,
         "a segment rebuilt from its history and joined onto a wall, a few units in the last "
         "place off after the wall's meshes were rebuilt"},
        {2330, 16,
         "a chain of walls whose join replaced older joins, compacted when its input ended, "
         "outside the last wall's undo step"},
        {2643, 47,
         "a wall whose L join died with a lengthwise cut of the other wall, rebuilt square short "
         "of its opening"},
        {2811, 138, "a four-corner shaft drawn over an opening left it in its hole"},
        {3214, 27,
         "a join run again by a regeneration took an opening away, and its rebuilt "
         "brother kept the opening in the wall's chain"},
        {3218, 125,
         "a wall's edit whose join took an opening away kept the opening in the wall's "
         "chain, and a deletion's compaction cut the chain there"},
        {4012, 21,
         "a T join of segments met the segment's line at its fixed end a few units in the last "
         "place off, and a move rounded the segment to a point"},
        {4434, 118,
         "a reopened document regenerated before its window was drawn: an automatic dimension "
         "of the displayed elements counted elements out of view"},
        {4743, 107,
         "a regeneration judged the openings of a wall it rebuilt short through the face meshes "
         "of its former shape, and left an opening outside it"},
        {5337, 69,
         "a perpendicular segment whose second click lay on the reference's direction through "
         "its first was a point to the rounding of the projection"},
        {5411, 172,
         "a cut along a line crossed an opening's volume beyond its wall and gave the opening "
         "to the piece without its hole"},
        {5531, 94,
         "the overall dimension of a chain placed after other steps, added to no undo step"},
        {6078, 191,
         "a plain wall joined in L at two faces that meet, moved again by each regeneration"},
        {7437, 57,
         "two plain walls on one line, doubling back, joined in L: each regeneration cut them "
         "on a plane through where their sides met far away, and moved their shared corner"},
        {8222, 112,
         "a segment joined in T to a block without height ended at one and then the other end "
         "of the stretch searched, at each regeneration"},
        {8220, 456,
         "a plain wall joined at two faces that meet, one join pairing its sides anew: the "
         "regeneration stopped after its second run and left the wall to settle in the next"},
        {7529, 145,
         "a window on a plain wall read the wall before its joins cut it, and the next "
         "regeneration built it again from the faces of the cut wall"},
    };
    for (const Trouvee& t : trouvees) {
        SCOPED_TRACE(t.faute);
        Campagne c(t.graine);
        c.Jouer(t.pas);
    }
}

} // namespace
