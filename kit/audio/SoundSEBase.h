#pragma once
// A sound-effect player: a list of named effects played as one-shots on one audio source, which the
// player adds to its own object at its first frame. One source serves every effect, so the volume
// set for a new effect applies to those still sounding, and StopSE stops them all.

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

class SoundSEBase : public platform::Component {
public:
    struct SeInfo {
        std::string name;
        float vol = 1.0f;  // the source's volume while it plays, 0..1
        platform::AudioClipPtr clip;
    };

    SoundSEBase() = default;
    SoundSEBase(const SoundSEBase& other);
    PLATFORM_COPYABLE_COMPONENT(SoundSEBase)

    // The effects, searched in order by exact name.
    std::vector<SeInfo> se_list;
    // False: PlaySE does nothing.
    bool enableSe = true;

    // Plays the first effect named `se_name`; an unknown name logs "================ SE NOT FOUND
    // [name]" at info level. Does nothing while effects are disabled or before the source exists.
    virtual void PlaySE(const std::string& se_name);
    // Stops whatever the source plays.
    virtual void StopSE();
    // Disabling also stops what plays.
    virtual void SetEnableSe(bool enable);

protected:
    virtual void Init() {}
    virtual void Step() {}
    const SeInfo* FindSeInfo(const std::string& name) const;
    // Adds the source, then Init.
    void Start() override;
    void Update() override { Step(); }

    platform::Ref<platform::AudioSource> seSource;

private:
    bool HasSource();
    bool _reportedNoSource = false;
};
