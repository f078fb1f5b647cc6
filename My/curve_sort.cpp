// Sorting a curve by x with the order among equal x values of the classic exchange sort
// (for i < j: swap points i and j when x(i) > x(j)), in O(n log n) instead of O(n^2).
//
// Why this works: pass i of the exchange sort rotates the chain of successive new minima of the
// suffix from i. Seen from one x value w, call the points below w "L" and those equal to w "E"; the
// points above w never pass an L or an E. Write the L/E sequence as R0 L R1 L ... L Rm with E-runs Rk.
// Every pass that moves an L to the front removes the first L; when an E-run stands before it, the
// first E of that run is carried to the slot of that L, i.e. it goes to the end of the run, which then
// merges with the next one. So the E points leave in the order of a queue that, for k = 1 .. m,
// moves its front to its back once and then takes Rk at its back.
#include "My/curve.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numeric>

namespace sunvera {

namespace {

// Fenwick tree over group numbers: how many points of lower groups have been seen.
class TCountTree {
public:
    explicit TCountTree(std::size_t n) : m_tree(n + 1, 0) {}
    void Add(std::size_t group) {
        for (std::size_t i = group + 1; i < m_tree.size(); i += i & (~i + 1)) {
            ++m_tree[i];
        }
    }
    // Number of added points whose group is below group.
    std::int32_t Below(std::size_t group) const {
        std::int32_t sum = 0;
        for (std::size_t i = group; i > 0; i -= i & (~i + 1)) {
            sum += m_tree[i];
        }
        return sum;
    }

private:
    std::vector<std::int32_t> m_tree;
};

// Moves the front of q to its back r times (r >= 0), taking the shorter way round.
void RotateQueue(std::deque<std::int32_t>& q, std::int64_t r) {
    const auto size = static_cast<std::int64_t>(q.size());
    if (size < 2) {
        return;
    }
    r %= size;
    if (r <= size / 2) {
        for (; r > 0; --r) {
            q.push_back(q.front());
            q.pop_front();
        }
    } else {
        for (r = size - r; r > 0; --r) {
            q.push_front(q.back());
            q.pop_back();
        }
    }
}

// Orders the members of one group of equal x. members are in position order, below[e] is the number
// of points of lower x before e and lower the number of all points of lower x.
void OrderGroup(const std::int32_t* members, std::size_t count, const std::vector<std::int32_t>& below,
                std::int32_t lower, std::deque<std::int32_t>& queue, std::int32_t* out) {
    queue.clear();
    std::int64_t seenL = 0;
    for (std::size_t idx = 0; idx < count;) {
        const std::int32_t k = below[members[idx]];
        RotateQueue(queue, k - seenL);
        for (; idx < count && below[members[idx]] == k; ++idx) {
            queue.push_back(members[idx]);
        }
        seenL = k;
    }
    RotateQueue(queue, lower - seenL);
    std::copy(queue.begin(), queue.end(), out);
}

// Puts points into exchange-sort order; none of their x values is a not-a-number.
void ExchangeSortOrder(TCurveItem* points, std::size_t n) {
    bool sorted = true;
    for (std::size_t i = 1; i < n && sorted; ++i) {
        sorted = !(points[i - 1].X > points[i].X);
    }
    if (sorted) {
        return;
    }
    std::vector<std::int32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::int32_t a, std::int32_t b) { return points[a].X < points[b].X; });

    std::vector<std::int32_t> group(n);
    std::size_t groups = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && points[order[i]].X != points[order[i - 1]].X) {
            ++groups;
        }
        group[order[i]] = static_cast<std::int32_t>(groups);
    }
    if (groups + 1 < n) {
        std::vector<std::int32_t> below(n);
        TCountTree tree(groups + 1);
        for (std::size_t e = 0; e < n; ++e) {
            below[e] = tree.Below(static_cast<std::size_t>(group[e]));
            tree.Add(static_cast<std::size_t>(group[e]));
        }
        std::deque<std::int32_t> queue;
        std::vector<std::int32_t> members(order);
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && group[order[end]] == group[order[start]]) {
                ++end;
            }
            if (end - start > 1) {
                OrderGroup(members.data() + start, end - start, below, static_cast<std::int32_t>(start), queue,
                           order.data() + start);
            }
            start = end;
        }
    }
    std::vector<TCurveItem> result(n);
    for (std::size_t i = 0; i < n; ++i) {
        result[i] = points[order[i]];
    }
    std::copy(result.begin(), result.end(), points);
}

} // namespace

void TCurve::Sort() {
    if (Count < 2) {
        return;
    }
    const auto end = Item.begin() + Count;
    if (std::none_of(Item.begin(), end, [](const TCurveItem& p) { return std::isnan(p.X); })) {
        ExchangeSortOrder(Item.data(), static_cast<std::size_t>(Count));
        return;
    }
    // A not-a-number x is never out of order with anything, so its point stays where it is and the
    // others are sorted among the remaining places.
    std::vector<std::int32_t> places;
    std::vector<TCurveItem> points;
    for (std::int32_t i = 0; i < Count; ++i) {
        if (!std::isnan(Item[i].X)) {
            places.push_back(i);
            points.push_back(Item[i]);
        }
    }
    ExchangeSortOrder(points.data(), points.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        Item[places[i]] = points[i];
    }
}

} // namespace sunvera
