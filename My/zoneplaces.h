// Where the zones of the tz database lie: zone.tab of the system's zoneinfo gives each zone's
// principal place (latitude, longitude) and its countries. Used to propose a plant's zone from its
// position and to prefer the nearest of zones that keep the same clock.
#pragma once

#include <string>
#include <vector>

namespace sunvera {

struct TZonePlace {
    std::string Zone;      // "America/Denver"
    std::string Countries; // ISO 3166 codes, "US" or "CH,DE,LI"
    double Latitude = 0;   // °, north positive
    double Longitude = 0;  // °, east positive
};

// The places of zone.tab, read once; empty when the file is missing.
const std::vector<TZonePlace>& ZonePlaces();

// Great-circle distance in km on a sphere of 6371 km.
double DistanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

// The zone whose place lies nearest to the position, when it lies within maxKm and no zone of
// another clock lies almost as near (within 10 % more); else an empty text. A proposal: a border or
// a coast may put the plant in a neighbour's zone.
std::string ProposedZone(double latitude, double longitude, double maxKm = 800);

} // namespace sunvera
