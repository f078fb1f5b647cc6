// The gap analysis of a curve: the main x step and the list of irregular steps.
#include "My/curve.h"

#include "My/text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace sunvera {

namespace {

// Digits of the equality of two step widths.
constexpr std::uint8_t StepDigits = 8;

// One entry of the step histogram: how many steps equalled Value, the first width that created it.
struct THistItem {
    std::int32_t Number;
    double Value;
};

// Remembers the answers for the last few distinct step widths: the steps of a logged series take
// only a handful of bit patterns (rounding of the date-times), which repeat in any order.
template <typename TAnswer> class TRecentSteps {
public:
    const TAnswer* Find(double step) const {
        for (std::size_t i = 0; i < m_used; ++i) {
            if (m_step[i] == step) {
                return &m_answer[i];
            }
        }
        return nullptr;
    }
    void Put(double step, TAnswer answer) {
        m_step[m_next] = step;
        m_answer[m_next] = std::move(answer);
        m_next = (m_next + 1) % Slots;
        m_used = std::min(m_used + 1, Slots);
    }
    void Clear() { m_used = m_next = 0; }

private:
    static constexpr std::size_t Slots = 4;
    std::array<double, Slots> m_step{};
    std::array<TAnswer, Slots> m_answer{};
    std::size_t m_used = 0;
    std::size_t m_next = 0;
};

// The step histogram in order of first appearance. A step counts for every entry it equals; a step
// that equals none opens a new entry. Equal widths lie within a relative 1E-8 of each other, so the
// entries that can equal a step are found around it in an ordered index instead of by a full walk.
class TStepHistogram {
public:
    void Add(double step) {
        const std::vector<std::size_t>* matches = std::isfinite(step) ? m_recent.Find(step) : nullptr;
        if (matches == nullptr) {
            FindMatches(step);
            matches = &m_matches;
        }
        for (std::size_t e : *matches) {
            ++Items[e].Number;
        }
    }

    std::vector<THistItem> Items;

private:
    void FindMatches(double step) {
        m_matches.clear();
        if (std::isfinite(step)) {
            const double reach = std::fabs(step) * 1E-7;
            for (auto it = m_byValue.lower_bound(step - reach); it != m_byValue.end() && it->first <= step + reach;
                 ++it) {
                Test(step, it->second);
            }
            const auto zero = m_byValue.find(0.0);
            if (zero != m_byValue.end() && !(zero->first >= step - reach && zero->first <= step + reach)) {
                Test(step, zero->second);
            }
        }
        if (m_matches.empty()) {
            // A new entry may equal steps remembered before, so their answers are forgotten.
            m_recent.Clear();
            m_matches.push_back(Items.size());
            Items.push_back({0, step});
            if (std::isfinite(step)) {
                m_byValue.emplace(step, Items.size() - 1);
            }
        }
        if (std::isfinite(step)) {
            m_recent.Put(step, m_matches);
        }
    }

    void Test(double step, std::size_t entry) {
        if (AlmostEqual(step, Items[entry].Value, StepDigits)) {
            m_matches.push_back(entry);
        }
    }

    std::map<double, std::size_t> m_byValue;
    std::vector<std::size_t> m_matches;
    TRecentSteps<std::vector<std::size_t>> m_recent;
};

} // namespace

void TCurve::AnalyzeDataHoles() {
    if (Count < 3) {
        return;
    }
    TStepHistogram histogram;
    for (std::int32_t i = 0; i + 1 < Count; ++i) {
        histogram.Add(Item[i + 1].X - Item[i].X);
    }
    const THistItem* main = &histogram.Items.front();
    for (const THistItem& entry : histogram.Items) {
        if (entry.Number >= main->Number) {
            main = &entry;
        }
    }
    DXMain = main->Value;

    MissingData.resize(static_cast<std::size_t>(std::max(MissingDataCount, 0)));
    TRecentSteps<bool> regular;
    for (std::int32_t i = 0; i + 1 < Count; ++i) {
        const double step = Item[i + 1].X - Item[i].X;
        const bool* known = regular.Find(step);
        const bool isRegular = known != nullptr ? *known : AlmostEqual(step, DXMain, StepDigits);
        if (known == nullptr) {
            regular.Put(step, isRegular);
        }
        if (!isRegular) {
            MissingData.push_back({Item[i].X, Item[i + 1].X});
        }
    }
    MissingDataCount = static_cast<std::int32_t>(MissingData.size());
}

} // namespace sunvera
