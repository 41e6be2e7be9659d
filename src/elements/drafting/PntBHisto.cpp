// The construction functions of the construction point: its position from one or two clicks, or
// along a picked segment or circle.

#include "elements/drafting/PntB.h"

#include "elements/drafting/Cercle.h"

#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPiCercle = std::numbers::pi;

} // namespace

int16_t PntB::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    const uint32_t function = history->GetNumFonction();
    if (function != kHistoPoint && function != kHistoDistance && function != kHistoPourcent &&
        function != kHistoDiviseur && function != kHistoSurElement)
        return -1;
    BaseDD* base = GetBase();
    double force = fForce;
    int16_t code = history->GetParam(&force, 1);
    fForce = force;

    XPoint3 p1 = fPoint;
    code |= history->GetPt(&p1, 1, base);
    XPoint3 position = p1;
    if (function == kHistoPoint) {
        // the click itself
    } else if (function == kHistoSurElement) {
        double p = 0;
        code |= history->GetParam(&p, 2);
        if (SurElement(*history, p, position) != 0) return -1;
    } else {
        XPoint3 p2 = p1;
        code |= history->GetPt(&p2, 2, base);
        double valeur = 0;
        code |= history->GetParam(&valeur, 2);
        XVecteur3 d = p2 - p1;
        if (function == kHistoDistance) {
            d.Normer(1);
            position = p1 + d * valeur;
        } else if (function == kHistoPourcent) {
            position = p1 + d * valeur / 100;
        } else {
            // A divisor of 0 only comes from a damaged history: it would put the point at
            // infinity.
            if (valeur == 0) return -1;
            position = p1 + d / valeur;
        }
    }
    fPoint = position;
    Modified();
    return code;
}

int16_t PntB::SurElement(const Historique& history, double p, XPoint3& out) const {
    PntC point;
    if (history.GetPntC(&point, 1) != 0 || point.GetId1() == 0) return -1;
    BaseDD* base = GetBase();
    if (!base) return -1;
    VerrouBase garde(base);
    ElemBase* e = GetElemDeBase(point.GetId1());
    if (!e) return -1;
    if (e->GetType() == BaseDD::kTypeSegment) {
        XPoint3 a, b;
        if (e->GetPt(&a, 0) || e->GetPt(&b, 1)) return -1;
        out = a + (b - a) * p / 100;
        return 0;
    }
    if (e->GetType() == BaseDD::kTypeCercle) {
        // The circle's own angular parameters: the interval increases through the intermediate
        // point (from the end point for an arc that runs clockwise), u and v at the radius.
        auto* c = dynamic_cast<Cercle*>(e);
        if (!c || c->GetNormale().EstVide() || !(c->GetRayon() > 0) ||
            !std::isfinite(c->GetRayon()))
            return -1;
        double debut = 0, fin = 0, pas = 0;
        uint32_t nombre = 0;
        XPoint3 centre;
        XVecteur3 u, v;
        c->GetParam(&debut, &fin, &pas, &nombre, &centre, &u, &v);
        const double a =
            c->EstPlein() ? debut + p * 2 * kPiCercle / 100 : debut + (fin - debut) * p / 100;
        out = centre + u * std::cos(a) + v * std::sin(a);
        return 0;
    }
    return -1;
}
