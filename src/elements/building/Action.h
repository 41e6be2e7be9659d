#pragma once
// The edit operation: an edit of a block (a face pushed or turned, an edge moved, a width forced),
// of an opening (widened, slid) or of a 3D segment (joined to another in an L or a T, lengthened,
// an end moved) kept in the database as an element of its own, type 0x1000, named "Action". It is
// never drawn and never picked; its father is the edited element (for joins its mother is the
// second segment or the target element), and its construction history holds the edit: the
// function number, the clicked points and the numbers (face, edge, distance, angle).
//
// An edit operation is made after the element it edits, so its ID is larger: when the database
// regenerates its histories in ID order, the edited element is rebuilt from its own history first
// and its edit operations are then applied again in the order in which they were made. A block or
// an opening that keeps no history, or whose rebuild fails, is not rebuilt: it holds its edits
// already, and they are not applied again.
//
// Record: the common element part only (78 bytes), then the history.
//
// The segment edits (1210-1214) need the drafting library, which is built after this one: they go
// through a hook the drafting launch installs (SetActionSegment); without it they answer -1.

#include "model/elements/ElemBase.h"

#include <cstdint>
#include <string>

class Bloc;
class Ouv;
class Historique;

class Action : public ElemBase {
public:
    static constexpr uint32_t kType = ElemBase::kTypeAction;

    // Function numbers of the histories.
    static constexpr uint32_t kElargirPoint = 1006;    // a block face moved through P1
    static constexpr uint32_t kElargirDist = 1007;     // a block face moved by p2
    static constexpr uint32_t kForceLargeur = 1008;    // width p2 from face p1
    static constexpr uint32_t kChangeCoin = 1009;      // edge p1 through P1
    static constexpr uint32_t kRotFacePoint = 1010;    // face p2 turned about edge p1 through P1
    static constexpr uint32_t kElargirDistNeg = 1013;  // as 1007 (the tool stores -distance)
    static constexpr uint32_t kRotFaceAngle = 1015;    // face p2 turned about edge p1 by p3
    static constexpr uint32_t kFaceAngDeux = 1016;     // face p2 sloped by p3, opposite too
    static constexpr uint32_t kFaceAngUne = 1017;      // face p2 sloped by p3 alone
    static constexpr uint32_t kForceLargeurSym = 1019; // width p2 about the centre
    static constexpr uint32_t kOuvElargir = 1101;      // opening face p1 through P1, carried if p2
    static constexpr uint32_t kOuvDeplacer = 1102;     // opening face p1 through P1, carried
    static constexpr uint32_t kOuvDep4Faces = 1122;    // opening slid from P1 to P2
    static constexpr uint32_t kRaccordTSeg = 1210;
    static constexpr uint32_t kRaccordLSeg = 1211;
    static constexpr uint32_t kAllongerSeg = 1212;
    static constexpr uint32_t kBoutSeg = 1213;
    static constexpr uint32_t kBoutCommunSeg = 1214;

    // No links, no history, record size the operation's own.
    Action();

    // The element set up from the settings (ElemBase::IElemBase), with its father and mother;
    // not pickable and never drawn (kPickable and every display bit of kTrace cleared).
    void IAction(BaseDD* base, ElemParam* p, uint32_t pere, uint32_t mere);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Action"; }
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Applies the edit of the history to the father: 0 done; -1 when the father (or the mother
    // of a join) is missing or of the wrong kind, when an input is missing, for a function
    // number none of the families takes, or the operation's own failure code. In a full
    // regeneration a block or opening edit (SurElementReconstruit) leaves a father that the
    // regeneration did not rebuild from its history as it is, and answers 0.
    int16_t ExecuteHisto(Historique* history) override;
    // Whether the edit is applied by a regeneration only to an element its history has just
    // rebuilt: the block and opening edits, which work from the element's own faces. The
    // segment edits place ends on other elements and follow them.
    static bool SurElementReconstruit(uint32_t fonction);

    // The five families. A block edit keeps the block's openings through it (an opening face
    // that lay on a face of the block lies on it again after the change; an opening the change
    // leaves wholly outside the block dies with its family) and runs the block's L and T joins
    // again, so that the blocks joined to it meet its new faces, and the mesh prisms standing on
    // its faces (MultiFace::Prisme). An opening edit that would leave the opening wholly outside
    // its block is refused.
    int16_t SurBloc(Historique* history);
    int16_t SurOuv(Historique* history);
    int16_t RaccordTSeg(Historique* history);
    int16_t RaccordLSeg(Historique* history);
    int16_t DeformerSeg(Historique* history);
    // The block edit alone, the opening edit alone.
    int16_t ChangerBloc(Bloc& bloc, Historique* history);
    int16_t ChangerOuv(Ouv& ouv, Historique* history);

    // A T-join (history 1210) keeps its mother when it is copied without it; otherwise the
    // common rule.
    bool ClnAutorisationMere() const override;
};

// The segment edits (1210-1214), installed by the drafting library's launch.
using ActionSegment = int16_t (*)(Action& action, Historique* history);
void SetActionSegment(ActionSegment hook);
// Back to the default, which answers -1.
void ResetActionSegment();
