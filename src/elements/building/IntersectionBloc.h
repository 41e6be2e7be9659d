#pragma once
// Where two walls meet: the geometry of the L and T joins. Two walls joined in an L meet on a
// mitre: each wall's end is cut by the same plane, through the line where their inner faces meet
// and the line where their outer faces meet. A wall joined to another in a T stops on a face of
// the other. Both move whole faces with BlocGeo::AjusteSurPlan (coherence checked), so a block
// is only ever changed into a coherent block.
//
// Faces in the block numbering (BlocGeo.h): 0-3 the sides, 4 the bottom, 5 the top. For a wall
// drawn along its length, faces 1 and 3 are its ends and faces 0 and 2 its long sides.
//
// The join code of one block in an L packs a side face in its high byte and the end face that is
// cut in its low byte (side << 8 | end). The side faces of the two blocks name the pair of faces
// whose meeting line is one corner line of the join (both outer faces, or both inner ones); the
// opposite faces give the other corner line.

#include <cstdint>

class Bloc;

// The L join. The mitre plane passes through the line where side face s1 of the first block
// meets side face s2 of the second, and the line where their opposite faces meet. When the far
// ends of the two blocks (the first corner of the face opposite each end face) are not on either
// side of that plane, the side faces were paired crosswise: the plane is built again from the
// other pairing, exactly as a run given the corrected code builds it (the line of the face
// opposite s1 with s2 taken whole, then a point of the line of s1 with the face opposite s2), and
// the first code takes the opposite of s1 as its side when this plane parts the far ends. When
// it does not either, the code is kept: every run then cuts on this same plane, where handing on
// the other side would make the runs take the two planes in turn. The end face of the first
// block, then that of the second, moves onto the plane. True when both moved; then *firstCode holds
// the side used for the first block and *secondCode is written back as it was. False, codes
// untouched, when the faces are parallel (no corner line) or a block could not be moved; when only
// the second block failed the first stays moved (a caller that must keep both unchanged works on
// copies).
bool IntersectionBlocL(Bloc* first, Bloc* second, int16_t* firstCode, int16_t* secondCode);

// The T join: end face firstEnd of the first block moves onto the plane of face secondFace of the
// second. True when it moved; false, the block unchanged, when a corner line misses the plane or
// the moved block would not be coherent.
bool IntersectionBlocT(Bloc* first, Bloc* second, int16_t firstEnd, int16_t secondFace);
