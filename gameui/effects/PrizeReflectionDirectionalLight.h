#pragma once
// A directional light that rests dark, then sweeps its rotation and brightness once per cycle of
// intervalSec + rotationDuration timer units, so that a glint passes over the prizes.

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Light;
}

class PrizeReflectionDirectionalLight : public platform::Component {
public:
    PrizeReflectionDirectionalLight() = default;
    // Copies the settings; the copy finds its own light and starts its cycle at 0.
    PrizeReflectionDirectionalLight(const PrizeReflectionDirectionalLight& other);
    PLATFORM_COPYABLE_COMPONENT(PrizeReflectionDirectionalLight)

    // Position in the cycle, timer units.
    float Timer() const { return _timer; }

    // Factor on the frame time.
    float timeSpeed = 1.0f;
    // Length of the rest phase, timer units.
    float intervalSec = 0.5f;
    // Length of the sweep, timer units.
    float rotationDuration = 0.5f;
    // Euler angles in degrees: the local rotation at rest and at the start of the sweep.
    platform::Vector3 minRotation{161.4f, 86.4f, 0.0f};
    // Euler angles in degrees: the local rotation at the end of the sweep.
    platform::Vector3 maxRotation{161.4f, -86.4f, 0.0f};
    float _minIntensity = 0.0f;
    float _maxIntensity = 0.4f;
    // Brightness over the sweep, read at 0..1 and clamped to 0..1.
    platform::AnimationCurve intensityCurve;

protected:
    // Finds the light on this object and dims it to the rest intensity.
    void Awake() override;
    void Update() override;

private:
    float _timer = 0.0f;
    platform::Ref<platform::Light> _light;
};
