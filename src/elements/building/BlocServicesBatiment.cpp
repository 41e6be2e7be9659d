#include "elements/building/BlocServicesBatiment.h"

#include "elements/building/Bloc.h"

bool BlocServicesBatiment::IntersectionBlocL(ElemBase& first, ElemBase& second, int16_t* face1,
                                             int16_t* face2) {
    return BlocServices::IntersectionBlocL(first, second, face1, face2);
}

bool BlocServicesBatiment::IntersectionBlocT(ElemBase& first, ElemBase& second, int16_t face1,
                                             int16_t face2) {
    return BlocServices::IntersectionBlocT(first, second, face1, face2);
}

void BlocServicesBatiment::VisibiliteOFF(ElemBase& block, uint32_t bits) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteOFF(bits);
}

void BlocServicesBatiment::VisibiliteON(ElemBase& block, uint32_t bits) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteON(bits);
}

void BlocServicesBatiment::VisibiliteFaceOFF(ElemBase& block, int16_t face) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteFaceOFF(face);
}

void BlocServicesBatiment::VisibiliteFaceON(ElemBase& block, int16_t face) {
    if (auto* b = dynamic_cast<Bloc*>(&block)) b->VisibiliteFaceON(face);
}

bool BlocServicesBatiment::GetPtBasHaut(ElemBase& block, XPoint3* bas, XPoint3* haut) {
    auto* b = dynamic_cast<BlocGeo*>(&block);
    if (!b) return false;
    b->GetPtBasHaut(bas, haut);
    return true;
}

void BlocServicesBatiment::AjusteSurPlan(ElemBase& block, XPlan& plane, int16_t face,
                                         uint8_t option) {
    if (auto* b = dynamic_cast<BlocGeo*>(&block)) b->AjusteSurPlan(&plane, face, option);
}

int16_t BlocServicesBatiment::GetEnfantRaccord(ElemBase& block, int16_t face, ElemBase** join,
                                               uint8_t option) {
    auto* b = dynamic_cast<Bloc*>(&block);
    if (!b) {
        *join = nullptr;
        return 0;
    }
    return b->GetEnfantRaccord(face, join, option);
}
