#pragma once
// The placement sources as scene components: one reads the BluePrints resource, the other the
// layouts laid out in the scene under it.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/level/PrizeBluePrints.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

// An index outside a scene source's lists.
class InvalidIndexError : public std::out_of_range {
public:
    InvalidIndexError() : std::out_of_range("Invalid index") {}
};

// A write through an interface that this implementation does not support.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What a layout needs of a prize object placed in it (the prize component implements it).
class IPlacedPrize {
public:
    virtual ~IPlacedPrize() = default;
    // The prize's template name.
    virtual std::string GetPrizeName() const = 0;
};

// The base of the placement sources; on its own it has no lists.
class PrizeBluePrintsAccessAbstruct : public platform::Component, public IPrizeBluePrintsAccess {
public:
    int GetBluePrintCount() override { return 0; }
    IPresentPositionBluePrintList* GetBluePrint(int) override { return nullptr; }
    // Where the lists come from, as messages name it (a table, or the object holding the layouts).
    virtual std::string SourceName() const;

protected:
    PrizeBluePrintsAccessAbstruct() = default;
    PrizeBluePrintsAccessAbstruct(const PrizeBluePrintsAccessAbstruct& other) : platform::Component(other) {}
};

// Reads the lists from "PushelLevelData/BluePrints_{0:D2}" on Init.
class PrizeDataBluePrintsAccess : public PrizeBluePrintsAccessAbstruct {
public:
    PrizeDataBluePrintsAccess() = default;
    PrizeDataBluePrintsAccess(const PrizeDataBluePrintsAccess& other)
        : PrizeBluePrintsAccessAbstruct(other) {}
    PLATFORM_COPYABLE_COMPONENT(PrizeDataBluePrintsAccess)

    // Loads (or reloads) the lists; errors as PrizeBluePrintsModel::LoadLevelData.
    void Init(int dataMode) { _model.LoadLevelData(dataMode); }
    int GetBluePrintCount() override { return _model.DataLength(); }
    // None outside the loaded lists and before Init.
    IPresentPositionBluePrintList* GetBluePrint(int index) override { return _model.Find(index); }
    std::string SourceName() const override;

private:
    PrizeBluePrintsModel _model;
};

// One layout in the scene: the prize objects placed under it, presented as placements.
class PositionBluePrintList : public platform::Component, public IPresentPositionBluePrintList {
public:
    // Presents one placed prize object; reads (and writes) its local pose directly.
    class PrizeBluePrintBridge : public IPrizeBluePrint {
    public:
        explicit PrizeBluePrintBridge(platform::Ref<IPlacedPrize> movableObject)
            : MovableObject(std::move(movableObject)) {}
        // Always -1: a layout's prizes carry no tier.
        int GetMergeableTier() const override { return -1; }
        void SetMergeableTier(int) override;
        std::string GetMovableId() const override { return MovableObject->GetPrizeName(); }
        void SetMovableId(const std::string&) override;
        platform::Vector3 GetLocalPosition() const override;
        void SetLocalPosition(const platform::Vector3& value) override;
        platform::Quaternion GetLocalRotation() const override;
        void SetLocalRotation(const platform::Quaternion& value) override;
        platform::Vector3 GetLocalScale() const override;
        void SetLocalScale(const platform::Vector3& value) override;

        platform::Ref<IPlacedPrize> MovableObject;

    private:
        platform::Transform& ObjectTransform() const;
    };

    PositionBluePrintList() = default;
    // A copy presents the same authored objects (remapped inside a copied tree) with fresh bridges.
    PositionBluePrintList(const PositionBluePrintList& other)
        : platform::Component(other), _movableObjects(other._movableObjects) {}
    PLATFORM_COPYABLE_COMPONENT(PositionBluePrintList)
    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(_movableObjects); }

    // The layout's prize objects, in placement order (authored).
    void SetMovableObjects(std::vector<platform::Ref<IPlacedPrize>> movableObjects);

    int Count() const override { return static_cast<int>(_movableObjects.size()); }
    // The same bridge for the same index; std::out_of_range "PositionBluePrint index out of range:<i>".
    IPrizeBluePrint& Item(int index) override;

private:
    std::vector<platform::Ref<IPlacedPrize>> _movableObjects;
    std::vector<std::unique_ptr<PrizeBluePrintBridge>> _bridgeList;
};

// Reads the layouts under its own object: every PositionBluePrintList on it or below (inactive ones
// included), ordered by sibling index, found once when the component awakes. The layouts are only
// templates and are hidden then.
class PrizeBluePrintsAccess : public PrizeBluePrintsAccessAbstruct {
public:
    PrizeBluePrintsAccess() = default;
    PrizeBluePrintsAccess(const PrizeBluePrintsAccess& other) : PrizeBluePrintsAccessAbstruct(other) {}
    PLATFORM_COPYABLE_COMPONENT(PrizeBluePrintsAccess)

    int GetBluePrintCount() override { return static_cast<int>(_bluePrints.size()); }
    // Throws InvalidIndexError ("Invalid index") outside 0..count-1; null for a layout since destroyed.
    IPresentPositionBluePrintList* GetBluePrint(int index) override;

protected:
    void Awake() override;

private:
    std::vector<platform::Ref<PositionBluePrintList>> _bluePrints;
};
