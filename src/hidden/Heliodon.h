#pragma once
// The sun of the shading: its date and time (the BDate it begins with, so that it serves where a
// date is expected), the latitude, the direction of north (kept negated: it is the rotation that
// turns the sun's east-north-up direction into the model's axes) and the two shading
// percentages of the perspective settings.
//
// The declination follows the day of the year (months of 31, 28, 31, ... days) by
// asin(0.4 sin(2 pi (d + 285) / 365)); the direction from the hour angle H (0 at noon, 15
// degrees an hour), the latitude and the declination: east -sin H cos d, north
// -cos H cos d sin lat + sin d cos lat, up cos d cos H cos lat + sin d sin lat.

#include "foundation/BDate.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class PersParam;

class Heliodon : public BDate {
public:
    Heliodon() = default;

    // From the perspective settings: the sun's date and time, the latitude, north (negated), the
    // shadow attenuation and the amplification of lit faces.
    void Init(PersParam& param);

    // The sun's declination in radians on the date; a month outside 1 to 12 records anomaly 743
    // and counts as day 80.
    double GetDeclinaison(const BDate& date) const;
    // The direction towards the sun at the date's hour and minute, turned about the vertical by
    // rotation (radians).
    XVecteur3 GetDirSoleil(const BDate& date, double rotation) const;

    double GetNord() const { return fNord; }
    double GetLatitude() const { return fLatitude; }
    uint32_t GetAttenuation() const { return fAttenuation; }
    uint32_t GetAmplification() const { return fAmplification; }
    void SetLatitude(double radians) { fLatitude = radians; }
    // North as the settings give it (stored negated).
    void SetNord(double radians) { fNord = -radians; }

private:
    double fNord = 0;
    double fLatitude = 0;
    uint32_t fAttenuation = 0;
    uint32_t fAmplification = 0;
};
