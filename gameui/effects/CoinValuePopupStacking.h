#pragma once
// Keeps the coin value popups shown together apart and on the screen: in the first frame after it is
// shown, a popup moves, across the main camera's view, to the nearest place where its box stays whole in
// the screen's safe area and clear of the boxes of the other popups shown beside it (those under the
// same parent) for the rest of both their lives, as each rises by its clip. Without a main camera it
// stays put.

#include <array>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/screen/Rect.h"

namespace platform {
class Camera;
class TextMesh;
class Transform;
}  // namespace platform

class CoinValuePopupStacking : public platform::Component {
public:
    CoinValuePopupStacking() = default;
    PLATFORM_COPYABLE_COMPONENT(CoinValuePopupStacking)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The part of the popup that its clip moves and that shows the count.
    platform::Ref<platform::Transform> body;
    // The count; each of its characters widens the box by `characterWidth`.
    platform::Ref<platform::TextMesh> count;
    // The box around what the body shows, in world units across the view from the body's origin at the
    // popup's own scale: its left edge, where the count's text starts, the width of one character of
    // the count, and its height (centred on the origin).
    float left = -0.2f;
    float textLeft = 0.05f;
    float characterWidth = 0.1f;
    float height = 0.18f;
    // The largest scale the clip gives the body: the box is grown by it.
    float peakScale = 1.0f;
    // The body's local height over the seconds of the clip, as the clip moves it; empty: it stays.
    platform::AnimationCurve rise;

    // Its box on the screen, in pixels (screen points: origin bottom left), seen by `camera`: now, or
    // with its body `lift` world units higher.
    platform::Rect ScreenBox(const platform::Camera& camera, float lift = 0.0f) const;

protected:
    // Keeps room for the places of a burst of popups, so that placing one allocates nothing.
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Its box now, widened across to every place its rise takes it to (the view's perspective moves it
    // sideways as it rises) and grown to the tallest it is seen, for a rise of its body between `low`
    // and `high` world units from where it stands.
    platform::Rect SweptBox(const platform::Camera& camera, float low, float high) const;
    // The lowest and highest its body stands, in world units against where it stands `age` seconds
    // into its clip, from then for `span` seconds (sampled).
    void RiseRange(float age, float span, float& low, float& high) const;
    // Seconds: the length of `rise`, and the time since it was last shown.
    float ClipLength() const;
    float Age() const;
    // The rise of its body between `from` and `to` seconds into the clip, world units.
    float Rise(float from, float to) const;
    // The body's height `time` seconds into the clip, read between the heights taken when shown.
    float HeightAt(float time) const;
    // Moves it to the free place on `screen` nearest to where it is, apart from those in `_beside`,
    // rising between `low` and `high` world units over the rest of its clip; false when it already
    // stands free.
    bool MoveToAFreePlace(const platform::Camera& camera, const platform::Rect& screen, float low,
                          float high);
    // Reads into `_beside` the popups shown beside it under `parent`, for a placing `age` seconds into
    // a clip of `length`.
    void GatherBeside(const platform::Camera& camera, const platform::Transform& parent, float age,
                      float length);

    bool _placed = false;
    double _shownAt = 0.0;  // game time
    // Heights read over a clip: enough for its smooth rise to within a pixel between two of them.
    static constexpr std::size_t kHeightSamples = 49;
    // `rise` read at even steps over the clip when shown, and the clip's length, seconds.
    std::array<float, kHeightSamples> _heights{};
    float _clipLength = 0.0f;
    // A popup shown beside it: its swept box on the screen, pixels, and how far it rises against this
    // one while both are shown, world units.
    struct Beside {
        platform::Rect box;
        float driftLow = 0.0f, driftHigh = 0.0f;
    };
    // The others shown beside it, and the places they forbid it, kept between placings.
    std::vector<Beside> _beside;
    std::vector<platform::Rect> _forbidden;
};
