#include "data/level/PrizeKinds.h"

#include <stdexcept>
#include <utility>

using ResultCheckers::TargetBlockType;

namespace {

std::string Described(const PrizeKind& row) {
    return std::to_string(static_cast<int>(row.countedKind)) + " (" +
           (row.templateName.empty() ? std::string("None") : row.templateName) + ")";
}

}  // namespace

PrizeKindTable::PrizeKindTable(std::vector<PrizeKind> kinds) : _kinds(std::move(kinds)) {
    bool other = false;
    for (std::size_t i = 0; i < _kinds.size(); ++i) {
        const PrizeKind& row = _kinds[i];
        if (row.templateName.empty()) {
            if (row.countedKind != TargetBlockType::None)
                throw std::logic_error("prize kinds: the row of every other prize is of kind " +
                                       std::to_string(static_cast<int>(row.countedKind)) + ", not 0 (None)");
            other = true;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (_kinds[j].countedKind == row.countedKind)
                throw std::logic_error("prize kinds: two rows count kind " +
                                       std::to_string(static_cast<int>(row.countedKind)));
            if (_kinds[j].templateName == row.templateName)
                throw std::logic_error("prize kinds: two rows name the template \"" + row.templateName +
                                       "\"");
        }
    }
    if (!_kinds.empty() && !other)
        throw std::logic_error("prize kinds: no row for every other prize (kind 0, no template)");
}

TargetBlockType PrizeKindTable::KindOf(std::string_view templateName) const {
    if (!templateName.empty())
        for (const PrizeKind& row : _kinds)
            if (row.templateName == templateName)
                return row.countedKind;
    return TargetBlockType::None;
}

const PrizeKind* PrizeKindTable::Find(TargetBlockType kind) const {
    for (const PrizeKind& row : _kinds)
        if (row.countedKind == kind)
            return &row;
    return nullptr;
}

std::string PrizeKindTable::AcceptedText() const {
    std::string text;
    for (std::size_t i = 0; i < _kinds.size(); ++i) {
        if (i > 0)
            text += i + 1 == _kinds.size() ? " or " : ", ";
        text += Described(_kinds[i]);
    }
    return text.empty() ? "a counted kind, and no kinds are known" : text;
}
