#pragma once
// The kinds of prize a level's target can count, one row each: the template whose copies are of the
// kind, the kind's number in the target table, how a level counting it is lost and the model the
// target display shows for it. A prize's kind is the template it was spawned from, matched by its
// exact name: a template of another name is of no listed kind, whatever it is made of.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/level/LevelData.h"

namespace platform {
class Engine;
class GameObject;
class Transform;
}  // namespace platform

// How a level that counts a kind is lost.
enum class PrizeKindFailure {
    // When the target counts only the opening prizes: once as many were lost as stood in play at
    // the start. Otherwise never.
    OpeningCount,
    // Once those collected and those still undecided in play cannot reach the count (nothing adds
    // prizes of such a kind during a level).
    OutOfReach,
};

struct PrizeKind {
    // The template whose copies are of this kind; empty: every prize of no listed template.
    std::string templateName;
    ResultCheckers::TargetBlockType countedKind = ResultCheckers::TargetBlockType::None;
    PrizeKindFailure failure = PrizeKindFailure::OpeningCount;
    // Builds the target display's model of the kind under `parent` and returns its root; none: the
    // display shows the model of every other prize for it.
    std::function<platform::GameObject&(platform::Engine& engine, platform::Transform& parent)> targetModel;
};

class PrizeKindTable {
public:
    PrizeKindTable() = default;
    // Throws std::logic_error naming the fault when two rows share a kind or a template, or when
    // the row of no template is missing or is not of the kind None.
    explicit PrizeKindTable(std::vector<PrizeKind> kinds);

    const std::vector<PrizeKind>& Kinds() const { return _kinds; }
    bool Empty() const { return _kinds.empty(); }
    // The kind of a copy of the template `templateName`: its row's, None when no row names it.
    ResultCheckers::TargetBlockType KindOf(std::string_view templateName) const;
    // The row of `kind`, or null when the table does not count it.
    const PrizeKind* Find(ResultCheckers::TargetBlockType kind) const;
    // The kinds a target may count, for messages: "0 (None) or 1 (Chest)".
    std::string AcceptedText() const;

private:
    std::vector<PrizeKind> _kinds;
};
