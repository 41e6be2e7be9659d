/*
 * Reshapes a wall or slab by writing the change into an Action's history and running it. The first
 * click finds the block, its nearest face and its nearest edge, kept in fIdElem, fFace and fArete.
 * A two-click command then returns, and Reticule previews the change on a scratch copy until Do is
 * called with the second point. The change runs in one undo step: corners saved, history run, then
 * either the corners put back or the joins and dependent histories redone.
 */
#include "tools/remodelage/FoncDeformerBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "elements/building/RaccordsBloc.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/Historique.h"
#include "model/settings/ElargirBlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsOuv.h"

#include <new>
#include <vector>

namespace {

// The widening distance and the angle of the settings, with their defaults when the document
// has no settings record.
struct Deformation {
    double distance = 10000;
    double angle = 0.2617993877991494; // 15 degrees
    bool autoHistoire = false;
};

Deformation LireDeformation(Fonction& tool) {
    Deformation d;
    FonctionHote* doc = tool.GetDoc();
    PreferenceDoc* prefs = doc ? doc->GetPreferences() : nullptr;
    if (!prefs) return d;
    if (ElargirBlocParam* p = prefs->GetElargirBlocParam()) {
        d.distance = p->fElargir.Get();
        d.angle = p->fAngle.Get();
    }
    if (PrefSnap* snap = prefs->GetPrefSnap()) d.autoHistoire = snap->fSwitch[PrefSnap::kAutoHist];
    return d;
}

// A working copy of the block for the rubber band: its geometry and fields, no child, no
// history, drawn as a preview.
void CopierBloc(Bloc& copie, const Bloc& bloc) {
    copie.IBloc(bloc);
    // The child link is cut so that the copy does not claim the real block's children. The size
    // set below is that of a bare Bloc, as the copy carries no history after it.
    copie.SetIDFils(0);
    copie.FlagOFF(ElemBase::kHistorique | ElemBase::kSelection);
    copie.FlagON(ElemBase::kApercu);
    copie.SetTaille(sizeof(Bloc));
}

// The block and the blocks joined to it in an L or a T: their face meshes are rebuilt after the
// change.
std::vector<uint32_t> BlocsJoints(BaseDD& base, uint32_t id) {
    // The block itself comes first, so a list longer than 1 means that at least one join exists;
    // Do relies on this when it chooses what to redraw.
    std::vector<uint32_t> ids{id};
    const uint32_t n = base.GetNbElem();
    for (uint32_t k = 1; k <= n; ++k) {
        ElemBase* e = base.GetElem(k);
        if (e->Is(ElemBase::kMort)) continue;
        if (e->GetType() != Bloc::kTypeRaccordL && e->GetType() != Bloc::kTypeRaccordT) continue;
        // A join names its two blocks as father and mother, and this block can be either, so both
        // sides are tested and the other one is added.
        if (e->GetIDPere() == id) ids.push_back(e->GetIDMere());
        if (e->GetIDMere() == id) ids.push_back(e->GetIDPere());
    }
    base.Unlock();
    return ids;
}

} // namespace

FoncDeformerBloc::FoncDeformerBloc(int16_t number) {
    fNumero = uint32_t(number);
    uint32_t n = 0, m = 0;
    TailleHistoire(fNumero, &n, &m);
    fNbPntCHisto = int32_t(n);
    fNbParamHisto = int32_t(m);
}

bool FoncDeformerBloc::DeuxClics(uint32_t number) {
    return number == Action::kElargirPoint || number == Action::kChangeCoin ||
           number == Action::kRotFacePoint;
}

// These counts size both the record and its history in Do, so they must match the SetPntC and
// SetParam calls made there. For example, kElargirDist has one point, the click, and two
// parameters, the face and the signed distance.
void FoncDeformerBloc::TailleHistoire(uint32_t number, uint32_t* points, uint32_t* params) {
    switch (number) {
    case Action::kElargirPoint:
    case Action::kChangeCoin:
        *points = 1;
        *params = 1;
        break;
    case Action::kElargirDist:
    case Action::kElargirDistNeg:
    case Action::kRotFacePoint:
        *points = 1;
        *params = 2;
        break;
    case Action::kForceLargeur:
    case Action::kForceLargeurSym:
        *points = 0;
        *params = 2;
        break;
    default: // the angles
        *points = 0;
        *params = 3;
        break;
    }
}

bool FoncDeformerBloc::AvecSnapSpecial(uint32_t* mask) {
    switch (fNumero) {
    case Action::kElargirDist:
    case Action::kElargirDistNeg:
    case Action::kForceLargeur:
    case Action::kForceLargeurSym:
        // The mask is written only for these commands; when the answer is false it stays as the
        // caller had it.
        if (mask) *mask = 0;
        return true;
    default:
        return false;
    }
}

void FoncDeformerBloc::Trouver(Bloc& bloc, const XPoint3& p) {
    TDessin* dessin = GetDessin();
    // The searches take their point by pointer, so q is set back to p before each one and no
    // search starts from a point moved by the one before.
    XPoint3 q = p;
    fFace = bloc.FaceProche(&q, dessin, 0);
    if (fFace < 0 && dessin) {
        // The working plane does not cut the block: the nearest face plane.
        q = p;
        fFace = bloc.FaceProche(&q, nullptr, 0);
    }
    q = p;
    fArete = bloc.SegProche(&q, dessin);
}

uint32_t FoncDeformerBloc::FacesFixees() const {
    // A face of -1, or one above 5, gives no bit, so a face that was not found adds nothing; face
    // 3 gives 8.
    const auto bit = [](int32_t face) { return face >= 0 && face < 6 ? 1u << face : 0u; };
    const uint32_t face = bit(fFace);
    const uint32_t oppose = fFace >= 0 ? bit(BlocGeo::GetFaceOppose(int16_t(fFace))) : 0u;
    switch (fNumero) {
    case Action::kForceLargeur:
    case Action::kForceLargeurSym:
    case Action::kFaceAngDeux:
        return face | oppose;
    // The answer here is 10, the bits of faces 1 and 3, whichever face was found at the click.
    case Action::kChangeCoin:
        // Both faces at the edge move: the ends stay where the edge put them.
        return bit(1) | bit(3);
    default:
        return face;
    }
}

// The cases here must cover the commands listed in DeuxClics. One missing here would answer -1,
// and Reticule would then draw the block unchanged.
int16_t FoncDeformerBloc::Changer(Bloc& bloc, XPoint3& point) const {
    switch (fNumero) {
    case Action::kRotFacePoint:
        return bloc.RotFace(&point, int16_t(fArete), int16_t(fFace));
    case Action::kChangeCoin:
        return bloc.ChangeCoin(&point, int16_t(fArete));
    case Action::kElargirPoint:
        return bloc.Elargir(&point, 0, int16_t(fFace), 0);
    default:
        return -1;
    }
}

void FoncDeformerBloc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    // Do raises fNbClickMax to 2 once a two-click command has its block and sets it back to 1 when
    // the change runs, so the preview is limited to the time between the clicks.
    if (fNbClickMax != 2 || !fBase || !dessin) return;
    if (Bloc* bloc = BlocVivant(*fBase, fIdElem)) {
        Bloc copie;
        CopierBloc(copie, *bloc);
        // Both the block and the point are copies, because Changer modifies the block and takes
        // the point by reference. When the change is refused, the real block is drawn as it
        // stands.
        XPoint3 p = point;
        if (Changer(copie, p) == 0)
            copie.TraceFamille(dessin);
        else
            bloc->Trace(dessin);
    }
    fBase->Unlock();
}

int16_t FoncDeformerBloc::Do() {
    if (!fBase) return 0;
    TDessin* dessin = GetDessin();
    XPoint3 premier;
    GetPnt3(&premier, 1);
    // fNbClickMax tells which click this is: 1 for the pick, 2 for the second point. A one-click
    // command passes through this part and makes its change in the same call.
    if (fNbClickMax == 1) {
        const ReglagesBloc r = LireReglagesBloc(*this);
        const uint32_t id = BlocProche(fBase, premier, r.rayon);
        Bloc* bloc = BlocVivant(*fBase, id);
        if (!bloc) {
            fBase->Unlock();
            fNbClick = 0;
            fIdElem = 0;
            if (fDoc) fDoc->AfficheMessageSon(kMessageRien, kSonEchec);
            return 0;
        }
        Trouver(*bloc, premier);
        fBase->Unlock();
        // The block leaves the screen here. For a two-click command it stays off while Reticule
        // draws the preview, and the redraw at the end of Do brings it back.
        TracerFamille(*fBase, dessin, id, true);
        fIdElem = id;
        if (DeuxClics(fNumero)) {
            fNbClickMax = 2;
            return 0;
        }
    }

    // The change.
    const uint32_t id = fIdElem;
    // The picking state is reset before the change, so the tool is ready for another block
    // whatever the outcome. fFace and fArete are left alone, because the history and FacesFixees
    // still read them.
    fIdElem = 0;
    fNbClick = 0;
    fNbClickMax = 1;
    const ReglagesBloc r = LireReglagesBloc(*this);
    const Deformation d = LireDeformation(*this);
    XPoint3 second = premier;
    if (DeuxClics(fNumero)) GetPnt3(&second, 2);

    int16_t code = -1;
    // The walls joined to this one by their shape alone (no join kept): they follow the change.
    const std::vector<JointDeForme> joints = JointsDeForme(fBase, id);
    {
        // One undo step, taken before the block changes.
        EtapeAnnulable etape(fBase);
        // The corners as they are, given back when the block refuses the change half-way.
        XPoint3 bas[4], haut[4];
        if (Bloc* bloc = BlocVivant(*fBase, id)) {
            for (int i = 0; i < 4; ++i) {
                bas[i] = bloc->GetPtBasStocke(i);
                haut[i] = bloc->GetPtHautStocke(i);
            }
        }
        fBase->Unlock();
        uint32_t n = 0, m = 0;
        TailleHistoire(fNumero, &n, &m);
        const uint32_t taille = uint32_t(sizeof(Action) + Historique::Taille(n, m));
        // A record is asked for only while the block is live. Without one, code stays at -1 and
        // the failure branch below is taken.
        void* place = BlocVivant(*fBase, id) ? fBase->GetNouveau(taille) : nullptr;
        if (place) {
            auto* action = ::new (place) Action;
            action->SetTaille(taille);
            action->IAction(fBase, nullptr, id, 0);
            Historique* h = nullptr;
            code = action->GetNewHistorique(&h, fNumero, n, m);
            if (code == 0 && h) {
                switch (fNumero) {
                case Action::kElargirPoint:
                case Action::kChangeCoin:
                    // fPntC counts from 0, so index 1 is the second click, while the history's
                    // points and parameters count from 1.
                    h->SetPntC(fPntC[1], 1);
                    h->SetParam(fNumero == Action::kChangeCoin ? fArete : fFace, 1);
                    break;
                case Action::kElargirDist:
                case Action::kElargirDistNeg:
                    h->SetPntC(fPntC[0], 1);
                    h->SetParam(fFace, 1);
                    // The sign tells the two commands apart: the default distance is stored as
                    // 10000 for kElargirDist and as -10000 for kElargirDistNeg.
                    h->SetParam(fNumero == Action::kElargirDist ? d.distance : -d.distance, 2);
                    break;
                case Action::kForceLargeur:
                case Action::kForceLargeurSym:
                    h->SetParam(fFace, 1);
                    h->SetParam(d.distance, 2);
                    break;
                case Action::kRotFacePoint:
                    h->SetPntC(fPntC[1], 1);
                    h->SetParam(fArete, 1);
                    h->SetParam(fFace, 2);
                    break;
                default:
                    // The order is the one kRotFacePoint uses, edge then face, with the angle in
                    // radians added as third parameter.
                    h->SetParam(fArete, 1);
                    h->SetParam(fFace, 2);
                    h->SetParam(d.angle, 3);
                    break;
                }
                code = action->ExecuteHistos();
                // The Action is added only after its run has succeeded, so a refused change leaves
                // no operation in the base.
                if (code == 0 && r.histoire) {
                    fBase->AjouterElement(action, 1, 1);
                    fBase->Unlock();
                    if (Bloc* bloc = BlocVivant(*fBase, id)) bloc->MiseAJourFamille(1);
                }
            }
        }
        fBase->Unlock();
        if (code != 0) {
            // This also runs when no record could be had; the corners are then rewritten with the
            // values they already hold.
            if (Bloc* bloc = BlocVivant(*fBase, id)) bloc->SetPtBasHaut(bas, haut);
        } else {
            if (Bloc* bloc = BlocVivant(*fBase, id)) bloc->Modified();
            fBase->Unlock();
            // The joins are made again before the dependent histories run, so that those work on
            // the joined shape. The face bits tell which ends the change has fixed.
            RefaireJointsDeForme(fBase, r.raccord, id, joints, FacesFixees());
            for (uint32_t b : BlocsJoints(*fBase, id))
                fBase->ExecuteAllEnfantMultiFaceHistorique(b);
            fBase->Modified(1);
        }
    }
    // The full run of histories waits for a successful change and depends on the settings'
    // automatic history switch.
    if (code == 0 && d.autoHistoire) fBase->ExecuteAllHistorique(1);
    fBase->Unlock();

    // A block that other elements' histories use, or joined to others, changes them too: the
    // whole view is drawn again.
    bool utilise = BlocsJoints(*fBase, id).size() > 1 || (code == 0 && !joints.empty());
    // A block whose use count is not 0 also calls for the full redraw, even if it has no join.
    if (ElemBase* e = fBase->GetElem(id)) utilise = utilise || e->GetNbUtilisation() != 0;
    fBase->Unlock();
    // The smaller redraw covers this block's family alone. One of the two runs after a refusal as
    // well, since the block was erased at the first click.
    if (utilise && fDoc)
        fDoc->RedessinerVue(3);
    else
        TracerFamille(*fBase, dessin, id);
    return code;
}
