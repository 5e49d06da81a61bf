/*
 * Stores position, rotation and scale relative to a parent and works out world values by walking
 * up the parent chain on each call, with no cache. The tree is recorded twice, in a node's _parent
 * and in its parent's _children, and both must change together. Setters taking world values
 * convert them through the parent and store local ones. The pose setters and SetParent end in
 * MarkChanged, which flags the whole subtree because the world pose of descendants moves as well.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace platform {

// Copies the local pose only; the links to parent and children are not carried over from the
// source.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr)
        t = t->_parent;
    return *t;
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range");
    return *_children[static_cast<std::size_t>(index)];
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

// Updates both sides of the link but neither keeps the world pose nor marks a change; SetParent
// does that around it.
void Transform::DetachFromParent() {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // Parenting to itself or to a descendant would close a loop, and the walks up the parent chain
    // would never end. The call is ignored.
    if (parent != nullptr && parent->IsChildOf(*this))
        return;
    // Read before detaching, because world values depend on the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 lossy = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent != nullptr)
        parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentLossy = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        Vector3 local;
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 2 becomes a local 3. An axis the parent scales to zero gets 0, which avoids dividing by
        // zero.
        for (int i = 0; i < 3; ++i)
            local[i] = parentLossy[i] != 0.0f ? lossy[i] / parentLossy[i] : 0.0f;
        _localScale = local;
    }
    // Needed even when the local values are kept, since the same local pose under another parent
    // is a different world pose.
    MarkChanged();
    GetGameObject().OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (_parent == nullptr)
        return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after removal, so the index counts positions among the other siblings. In A, B, C,
    // moving A to 9 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Visits depth first, each parent before its children, skipping destroyed children together with
// their subtrees. Working on a copy of the list lets the callback add, remove or reorder children.
void Transform::VisitDescendants(const std::function<void(Transform&)>& visit) const {
    // Destroyed objects are freed only at the end of the frame, so the copied pointers stay valid.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children) {
        if (!child->IsAlive())
            continue;
        visit(*child);
        child->VisitDescendants(visit);
    }
}

// Follows child names separated by slashes. Empty segments are skipped, so "/A//B" equals "A/B"
// and an empty path returns this transform. Each step takes the first living child with the name
// and does not backtrack: if two children are called A and only the second has a B, "A/B" returns
// null.
Transform* Transform::Find(std::string_view path) {
    Transform* current = this;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view name = path.substr(start, end - start);
        if (!name.empty()) {
            Transform* next = nullptr;
            for (Transform* child : current->_children) {
                if (child->IsAlive() && child->GetGameObject().Name() == name) {
                    next = child;
                    break;
                }
            }
            if (next == nullptr)
                return nullptr;
            current = next;
        }
        if (end == path.size())
            break;
        start = end + 1;
    }
    return current;
}

// Does not stop at a node already flagged, since its children may not be.
void Transform::MarkChanged() {
    _hasChanged = true;
    for (Transform* child : _children)
        child->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Rotating a vector by a quaternion assumes unit length, so the stored value is normalized
    // here.
    _localRotation = NormalizeOrIdentity(q);
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    MarkChanged();
}

// Applies scale, then rotation, then translation, and repeats in each ancestor. Unrotated, with
// scale 2 and position x = 1, a local x of 3 becomes 7.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = _localRotation * (local * _localScale) + _localPosition;
    return _parent != nullptr ? _parent->TransformPoint(p) : p;
}

namespace {
Vector3 DivideOrZero(const Vector3& v, const Vector3& s) {
    Vector3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = s[i] != 0.0f ? v[i] / s[i] : 0.0f;
    return r;
}
}  // namespace

// Undoes TransformPoint from the root down, with the steps reversed: x = 7 gives (7 - 1) / 2 = 3.
// An axis with zero scale yields 0, as its original value cannot be recovered.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 inParent = _parent != nullptr ? _parent->InverseTransformPoint(world) : world;
    return DivideOrZero(glm::inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

// Uses rotation alone, so the length is kept whatever the scale.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

// Like TransformPoint without the translation: scale and rotation apply, position does not.
Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = _localRotation * (local * _localScale);
    return _parent != nullptr ? _parent->TransformVector(v) : v;
}

Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::Rotation() const {
    return _parent != nullptr ? NormalizeOrIdentity(_parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    Quaternion world = NormalizeOrIdentity(q);
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local part.
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // As SetPosition then SetRotation (the parent's pose does not depend on this one's), marking the
    // subtree once.
    _localPosition = _parent != nullptr ? _parent->InverseTransformPoint(p) : p;
    const Quaternion world = NormalizeOrIdentity(q);
    _localRotation =
        NormalizeOrIdentity(_parent != nullptr ? glm::inverse(_parent->Rotation()) * world : world);
    MarkChanged();
}

// A per-axis product that ignores rotation, so it is exact only while no rotated child sits under
// an unevenly scaled ancestor.
Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    // The rightmost factor acts first, giving the same scale, rotate, translate order as
    // TransformPoint.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(Matrix4x4(1.0f), _localScale);
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    // Needs nonzero scale on each axis up the chain, since a matrix with a zero scale has no
    // inverse.
    return glm::inverse(LocalToWorldMatrix());
}

}  // namespace platform
