/*
 * Raycasts each pointer against the interface and turns the front hit into enter, exit, press,
 * drag and click events. An input update reaches every enabled system, but only the current one,
 * last in the engine's registry, goes on to process it. The mouse and touches then run through the
 * same steps, with the state of each pointer kept between frames so that a release can be matched
 * to its press. Selection is held separately and changes on a press or on request.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// The engine's enabled event systems, the most recently enabled last.
struct EventSystemRegistry {
    explicit EventSystemRegistry(Engine&) {}
    std::vector<EventSystem*> systems;
};

struct Hit {
    RaycastResult result;
};

// Depth-first over one canvas: every drawn graphic takes the next depth; hits are collected.
struct CanvasRaycast {
    Ray ray;
    bool overlay;
    Vector2 screen;
    Canvas* canvas;
    // Counts up across the whole canvas, so a larger value means drawn later and nearer the front.
    int depth = 0;
    std::vector<RaycastResult> hits;

    // Passes `blocks` by value, so a group affects its own object and descendants but not
    // siblings. An inactive object ends the walk for its whole subtree, while a disabled graphic
    // is skipped alone and its children are still visited.
    void Walk(GameObject& object, bool blocks) {
        if (!object.ActiveInHierarchy())
            return;
        for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
            if (g->Enabled())
                blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (!g->Enabled())
                continue;
            // Counted before the raycast checks, so graphics that pointers ignore still take a
            // depth.
            ++depth;
            if (blocks && g->RaycastTarget())
                Test(*g);
        }
        for (Transform* child : object.GetTransform().Children())
            if (child->IsAlive())
                Walk(child->GetGameObject(), blocks);
    }

    // Intersects the ray with the plane of the graphic's rectangle, then tests the point in local
    // space, so rotated and scaled graphics need no special case.
    void Test(Graphic& g) {
        RectTransform* rt = g.GetRectTransform();
        if (rt == nullptr)
            return;
        Vector3 normal = rt->Rotation() * Vector3(0.0f, 0.0f, 1.0f);
        float denom = glm::dot(ray.direction, normal);
        // A ray almost parallel to the plane has no usable intersection, and dividing by `denom`
        // would blow up. The absolute value lets graphics facing either way be hit.
        if (std::fabs(denom) < 1e-6f)
            return;
        // For an overlay ray starting at z = -100000 and an unrotated graphic at z = 0, `denom` is
        // 1 and `t` is 100000, which puts the hit at the pointer's own x and y.
        float t = glm::dot(rt->Position() - ray.origin, normal) / denom;
        if (t < 0.0f)
            return;
        Vector3 world = ray.GetPoint(t);
        Vector3 local = rt->InverseTransformPoint(world);
        if (!rt->GetRect().Contains({local.x, local.y}) || !g.IsRaycastLocationValid({local.x, local.y}))
            return;
        RaycastResult r;
        r.gameObject = Ref<GameObject>(&g.GetGameObject());
        r.graphic = Ref<Graphic>(&g);
        r.canvas = canvas;
        r.distance = overlay ? 0.0f : t;
        r.sortingOrder = canvas->SortingOrder();
        r.depth = depth;
        r.worldPosition = world;
        r.screenPosition = screen;
        hits.push_back(r);
    }
};

}  // namespace

EventSystem* EventSystem::Current(const Engine& engine) {
    const auto* registry = engine.FindService<EventSystemRegistry>();
    return registry == nullptr || registry->systems.empty() ? nullptr : registry->systems.back();
}

EventSystem* EventSystem::Current() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? Current(*engine) : nullptr;
}

void EventSystem::OnEnable() {
    auto& systems = GetEngine().GetOrAddService<EventSystemRegistry>().systems;
    // Removing any earlier entry first keeps the list free of duplicates and makes this system the
    // current one.
    std::erase(systems, this);
    systems.push_back(this);
    _inputConnection = InputSystem::AnyUpdated(GetEngine()).Connect([this](const InputSystem& input) {
        if (Current(GetEngine()) == this)
            Process(input);
    });
}

void EventSystem::OnDisable() {
    _inputConnection.Disconnect();
    if (auto* registry = GetEngine().FindService<EventSystemRegistry>())
        std::erase(registry->systems, this);
    // Pointers held now are let go of without events; hovered objects get their exit.
    for (Pointer& p : _pointers)
        HandleEnterExit(p.data, nullptr);
    _pointers.clear();
}

// Appends to `results` without clearing it. Hits are ordered by depth within a canvas, and
// canvases are ordered among themselves; the stable sort keeps the order of RootCanvases for equal
// sorting orders.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    const Engine& engine = GetEngine();
    UpdateCanvases(engine);
    std::vector<Canvas*> canvases = RootCanvases(engine);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->DrawsAsOverlay(), bo = b->DrawsAsOverlay();
        if (ao != bo)
            return ao;
        return a->SortingOrder() > b->SortingOrder();
    });
    std::vector<RaycastResult> nonOverlay;
    for (Canvas* canvas : canvases) {
        CanvasRaycast cast;
        cast.overlay = canvas->DrawsAsOverlay();
        cast.screen = eventData.position;
        cast.canvas = canvas;
        if (cast.overlay) {
            cast.ray = Ray{{eventData.position.x, eventData.position.y, -1e5f}, {0.0f, 0.0f, 1.0f}};
        } else {
            Camera* camera = canvas->EffectiveCamera();
            if (camera == nullptr)
                continue;
            cast.ray = camera->ScreenPointToRay(eventData.position);
        }
        bool blocks = true;
        // Starts from the groups above the canvas only, because Walk applies those on the canvas
        // object itself.
        if (Transform* parent = canvas->GetTransform().Parent())
            blocks = GroupStateOf(parent->GetGameObject()).blocksRaycasts;
        cast.Walk(canvas->GetGameObject(), blocks);
        std::stable_sort(cast.hits.begin(), cast.hits.end(),
                         [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
        auto& target = cast.overlay ? results : nonOverlay;
        target.insert(target.end(), cast.hits.begin(), cast.hits.end());
    }
    results.insert(results.end(), nonOverlay.begin(), nonOverlay.end());
}

// Answers from the object last entered, without a new raycast; a pointer that is not tracked gives
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Pointer& p : _pointers)
        if (p.data.pointerId == pointerId)
            return p.data.pointerEnter.Alive();
    return false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object)
        return;
    // Stored before the events go out, so handlers that ask for the current selection get the new
    // one.
    _selected = Ref<GameObject>(object);
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : _pointers)
        if (p.data.pointerId == id)
            return p;
    _pointers.push_back(Pointer{});
    _pointers.back().data.pointerId = id;
    return _pointers.back();
}

// Compares the parent chains of both objects and stops at the first shared ancestor. Moving from C
// to D, both children of B, sends an exit to C and an enter to D; B and everything above it hear
// nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.Get();
    if (old == newEnter)
        return;
    auto chain = [](GameObject* o) {
        std::vector<GameObject*> c;
        for (Transform* t = o != nullptr ? &o->GetTransform() : nullptr; t != nullptr; t = t->Parent())
            c.push_back(&t->GetGameObject());
        return c;
    };
    std::vector<GameObject*> oldChain = chain(old), newChain = chain(newEnter);
    auto contains = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    for (GameObject* o : oldChain) {
        if (contains(newChain, o))
            break;
        ExecuteEvents::Execute<IPointerExitHandler>(o,
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    // Changed between the two loops: exit handlers still see the old object, enter handlers the
    // new one.
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (GameObject* o : newChain) {
        if (contains(oldChain, o))
            break;
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
}

void EventSystem::ProcessPointer(const PointerState& state, bool hovers) {
    Pointer& p = PointerFor(state.id);
    PointerEventData& d = p.data;
    d.position = state.position;
    d.delta = state.delta;
    d.used = false;
    std::vector<RaycastResult> hits;
    RaycastAll(d, hits);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* current = d.pointerCurrentRaycast.gameObject.Get();
    using namespace ExecuteEvents;

    // A touch that is neither held nor newly pressed keeps its last entered object, which gets its
    // exit in the release step below.
    if (hovers || state.held || state.pressedThisFrame)
        HandleEnterExit(d, current);

    if (state.pressedThisFrame) {
        d.eligibleForClick = true;
        d.pressPosition = state.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        // Runs before the down event, so a focused text field ends its edit before the pressed
        // control can select itself.
        if (GetEventHandler<ISelectHandler>(current) != _selected.Get())
            SetSelectedGameObject(nullptr);
        GameObject* down = GetEventHandler<IPointerDownHandler>(current);
        GameObject* click = GetEventHandler<IPointerClickHandler>(current);
        // Falls back to the click handler, so an object that handles only clicks still counts as
        // the pressed one.
        d.pointerPress = Ref<GameObject>(down != nullptr ? down : click);
        d.pointerClick = Ref<GameObject>(click);
        d.rawPointerPress = Ref<GameObject>(current);
        d.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(current));
        d.dragging = false;
        p.pressed = true;
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    }

    if (p.pressed && state.held && d.pointerDrag.Alive()) {
        // Measured from the press position, not per frame: with a threshold of 10, a press at
        // (100, 100) starts dragging at (106, 108).
        if (!d.dragging && glm::length(state.position - d.pressPosition) >= _dragThreshold) {
            d.dragging = true;
            Execute<IBeginDragHandler>(d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // An object that handles both the press and the drag keeps its press and can still
            // click on release.
            if (!(d.pointerPress == d.pointerDrag)) {
                // The press turns into a drag: the pressed object is let go of and cannot click.
                Execute<IPointerUpHandler>(d.pointerPress.Get(),
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                d.eligibleForClick = false;
                d.pointerPress.Reset();
            }
        }
        if (d.dragging && d.delta != Vector2(0.0f))
            Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }

    // Comes after the press step, so a tap that starts and ends within one frame still gets its
    // down, up and click.
    if (state.releasedThisFrame && p.pressed) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickNow = GetEventHandler<IPointerClickHandler>(current);
        // Handlers are compared, not raw hits: pressing a button's label and releasing on its icon
        // still clicks the button. The alive check comes after the up event, whose handler may
        // have destroyed the object.
        if (d.eligibleForClick && clickNow != nullptr && d.pointerClick.Is(clickNow) &&
            d.pointerClick.Alive())
            Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        if (d.dragging)
            Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        // Cleared only after up, click and end-drag, whose handlers can still read these fields.
        d.pointerPress.Reset();
        d.pointerClick.Reset();
        d.rawPointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
        d.eligibleForClick = false;
        p.pressed = false;
        if (!hovers)
            HandleEnterExit(d, nullptr);
    }
}

void EventSystem::Process(const InputSystem& input) {
    if (!IsActiveAndEnabled())
        return;
    if (input.MousePresent())
        ProcessPointer(input.MousePointer(), true);
    for (const PointerState& state : input.Pointers())
        if (state.isTouch)
            ProcessPointer(state, false);
    // Touches that ended earlier leave nothing behind.
    std::erase_if(_pointers, [](const Pointer& p) {
        // The mouse entry has a negative id and stays. A released touch is dropped, so a later
        // touch with the same id starts with fresh data.
        return p.data.pointerId >= 0 && !p.pressed && !p.data.pointerEnter.Alive();
    });
}

}  // namespace platform
