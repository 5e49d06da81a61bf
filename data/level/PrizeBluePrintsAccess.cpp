/*
 * Presents placements from a loaded table or from prize objects in the scene through one
 * interface. For scene layouts, the access component gathers the lists below it when it awakes,
 * and each list wraps its prizes in bridges that read and write the live transform. Only the pose
 * can be written through a bridge; its tier and name setters throw.
 */
#include "data/level/PrizeBluePrintsAccess.h"

#include <algorithm>

#include "platform/core/Text.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

std::string PrizeBluePrintsAccessAbstruct::SourceName() const {
    return "the placement layouts under \"" + platform::EscapedForLog(GetGameObject().Name()) + "\"";
}

std::string PrizeDataBluePrintsAccess::SourceName() const {
    return _model.TablePath().empty() ? std::string("no placement table (none loaded)")
                                      : "placement table \"" + _model.TablePath() + "\"";
}

void PositionBluePrintList::PrizeBluePrintBridge::SetMergeableTier(int) {
    throw NotImplementedError("a scene layout's placement has no tier to write");
}

void PositionBluePrintList::PrizeBluePrintBridge::SetMovableId(const std::string&) {
    throw NotImplementedError("a scene layout's placement has no name to write");
}

// IPlacedPrize is not itself a component type, so the transform is reached by a cast across to the
// component side of the same object. Every pose getter and setter goes through here and throws
// std::logic_error if the object has none.
platform::Transform& PositionBluePrintList::PrizeBluePrintBridge::ObjectTransform() const {
    auto* component = dynamic_cast<platform::Component*>(&*MovableObject);
    if (component == nullptr)
        throw std::logic_error("a placed prize must be a scene component");
    return component->GetTransform();
}

platform::Vector3 PositionBluePrintList::PrizeBluePrintBridge::GetLocalPosition() const {
    return ObjectTransform().LocalPosition();
}
void PositionBluePrintList::PrizeBluePrintBridge::SetLocalPosition(const platform::Vector3& value) {
    ObjectTransform().SetLocalPosition(value);
}
platform::Quaternion PositionBluePrintList::PrizeBluePrintBridge::GetLocalRotation() const {
    return ObjectTransform().LocalRotation();
}
void PositionBluePrintList::PrizeBluePrintBridge::SetLocalRotation(const platform::Quaternion& value) {
    ObjectTransform().SetLocalRotation(value);
}
platform::Vector3 PositionBluePrintList::PrizeBluePrintBridge::GetLocalScale() const {
    return ObjectTransform().LocalScale();
}
void PositionBluePrintList::PrizeBluePrintBridge::SetLocalScale(const platform::Vector3& value) {
    ObjectTransform().SetLocalScale(value);
}

void PositionBluePrintList::SetMovableObjects(std::vector<platform::Ref<IPlacedPrize>> movableObjects) {
    _movableObjects = std::move(movableObjects);
    // Each bridge holds the prize it was made for, so old ones would go on presenting the earlier
    // objects. References returned by Item before this call end here.
    _bridgeList.clear();
}

IPrizeBluePrint& PositionBluePrintList::Item(int index) {
    if (index < 0 || index >= Count())
        throw std::out_of_range("PositionBluePrint index out of range:" + std::to_string(index));
    const auto i = static_cast<std::size_t>(index);
    // Bridges are made on first request. The vector holds pointers, so growing it for a higher
    // index leaves references already given out valid.
    if (_bridgeList.size() <= i)
        _bridgeList.resize(i + 1);
    if (!_bridgeList[i])
        _bridgeList[i] = std::make_unique<PrizeBluePrintBridge>(_movableObjects[i]);
    return *_bridgeList[i];
}

void PrizeBluePrintsAccess::Awake() {
    _bluePrints.clear();
    std::vector<PositionBluePrintList*> found =
        GetGameObject().GetComponentsInChildren<PositionBluePrintList>(true);
    // Stable: lists at equal sibling indices (under different parents) keep their discovery order.
    std::stable_sort(found.begin(), found.end(), [](PositionBluePrintList* a, PositionBluePrintList* b) {
        // A sibling index counts only within its own parent, and depth plays no part: a layout
        // that is child 0 of child 3 sorts before one that is child 1 of the root.
        return a->GetTransform().GetSiblingIndex() < b->GetTransform().GetSiblingIndex();
    });
    for (PositionBluePrintList* list : found)
        _bluePrints.emplace_back(list);
    for (PositionBluePrintList* list : found)
        list->GetGameObject().SetActive(false);
}

IPresentPositionBluePrintList* PrizeBluePrintsAccess::GetBluePrint(int index) {
    if (index < 0 || index >= GetBluePrintCount())
        throw InvalidIndexError();
    return _bluePrints[static_cast<std::size_t>(index)].Get();
}
