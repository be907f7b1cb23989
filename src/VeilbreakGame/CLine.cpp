#include "VeilbreakGame/CLine.h"

#include <cmath>
#include <cstring>

namespace {
// Bits of a coordinate for hashing; +0 and -0 compare equal, so they share
// one key.
uint32_t coordinateKey(float v) {
    v += 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

uint64_t pointKey(const CVector2& p) {
    return (static_cast<uint64_t>(coordinateKey(p.x)) << 32) | coordinateKey(p.y);
}

const std::vector<CVector2> noPoints;
}

CLine::CLine() = default;

void CLine::addPoint(unsigned int x, unsigned int y) {
    append(CVector2(static_cast<float>(x), static_cast<float>(y)));
}

bool CLine::addPointIfNew(const CVector2& p) {
    if (contains(p)) return true;
    append(p);
    return false;
}

bool CLine::contains(const CVector2& p) const {
    // A NaN equals nothing, not even itself.
    if (std::isnan(p.x) || std::isnan(p.y)) return false;
    return pointKeys.count(pointKey(p)) != 0;
}

void CLine::clear() {
    points.clear();
    pointKeys.clear();
    rows.clear();
    columns.clear();
}

const std::vector<CVector2>& CLine::pointsOnRow(float y) const {
    if (std::isnan(y)) return noPoints;
    const auto it = rows.find(coordinateKey(y));
    return it == rows.end() ? noPoints : it->second;
}

const std::vector<CVector2>& CLine::pointsOnColumn(float x) const {
    if (std::isnan(x)) return noPoints;
    const auto it = columns.find(coordinateKey(x));
    return it == columns.end() ? noPoints : it->second;
}

void CLine::append(const CVector2& p) {
    points.push_back(p);
    // A NaN coordinate equals nothing: such a point is never found by that
    // coordinate, nor as a whole.
    if (!std::isnan(p.y)) rows[coordinateKey(p.y)].push_back(p);
    if (!std::isnan(p.x)) columns[coordinateKey(p.x)].push_back(p);
    if (!std::isnan(p.x) && !std::isnan(p.y)) pointKeys.insert(pointKey(p));
}
