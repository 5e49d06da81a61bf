#pragma once
// Weighted lotteries: one key drawn from a table of keys with integer weights, each with a chance of
// weight / total. Keys of weight 0 or below never win and do not count.
//
// Tables are lists of (key, weight) pairs so that their order is the caller's: keys of equal weight
// are tried in that order. A key may appear only once; keys are hashed to check that.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/services/Random.h"

template <typename T>
class BasicWeightLottery {
public:
    using Table = std::vector<std::pair<T, int>>;

    // Takes a copy of `_table`. A total above the int range throws std::overflow_error and a repeated
    // key std::invalid_argument; either way the previous table stays in use.
    void SetTable(const Table& _table) {
        std::vector<std::size_t> positive;
        std::int64_t sum = 0;
        std::unordered_set<T> seen;
        seen.reserve(_table.size());
        for (std::size_t i = 0; i < _table.size(); ++i) {
            if (!seen.insert(_table[i].first).second)
                throw std::invalid_argument("WeightLottery: a key appears twice in the table");
            if (_table[i].second <= 0)
                continue;
            positive.push_back(i);
            sum += _table[i].second;
            if (sum > std::numeric_limits<std::int32_t>::max())
                throw std::overflow_error("WeightLottery: the total weight exceeds the int range");
        }
        std::stable_sort(positive.begin(), positive.end(),
                         [&](std::size_t a, std::size_t b) { return _table[a].second < _table[b].second; });
        std::vector<T> keys;
        std::vector<int> weights;
        keys.reserve(positive.size());
        weights.reserve(positive.size());
        for (std::size_t i : positive) {
            keys.push_back(_table[i].first);
            weights.push_back(_table[i].second);
        }
        m_table_dic = _table;
        m_ordered_keys = std::move(keys);
        m_ordered_weights = std::move(weights);
        m_sum_weight = static_cast<int>(sum);
    }
    // A null table is ignored: the previous table stays.
    void SetTable(const Table* _table) {
        if (_table != nullptr)
            SetTable(*_table);
    }

    // One key, or the none value when the lottery is empty, has no positive weight, or the draw hook
    // returned the total or more.
    T Lottery() const {
        if (!m_table_dic || m_sum_weight <= 0)
            return _none;
        int r =
            RandomRange ? RandomRange(0, m_sum_weight) : platform::Random::Shared().Range(0, m_sum_weight);
        for (std::size_t i = 0; i < m_ordered_keys.size(); ++i) {
            if (r < m_ordered_weights[i])
                return m_ordered_keys[i];
            r -= m_ordered_weights[i];
        }
        return _none;
    }

    // The copy of the last table taken; nothing before the first SetTable.
    const std::optional<Table>& TableCopy() const { return m_table_dic; }
    // Keys of positive weight, lightest first.
    const std::vector<T>& OrderedKeys() const { return m_ordered_keys; }
    int SumWeight() const { return m_sum_weight; }

    // Draw hook, called with (0, total) and expected to return a value in [0, total); unset: the
    // engine's shared generator.
    std::function<int(int, int)> RandomRange;

protected:
    explicit BasicWeightLottery(T none) : _none(std::move(none)) {}

private:
    T _none;
    std::optional<Table> m_table_dic;
    std::vector<T> m_ordered_keys;
    std::vector<int> m_ordered_weights;  // the weight of each ordered key
    int m_sum_weight = 0;
};

// Integer keys; -1 means nothing was drawn.
class WeightLottery : public BasicWeightLottery<int> {
public:
    WeightLottery() : BasicWeightLottery<int>(-1) {}
};

// Keys of any type; T{} means nothing was drawn.
template <typename T>
class WeightLotteryT : public BasicWeightLottery<T> {
public:
    WeightLotteryT() : BasicWeightLottery<T>(T{}) {}
};
