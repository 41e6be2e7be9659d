#pragma once
// Reshaping a wall or a slab in place. Each command is one kind of change:
//   1006  a face moved through the second click;
//   1007  a face pushed outward by the widening distance of the settings, 1013 pulled inward;
//   1008  the block given the widening distance as its width, from the face clicked; 1019 the
//         same about the block's middle;
//   1009  an edge moved through the second click (both faces at it turn);
//   1010  one face at an edge turned about its far edge through the second click;
//   1015  that face turned by the angle of the settings;
//   1016  that face given the angle of the settings (and its opposite face laid parallel), 1017
//         the face alone.
// The face is the block's face nearest to the first click, the edge its nearest edge. 1006,
// 1009 and 1010 take two clicks (the block, then the point), the block drawn changed as the
// cursor moves; the others act at the first click. The one-click widening commands read the
// raw cursor, unsnapped, so that the click names the face it is on.
//
// The change is an edit operation (an Action element whose father is the block, history of the
// command's number), kept in the base only when the document keeps histories; without them the
// block keeps its new shape alone. One undo step either way. The walls joined to it follow, as
// when it was drawn: kept joins run again with their records; walls joined by their shape alone
// (no join kept) are joined again, the L joins at its ends (but at an end whose face the change
// set) and the T joins onto its side faces. A change the block refuses
// (incoherent) leaves it as it was and answers the regeneration's code (message 5).

#include "tools/commun/Fonction.h"

#include <cstdint>

class Bloc;

class FoncDeformerBloc : public FoncDeformer {
public:
    static constexpr int16_t kMessageRien = 158;

    explicit FoncDeformerBloc(int16_t number);

    // The raw cursor for the one-click widening commands; the document's snapping otherwise.
    bool AvecSnapSpecial(uint32_t* mask) override;
    // After the first click of a two-click command: the block as the change would leave it.
    void Reticule(XPoint3& point) override;
    // The first click picks the block (message 158 without one); the change then runs at once,
    // or at the second click. Answers 0, -1 when no record could be had, or the code of the
    // change's regeneration.
    int16_t Do() override;

    // Whether the command takes a second click.
    static bool DeuxClics(uint32_t number);
    // The history sizes of a command: constrained points and parameters.
    static void TailleHistoire(uint32_t number, uint32_t* points, uint32_t* params);

    uint32_t GetBloc() const { return fIdElem; }
    // The face and the edge found at the first click (-1 before).
    int32_t GetFace() const { return fFace; }
    int32_t GetArete() const { return fArete; }

private:
    // The change of the command on the block, the cursor at point (two-click commands).
    int16_t Changer(Bloc& bloc, XPoint3& point) const;
    // The face and the edge of the block nearest to p.
    void Trouver(Bloc& bloc, const XPoint3& p);
    // The faces the change sets (bit f for face f): the wall's L joins at those of its ends are
    // not made again, so that the ends stay where the change put them.
    uint32_t FacesFixees() const;

    int32_t fFace = -1;
    int32_t fArete = -1;
};
