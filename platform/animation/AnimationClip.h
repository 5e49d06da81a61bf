#pragma once
// Animation clips: curves on properties of an object or its children, and integer events at times.

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace platform {

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    // Euler angles in degrees; a clip that turns an object should give all three (a missing one is 0).
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    GroupAlpha,  // the CanvasGroup on the object
    Active,      // the object's own active flag: on above 0.5
    Float,       // a float bound on the animator by name (Animator::BindFloat)
};

struct AnimationTrack {
    std::string path;  // child path below the animator's object, "" for the object itself
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    std::string name;  // Float tracks: the binding's name
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    int value = 0;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    // A looping clip starts again at its end; a clip that does not loop holds its last pose.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    AnimationClip& Track(std::string path, AnimatedProperty property, AnimationCurve curve) {
        tracks.push_back({std::move(path), property, {}, std::move(curve)});
        return *this;
    }
    AnimationClip& Float(std::string bindingName, AnimationCurve curve, std::string path = {}) {
        tracks.push_back(
            {std::move(path), AnimatedProperty::Float, std::move(bindingName), std::move(curve)});
        return *this;
    }
    AnimationClip& Event(float time, int value) {
        events.push_back({time, value});
        return *this;
    }
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace platform
