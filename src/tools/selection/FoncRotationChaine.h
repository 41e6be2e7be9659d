#pragma once
// The wall-chain rotation (11014 without joins, 11018 with L joins): click 1 is the pivot, each
// further click picks a wall; the wall is copied count - 1 times (RotParam), each copy the
// previous wall turned about the axis through the pivot along the work-plane normal, raised by
// the base offset and height of RotParam. With joins, each new wall meets the previous one in
// an L whose sides are chosen from where the pivot lies against the picked wall's faces. The
// pivot stays for the next wall.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Bloc;
class XPlan;

class FoncRotationChaine : public FonctionT {
public:
    static constexpr uint32_t kSansRaccord = cmd::kRotationChaine;
    static constexpr uint32_t kAvecRaccord = cmd::kRotationChaineRaccords;

    explicit FoncRotationChaine(uint32_t number);
    int16_t Do() override;

    // The join codes for the picked wall and the new one from the pivot d on the work plane of
    // normal n: false when the sides cannot be decided; *joins false when the pivot lies outside
    // both pairs of opposite faces (no joins).
    static bool CodesRaccord(const Bloc& mur, const XPoint3& d, const XVecteur3& n, int16_t* code1,
                             int16_t* code2, bool* joins);

private:
    int16_t Echec();
};
