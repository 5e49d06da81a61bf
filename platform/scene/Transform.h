#pragma once
// Position, rotation and scale in a parent-child tree. World poses are derived from the parents on
// every read, so they are never stale.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Transform : public Component {
public:
    Transform() = default;
    // Copies the local pose only; the copy has no parent and no children.
    Transform(const Transform& other);
    PLATFORM_COPYABLE_COMPONENT(Transform)

    Transform* Parent() const { return _parent; }
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    // Moves this transform under `parent` (null: to the top). With `worldPositionStays` the world
    // pose is kept, otherwise the local pose. Parenting under itself or a descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // The descendant at a child path such as "a/b/c" (names of direct children, one per step), or
    // null. An empty path gives this transform.
    Transform* Find(std::string_view path);
    // Calls `visit` on every living descendant, depth first in child order, each before its own
    // children; this transform is not visited, inactive objects are. Works over the children as they
    // were when each level began, so `visit` may add or remove objects.
    void VisitDescendants(const std::function<void(Transform&)>& visit) const;

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return _localRotation; }
    // Normalises; a near-zero quaternion is taken as the identity.
    void SetLocalRotation(const Quaternion& q);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(Euler(deg)); }

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAnglesWorld() const { return EulerAngles(Rotation()); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The parents' lossy scale times the local scale, component by component.
    Vector3 LossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }

    void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const Vector3& eulerDeg) { SetLocalRotation(_localRotation * Euler(eulerDeg)); }

    // Set by every move, turn or scale of this transform or a parent; cleared by whoever reads it.
    bool HasChanged() const { return _hasChanged; }
    void SetHasChanged(bool changed) { _hasChanged = changed; }

protected:
    void MarkChanged();

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation = IdentityQuaternion();
    Vector3 _localScale{1.0f};
    bool _hasChanged = true;
};

}  // namespace platform
