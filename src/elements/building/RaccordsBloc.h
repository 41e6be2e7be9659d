#pragma once
// The wall joins made between two given blocks. Two blocks that meet are tied by a join element,
// a child of both (block 1 its father, block 2 its mother) whose regeneration reshapes them: an
// L join mitres the two ends into a corner, a T join moves an end of block 1 onto a face of
// block 2, a plain join changes no geometry and only hides the edges that meet. The join tools,
// the wall tool's automatic joins and the cut of a wall make them here.
//
// Face codes: an L join takes a 16-bit code per block, the side face in the high byte and the
// end face in the low byte (0x203: side 2, end 3); T and plain joins take a plain face number.
//
// Kept joins: with the keep flag on (the join settings' switch, or either block keeping a
// history) the join is added to the database and regenerated with its blocks, and each block gets
// a rebuilt face mesh at the joined face. Otherwise the join runs once, with its no-hiding flag,
// and only its effect on the blocks remains.
//
// The builders add the join as a later element of the caller's operation: the caller opens the
// undo step first. On return the database is unlocked.

#include <cstdint>
#include <vector>

class BaseDD;
class HoteOperation;
class RaccordParam;
struct XPoint3;

// Messages of the general list: an older join replaced; the two faces already have a plain join.
constexpr int16_t kMessageRaccordRemplace = 156;
constexpr int16_t kMessageRaccordsDejaJoints = 326;

// The L join between the end (low byte of its code) of block 1 and that of block 2. An older
// join at either end is killed first (message 156 in the message line when showMessage and a
// host is given; *removed set). 0, -1 when no record could be had or the join cannot be built,
// or the first non-zero code of the face meshes.
int16_t FaireRaccordL(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t code1,
                      uint32_t block2, int16_t code2, uint8_t keep, uint8_t* removed,
                      uint8_t showMessage, HoteOperation* host = nullptr);

// The T join: face1 of block 1 goes onto the plane of face2 of block 2. An older join of block 1
// at face1 is replaced (message 156 in the message line when a host is given).
int16_t FaireRaccordT(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t face1,
                      uint32_t block2, int16_t face2, uint8_t keep, HoteOperation* host = nullptr);

// The plain join between face1 of block 1 and face2 of block 2: no geometry changes, the faces
// are never hidden. The same plain join is not made twice: -1, with message 326 in the message
// line when a host is given.
int16_t FaireRaccord0(BaseDD* base, RaccordParam* param, uint32_t block1, int16_t face1,
                      uint32_t block2, int16_t face2, uint8_t keep, HoteOperation* host = nullptr);

// Gives a block its rebuilt face mesh for one face, once: 0 when it has one already; otherwise
// the mesh (history 1899) is made and run, and added when the run succeeds; answers the run's
// code, -1 when no record could be had.
int16_t AjoutMultiface(BaseDD* base, uint32_t block, int16_t face);

// The face of block `other` among face and its opposite side that looks towards the line from a
// to b: the one whose plane the line meets nearer to b. With truncate the two distances are
// compared in whole model units. A line parallel to either plane keeps face.
int16_t FaceVersLigne(BaseDD* base, uint32_t other, int16_t face, const XPoint3& a,
                      const XPoint3& b, bool truncate);

// ---- Joins by shape
//
// Walls joined while no join is kept are tied by nothing but their shape: an L join leaves the
// two walls sharing the bottom corners of their mitred ends, a T join leaves the joined wall's end
// in the plane of the other wall's side face. A change of the wall (a face moved, a face turned)
// would leave them behind: they are found before the change and made again after it, as the
// wall tool makes them.

struct JointDeForme {
    uint32_t autre = 0;    // the other wall
    int16_t face = 0;      // the wall's end (L) or side face (T) at the join
    int16_t faceAutre = 0; // the other wall's end at the join
    bool enL = false;
};

// The joins by shape of a living wall with the other living walls: the walls tied to it by a kept
// join (L, T or plain) are left out; each end of another wall counts once.
std::vector<JointDeForme> JointsDeForme(BaseDD* base, uint32_t block);

// Makes the joins again, not kept: each L join at an end of the wall but those whose end face the
// change set itself (bit f of facesFixees for face f: the end stays where the change put it), and
// each T join onto one of its side faces. 0, or the code of the first join that failed (the
// others are made all the same).
int16_t RefaireJointsDeForme(BaseDD* base, RaccordParam* param, uint32_t block,
                             const std::vector<JointDeForme>& joints, uint32_t facesFixees);
