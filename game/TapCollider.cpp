/*
 * Turns the state of the primary button into one begin, any number of drags and one drop. The last
 * hit point is remembered throughout, so a drag can end properly when the pointer has left the
 * collider or input is switched off.
 */
#include "game/TapCollider.h"

#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

using platform::Vector3;

void TapCollider::Awake() {
    Box();
    _camera = platform::MakeRef(platform::Camera::Main(GetEngine()));
    _isDragging = false;
}

// Looked up on first use, so SetEnable also works before Awake has run.
platform::BoxCollider* TapCollider::Box() {
    if (_boxCollider.IsEmpty())
        _boxCollider = platform::MakeRef(GetGameObject().GetComponent<platform::BoxCollider>());
    return _boxCollider.Get();
}

bool TapCollider::CastPointer(Vector3& hitPoint) const {
    const platform::Camera* camera = _camera.Get();
    const platform::BoxCollider* box = _boxCollider.Get();
    if (camera == nullptr || box == nullptr)
        return false;
    const Vector3 pointer = platform::Input::MousePosition(GetEngine());
    platform::RaycastHit hit;
    if (!box->Raycast(camera->ScreenPointToRay({pointer.x, pointer.y}), hit, kRayDistance))
        return false;
    hitPoint = hit.point;
    return true;
}

void TapCollider::EndDrag() {
    // Cleared before the event, so a listener that disables input does not cause a second drop.
    _isDragging = false;
    _onDrop.Raise(_dragPosition);
}

void TapCollider::Update() {
    const platform::BoxCollider* box = Box();
    if (box == nullptr || !box->Enabled())
        return;
    const platform::Engine& engine = GetEngine();
    const bool wasDragging = _isDragging;
    Vector3 point;
    if (platform::Input::GetMouseButtonDown(engine, 0)) {
        // A press beside the collider begins no drag, even if the pointer slides onto it later.
        if (!CastPointer(point))
            return;
        _isDragging = true;
        _dragPosition = point;
        // A listener may disable input here, which already ends the drag; the test of the flag
        // below then prevents another drop.
        _onBeginDrag.Raise(point);
        // A press and its release in one frame: the release ends the drag it began.
        if (platform::Input::GetMouseButtonUp(engine, 0) && !platform::Input::GetMouseButton(engine, 0) &&
            _isDragging)
            EndDrag();
    } else if (platform::Input::GetMouseButton(engine, 0)) {
        // Off the collider no drag is reported and the last point stands.
        if (wasDragging && CastPointer(point)) {
            _dragPosition = point;
            _onDrag.Raise(point);
        }
    } else if (platform::Input::GetMouseButtonUp(engine, 0)) {
        _isDragging = false;
        if (wasDragging)
            _onDrop.Raise(_dragPosition);
    }
}

void TapCollider::SetEnable(bool isEnable) {
    platform::BoxCollider* box = Box();
    if (box != nullptr)
        box->SetEnabled(isEnable);
    if (!isEnable && _isDragging)
        EndDrag();
}
