#ifndef MARTEN_CLINE_H
#define MARTEN_CLINE_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Basic/CVector2.h"

// The head's trail: the points it visited, in order, without repeats.
// Besides the plain list it keeps the points grouped by exact y (rows) and
// exact x (columns) and a set of all points, so that the fills and the
// "been here before" test cost the same on a trail of ten points or ten
// thousand.
class CLine {
public:
    CLine();
    virtual ~CLine() = default;

    virtual void addPoint(unsigned int x, unsigned int y);
    // True when the point is already in the trail (nothing changes);
    // otherwise appends a copy and returns false.
    virtual bool addPointIfNew(const CVector2& p);
    // Exact float equality of both coordinates.
    virtual bool contains(const CVector2& p) const;

    // Empties the trail and its indexes.
    virtual void clear();

    const std::vector<CVector2>& getPoints() const { return points; }
    size_t size() const { return points.size(); }
    // The points whose y (x) equals the value exactly, in trail order; an
    // empty list when there are none.
    const std::vector<CVector2>& pointsOnRow(float y) const;
    const std::vector<CVector2>& pointsOnColumn(float x) const;

private:
    void append(const CVector2& p);

    std::vector<CVector2> points;
    std::unordered_set<uint64_t> pointKeys;
    std::unordered_map<uint32_t, std::vector<CVector2>> rows;
    std::unordered_map<uint32_t, std::vector<CVector2>> columns;
};

#endif
