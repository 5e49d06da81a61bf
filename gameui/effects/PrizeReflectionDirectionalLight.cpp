/*
 * Drives one light from a timer that wraps around once per cycle: first the rest phase, then the
 * sweep. Update turns the timer into a phase and a progress, and sets both rotation and intensity
 * from them. The light is looked up once in Awake; without one, the object still rotates.
 */
#include "gameui/effects/PrizeReflectionDirectionalLight.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

PrizeReflectionDirectionalLight::PrizeReflectionDirectionalLight(const PrizeReflectionDirectionalLight& other)
    : platform::Component(other),
      timeSpeed(other.timeSpeed),
      intervalSec(other.intervalSec),
      rotationDuration(other.rotationDuration),
      minRotation(other.minRotation),
      maxRotation(other.maxRotation),
      _minIntensity(other._minIntensity),
      _maxIntensity(other._maxIntensity),
      intensityCurve(other.intensityCurve) {}

void PrizeReflectionDirectionalLight::Awake() {
    _light = platform::MakeRef(GetGameObject().GetComponent<platform::Light>());
    if (auto* light = _light.Get())
        light->SetIntensity(_minIntensity);
    else
        platform::Log::Error("PrizeReflectionDirectionalLight: no light on the object. ObjectName: " +
                             GetGameObject().Name());
}

void PrizeReflectionDirectionalLight::Update() {
    // With both lengths at 0.5 the cycle is 1: a timer of 0.9 plus a step of 0.2 wraps to 0.1, so
    // the excess carries into the next cycle.
    const float cycle = intervalSec + rotationDuration;
    // A cycle of no length has no sweep: the light rests.
    _timer = cycle != 0.0f ? std::fmod(_timer + GetEngine().Time().deltaTime * timeSpeed, cycle) : 0.0f;
    platform::Light* light = _light.Get();
    // The second test is needed because with both lengths 0 the timer is not below intervalSec.
    if (_timer < intervalSec || cycle == 0.0f) {
        if (light != nullptr)
            light->SetIntensity(_minIntensity);
        GetTransform().SetLocalRotation(platform::Euler(minRotation));
        return;
    }
    // Progress through the sweep: a timer of 0.75 with both lengths at 0.5 gives 0.5.
    const float u = rotationDuration > 0.0f ? (_timer - intervalSec) / rotationDuration : 0.0f;
    GetTransform().SetLocalRotation(
        platform::Lerp(platform::Euler(minRotation), platform::Euler(maxRotation), platform::Clamp01(u)));
    if (light != nullptr)
        light->SetIntensity(_minIntensity +
                            (_maxIntensity - _minIntensity) * platform::Clamp01(intensityCurve.Evaluate(u)));
}
