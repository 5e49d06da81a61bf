#pragma once
// A base for interface screens: collects the buttons and text labels below its object once, finds
// them by object name and binds a click callback to a button by name.

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Controls.h"
#include "platform/ui/TextLabel.h"

class UIBase : public platform::Component {
public:
    UIBase() = default;
    UIBase(const UIBase& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(UIBase)

    // The first collected button (text label) whose object lives and has exactly this name, in the
    // order of the walk; null before SetupUI.
    platform::Button* GetButton(const std::string& _name) const;
    platform::TextLabel* GetText(const std::string& _name) const;
    // Replaces the run-time listeners of the named button's click with `fnc` (the listeners set up
    // with the scene stay); nothing when there is no such button.
    void AddButtonCallback(const std::string& _name, std::function<void()> fnc);

protected:
    // Collects once, walking the descendants depth first in child order (each before its own
    // children; this object is not examined). Later calls keep the first collection.
    void SetupUI();
    bool IsSetuped() const { return b_ui_setuped; }

private:
    bool b_ui_setuped = false;
    std::vector<platform::Ref<platform::Button>> uilist_button;
    std::vector<platform::Ref<platform::TextLabel>> uilist_text;
};
