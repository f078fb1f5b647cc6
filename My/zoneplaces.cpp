// The places of zone.tab and the zone proposed for a position.
#include "My/zoneplaces.h"

#include "My/timebasis.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace sunvera {

namespace {

// "+394421" or "+3944" (degrees, minutes, seconds) of a latitude with degreeDigits 2, a longitude with 3.
bool ReadAngle(const std::string& s, std::size_t degreeDigits, double& angle) {
    // The length alone tells the two forms apart: 5 or 7 characters for a latitude, 6 or 8 for a
    // longitude, sign included.
    if (s.size() != degreeDigits + 3 && s.size() != degreeDigits + 5) {
        return false;
    }
    // The sign is kept apart and applied to the whole sum. Taken from the degrees it would be lost
    // for "-0030", which is -0.5.
    const double sign = s[0] == '-' ? -1 : 1;
    const double degrees = std::stod(s.substr(1, degreeDigits));
    const double minutes = std::stod(s.substr(1 + degreeDigits, 2));
    const double seconds = s.size() == degreeDigits + 5 ? std::stod(s.substr(3 + degreeDigits, 2)) : 0;
    // "+394421" gives 39 + 44/60 + 21/3600, about 39.7392.
    angle = sign * (degrees + minutes / 60 + seconds / 3600);
    return true;
}

bool ReadCoordinates(const std::string& s, double& latitude, double& longitude) {
    // The search starts at 1 to pass over the latitude's own sign: "+394421-1045903" splits at 7.
    const std::size_t split = s.find_first_of("+-", 1);
    return split != std::string::npos && ReadAngle(s.substr(0, split), 2, latitude) &&
           ReadAngle(s.substr(split), 3, longitude);
}

// Whether two zones keep the same clock over the current year (offsets on the 1st and 15th of each month).
bool SameClock(const std::string& a, const std::string& b) {
    TTimeBasis ba, bb;
    ba.Kind = bb.Kind = TTimeBasis::TKind::Zone;
    ba.Zone = a;
    bb.Zone = b;
    TClock ca(ba), cb(bb);
    int year = 0, month = 0, day = 0;
    DecodeDate(Now(), year, month, day);
    // Spread over the whole year, the samples also part zones that agree in winter but differ in
    // summer.
    for (int m = 1; m <= 12; ++m) {
        for (const int d : {1, 15}) {
            const TDateTime t = EncodeDate(year, m, d) + 0.5;
            if (std::fabs(ca.Offset(t) - cb.Offset(t)) > 1e-9) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

const std::vector<TZonePlace>& ZonePlaces() {
    // Filled on the first call and unchanged afterwards, so pointers to its elements stay valid.
    static const std::vector<TZonePlace> places = [] {
        std::vector<TZonePlace> v;
        std::ifstream in("/usr/share/zoneinfo/zone.tab");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') {
                continue;
            }
            std::istringstream fields(line);
            TZonePlace p;
            std::string coordinates;
            // A line that lacks a field or has coordinates of another length is skipped; what
            // follows the third tab is not read.
            if (std::getline(fields, p.Countries, '\t') && std::getline(fields, coordinates, '\t') &&
                std::getline(fields, p.Zone, '\t') && ReadCoordinates(coordinates, p.Latitude, p.Longitude)) {
                v.push_back(p);
            }
        }
        return v;
    }();
    return places;
}

// Uses the haversine formula, which stays accurate for short distances. One degree along a
// meridian gives about 111.2 km.
double DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    constexpr double rad = 3.14159265358979323846 / 180;
    const double dLat = (latitude2 - latitude1) * rad;
    const double dLon = (longitude2 - longitude1) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(latitude1 * rad) * std::cos(latitude2 * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift the root slightly above 1 for opposite points, where asin would give NaN.
    return 2 * 6371 * std::asin(std::min(1.0, std::sqrt(h)));
}

std::string ProposedZone(double latitude, double longitude, double maxKm) {
    const TZonePlace* best = nullptr;
    // Starting at maxKm means that farther places never qualify, while one at exactly that
    // distance does.
    double bestKm = maxKm;
    for (const TZonePlace& p : ZonePlaces()) {
        const double km = DistanceKm(latitude, longitude, p.Latitude, p.Longitude);
        if (km <= bestKm) {
            bestKm = km;
            best = &p;
        }
    }
    if (best == nullptr) {
        return {};
    }
    for (const TZonePlace& p : ZonePlaces()) {
        // With the best place at 100 km, rivals up to 111 km count. The extra 1 km keeps a margin
        // when the position lies almost on the best place. SameClock is costlier and so is tested
        // last.
        if (&p != best && DistanceKm(latitude, longitude, p.Latitude, p.Longitude) <= bestKm * 1.1 + 1 &&
            !SameClock(p.Zone, best->Zone)) {
            return {}; // two clocks fit about as well: no single proposal
        }
    }
    return best->Zone;
}

} // namespace sunvera
