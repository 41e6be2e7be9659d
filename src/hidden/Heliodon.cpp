/*
 * Computes where the sun stands from the perspective settings: the date gives a declination, which
 * is combined with the hour angle and latitude into a direction, then turned to the model's north.
 * Init fills the fields, which are zero before it.
 */
#include "hidden/Heliodon.h"

#include "foundation/BilanPers.h"
#include "model/settings/PersParam.h"

#include <cmath>
#include <numbers>

namespace {

constexpr const char* kClasse = "Heliodon";

// Days of the months before month m (1 to 12) in a year of 365 days.
constexpr int kJoursAvant[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

} // namespace

void Heliodon::Init(PersParam& param) {
    static_cast<BDate&>(*this) = param.GetDateHeliodon();
    fLatitude = double(param.fLatitude);
    fNord = -double(param.fNord);
    fAttenuation = uint16_t(param.fAttenuation);
    fAmplification = uint16_t(param.fAmplification);
}

double Heliodon::GetDeclinaison(const BDate& date) const {
    const int mois = date.GetMois();
    // With day 80 the sum below is 365, a whole turn, so an invalid month gives a declination of
    // practically 0.
    double jour = 80;
    if (mois < 1 || mois > 12)
        KOR_SET_BUG(743, kClasse);
    else
        jour = double(date.GetJour()) + kJoursAvant[mois - 1];
    return std::asin(0.4 * std::sin(2 * std::numbers::pi * (jour + 285) / 365));
}

XVecteur3 Heliodon::GetDirSoleil(const BDate& date, double rotation) const {
    const double pi = std::numbers::pi;
    // Noon gives 0: at 15:00, 900 minutes give 900 pi / 720 - pi = pi / 4.
    const double h = (60.0 * date.GetHeure() + date.GetMinute()) * pi / 720 - pi;
    const double d = GetDeclinaison(date);
    const double phi = fLatitude;
    const double x = -std::sin(h) * std::cos(d);
    const double y = -std::cos(h) * std::cos(d) * std::sin(phi) + std::sin(d) * std::cos(phi);
    const double z = std::cos(d) * std::cos(h) * std::cos(phi) + std::sin(d) * std::sin(phi);
    // Only x and y turn; the sun's height does not depend on north.
    return XVecteur3(x * std::cos(rotation) - y * std::sin(rotation),
                     x * std::sin(rotation) + y * std::cos(rotation), z);
}
