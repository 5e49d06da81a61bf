#include "gameui/effects/CoinValuePopupStacking.h"

#include <algorithm>
#include <cmath>

#include "gameui/effects/PopupPlacement.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"

namespace {
// Pixels kept free between two popups' boxes and between a box and the safe area's edge.
constexpr float kGap = 4.0f;
// Points at which a rise over part of a clip is read: the clip's curve moves smoothly.
constexpr int kRiseSamples = 24;
// Room for the places of this many popups shown together (the pool's prewarmed burst).
constexpr std::size_t kForbiddenReserve = 64;
// Places tried, each from where the one before moved it.
constexpr int kPlacingPasses = 3;
// World units of the step used to read the camera's pixels per world unit near a point.
constexpr float kProbe = 0.1f;
}  // namespace

void CoinValuePopupStacking::Awake() {
    _forbidden.reserve(kForbiddenReserve);
    _beside.reserve(kForbiddenReserve);
}

void CoinValuePopupStacking::OnEnable() {
    _placed = false;
    _shownAt = GetEngine().Time().time;
    const auto& keys = rise.Keys();
    _clipLength = keys.empty() ? 0.0f : keys.back().time;
    for (std::size_t i = 0; i < _heights.size(); ++i)
        _heights[i] = keys.empty() ? 0.0f
                                   : rise.Evaluate(_clipLength * static_cast<float>(i) /
                                                   static_cast<float>(_heights.size() - 1));
}

float CoinValuePopupStacking::ClipLength() const {
    return _clipLength;
}

float CoinValuePopupStacking::HeightAt(float time) const {
    if (_clipLength <= 0.0f)
        return _heights[0];
    const float at = std::clamp(time / _clipLength, 0.0f, 1.0f) * static_cast<float>(_heights.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(at), _heights.size() - 2);
    return _heights[i] + (_heights[i + 1] - _heights[i]) * (at - static_cast<float>(i));
}

float CoinValuePopupStacking::Age() const {
    return static_cast<float>(GetEngine().Time().time - _shownAt);
}

float CoinValuePopupStacking::Rise(float from, float to) const {
    return HeightAt(to) - HeightAt(from);
}

void CoinValuePopupStacking::RiseRange(float age, float span, float& low, float& high) const {
    low = high = 0.0f;
    for (int i = 1; i <= kRiseSamples; ++i) {
        const float r = Rise(age, age + span * static_cast<float>(i) / kRiseSamples);
        low = std::min(low, r);
        high = std::max(high, r);
    }
}

platform::Rect CoinValuePopupStacking::ScreenBox(const platform::Camera& camera, float lift) const {
    const platform::Transform* mine = body.Get();
    const platform::Transform& self = GetTransform();
    const platform::Vector3 origin =
        (mine != nullptr ? mine->Position() : self.Position()) + self.Up() * lift;
    const platform::Transform& view = camera.GetTransform();
    const float scale = self.LossyScale().y * peakScale;
    const std::size_t characters = count ? count->Text().size() : 0;
    const float right = textLeft + characterWidth * static_cast<float>(characters);
    const float from = std::min(left, right) * scale, to = std::max(left, right) * scale;
    const platform::Vector3 centre = origin + view.Right() * ((from + to) * 0.5f);
    const platform::Vector3 at = camera.WorldToScreenPoint(centre);
    const float perUnitX =
        std::fabs(camera.WorldToScreenPoint(centre + view.Right() * kProbe).x - at.x) / kProbe;
    const float perUnitY =
        std::fabs(camera.WorldToScreenPoint(centre + view.Up() * kProbe).y - at.y) / kProbe;
    const float w = (to - from) * perUnitX, h = height * scale * perUnitY;
    return {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
}

platform::Rect CoinValuePopupStacking::SweptBox(const platform::Camera& camera, float low, float high) const {
    const platform::Rect now = ScreenBox(camera);
    float from = now.x, to = now.XMax(), tallest = now.height;
    for (float lift : {low, high}) {
        const platform::Rect there = ScreenBox(camera, lift);
        from = std::min(from, there.x);
        to = std::max(to, there.XMax());
        tallest = std::max(tallest, there.height);
    }
    return {from, now.Center().y - tallest * 0.5f, to - from, tallest};
}

void CoinValuePopupStacking::LateUpdate() {
    if (_placed)
        return;
    _placed = true;
    const platform::Transform* parent = GetTransform().Parent();
    platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (parent == nullptr || !body || camera == nullptr)
        return;
    // The safe area of the screen, but for a margin the popups keep from its edges too.
    const platform::Rect safe = platform::Screen::SafeArea();
    const float x0 = std::max(safe.x, 0.0f), y0 = std::max(safe.y, 0.0f);
    const float x1 = std::min(safe.XMax(), static_cast<float>(platform::Screen::Width()));
    const float y1 = std::min(safe.YMax(), static_cast<float>(platform::Screen::Height()));
    const platform::Rect screen{x0 + kGap, y0 + kGap, x1 - x0 - kGap * 2.0f, y1 - y0 - kGap * 2.0f};
    const float age = Age();
    const float length = ClipLength();
    float low = 0.0f, high = 0.0f;
    RiseRange(age, std::max(length - age, 0.0f), low, high);
    // The others stay where they are while this one is placed.
    GatherBeside(*camera, *parent, age, length);
    // How it sweeps sideways depends on where it is seen: a place found is tried again from there.
    for (int pass = 0; pass < kPlacingPasses; ++pass)
        if (!MoveToAFreePlace(*camera, screen, low, high))
            break;
}

void CoinValuePopupStacking::GatherBeside(const platform::Camera& camera, const platform::Transform& parent,
                                          float age, float length) {
    _beside.clear();
    const platform::Transform& self = GetTransform();
    for (const platform::Transform* child : parent.Children()) {
        if (child == &self || !child->IsAlive() || !child->GetGameObject().ActiveInHierarchy())
            continue;
        const auto* other = child->GetGameObject().GetComponent<CoinValuePopupStacking>();
        if (other == nullptr || !other->_placed || !other->body)
            continue;
        // How far it rises against this one while both are shown.
        const float otherAge = other->Age();
        const float otherLeft = std::max(other->ClipLength() - otherAge, 0.0f);
        const float together = std::min(otherLeft, std::max(length - age, 0.0f));
        Beside beside;
        for (int i = 1; i <= kRiseSamples; ++i) {
            const float t = together * static_cast<float>(i) / kRiseSamples;
            const float drift = other->Rise(otherAge, otherAge + t) - Rise(age, age + t);
            beside.driftLow = std::min(beside.driftLow, drift);
            beside.driftHigh = std::max(beside.driftHigh, drift);
        }
        float otherLow = 0.0f, otherHigh = 0.0f;
        other->RiseRange(otherAge, otherLeft, otherLow, otherHigh);
        beside.box = other->SweptBox(camera, otherLow, otherHigh);
        _beside.push_back(beside);
    }
}

bool CoinValuePopupStacking::MoveToAFreePlace(const platform::Camera& camera, const platform::Rect& screen,
                                              float low, float high) {
    platform::Transform& self = GetTransform();
    const platform::Rect mine = SweptBox(camera, low, high);
    // Pixels on the screen per world unit that the body rises.
    const platform::Vector3 bodyAt = body->Position();
    const platform::Vector3 seen = camera.WorldToScreenPoint(bodyAt);
    const float perRise = (camera.WorldToScreenPoint(bodyAt + self.Up() * kProbe).y - seen.y) / kProbe;
    const platform::Rect allowed =
        popup_placement::AllowedCentres(screen, mine.Size(), low * perRise, high * perRise);

    _forbidden.clear();
    for (const Beside& other : _beside)
        _forbidden.push_back(popup_placement::Forbidden(other.box.Center(), other.box.Size(), mine.Size(),
                                                        other.driftLow * perRise, other.driftHigh * perRise,
                                                        kGap));
    const popup_placement::Placement place = popup_placement::Place(mine.Center(), allowed, _forbidden);
    if (place.centre == mine.Center())
        return false;
    // Across the view at the depth it is seen at, so that it keeps its size on the screen.
    const platform::Vector3 from = camera.ScreenToWorldPoint({mine.Center().x, mine.Center().y, seen.z});
    const platform::Vector3 to = camera.ScreenToWorldPoint({place.centre.x, place.centre.y, seen.z});
    self.SetPosition(self.Position() + (to - from));
    return true;
}

void CoinValuePopupStacking::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(body);
    remap(count);
}
