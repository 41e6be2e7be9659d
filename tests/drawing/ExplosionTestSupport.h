#pragma once
// Shared helpers of the explosion tests: the result kinds (segment, circle, text) reduced to what
// they keep of their construction, installed in place of the drafting kinds, and a source kind
// whose type code, pen and primitives the test chooses.

#include "model/ElemTestKinds.h"

#include "hidden/GenresResultat.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ProcAction.h"

#include <cstring>
#include <functional>
#include <new>

namespace explosion_tests {

constexpr uint32_t kTypeSegTest = 0xE1;
constexpr uint32_t kTypeCercleTest = 0xE2;
constexpr uint32_t kTypeTexteTest = 0xE3;

class SegTest : public ElementTEB {
public:
    uint32_t GetType() const override { return kTypeSegTest; }
    XPoint3 a, b;
};
class CercleTest : public ElementTEB {
public:
    uint32_t GetType() const override { return kTypeCercleTest; }
    XPoint3 debut, fin, milieu;
};
class TexteTest : public ElementTEB {
public:
    uint32_t GetType() const override { return kTypeTexteTest; }
    XPoint3 origine;
    XVecteur3 hauteur, largeur;
    uint32_t style = 0;
    char texte[64] = {};
};

// The text kind refuses the characters while this is set.
inline bool gTexteRefuse = false;

template <class K> K* Construit(void* place, uint32_t taille, BaseDD* base, ElemParam* param) {
    K* e = ::new (place) K;
    e->SetTaille(taille);
    e->SetTailleMax(taille);
    e->IElemBase(base, param);
    return e;
}

inline GenresResultat Genres() {
    GenresResultat g;
    g.tailleSegment3 = [] { return uint32_t(sizeof(SegTest)); };
    g.construitSegment3 = [](void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                             const XPoint3& p, const XPoint3& q) -> ElemBase* {
        SegTest* e = Construit<SegTest>(place, taille, base, param);
        e->a = p;
        e->b = q;
        return e;
    };
    g.tailleCercle = [] { return uint32_t(sizeof(CercleTest)); };
    g.construitCercle = [](void* place, uint32_t taille, const XPoint3& debut, const XPoint3& fin,
                           const XPoint3& milieu, BaseDD* base, ElemParam* param) -> ElemBase* {
        CercleTest* e = Construit<CercleTest>(place, taille, base, param);
        e->debut = debut;
        e->fin = fin;
        e->milieu = milieu;
        return e;
    };
    g.tailleTexte = [] { return uint32_t(sizeof(TexteTest)); };
    g.construitTexte = [](void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                          const XPoint3& origine, const XVecteur3& hauteur,
                          const XVecteur3& largeur, uint32_t style,
                          const char* texte) -> ElemBase* {
        if (gTexteRefuse) return nullptr;
        TexteTest* e = Construit<TexteTest>(place, taille, base, param);
        e->FlagON(0x80000000);
        e->origine = origine;
        e->hauteur = hauteur;
        e->largeur = largeur;
        e->style = style;
        std::strncpy(e->texte, texte, sizeof(e->texte) - 1);
        return e;
    };
    return g;
}

// An element of the type code the test sets, whose explosion runs the test's function.
class SourceTest : public ElementTEB {
public:
    SourceTest() { SetTaille(sizeof(SourceTest)); }
    uint32_t GetType() const override { return type; }
    void* GetHistoriquePos() override { return ApresObjet(this); }
    int32_t DoExplosion(ProcAction& visitor) override {
        if (gExplosion) gExplosion(visitor);
        return 0;
    }

    uint32_t type = 0;
    static inline std::function<void(ProcAction&)> gExplosion;
};

} // namespace explosion_tests
