/*
 * Gathers the buttons and labels below an object in one walk, and later answers name lookups from
 * those two lists instead of the scene. Objects added after the walk are therefore not found,
 * while a renamed object answers to its new name, since names are compared at each lookup.
 */
#include "kit/ui/UIBase.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
template <class T>
T* FindByName(const std::vector<platform::Ref<T>>& list, const std::string& name) {
    for (const auto& entry : list)
        if (T* found = entry.Get())
            if (found->GetGameObject().Name() == name)
                return found;
    return nullptr;
}
}  // namespace

void UIBase::SetupUI() {
    if (b_ui_setuped)
        return;
    uilist_button.clear();
    uilist_text.clear();
    GetTransform().VisitDescendants([&](platform::Transform& t) {
        platform::GameObject& object = t.GetGameObject();
        // An object carrying both a button and a label goes into both lists.
        if (auto* button = object.GetComponent<platform::Button>())
            uilist_button.push_back(platform::MakeRef(button));
        if (auto* text = object.GetComponent<platform::TextLabel>())
            uilist_text.push_back(platform::MakeRef(text));
    });
    b_ui_setuped = true;
}

platform::Button* UIBase::GetButton(const std::string& _name) const {
    return FindByName(uilist_button, _name);
}

platform::TextLabel* UIBase::GetText(const std::string& _name) const {
    return FindByName(uilist_text, _name);
}

void UIBase::AddButtonCallback(const std::string& _name, std::function<void()> fnc) {
    platform::Button* button = GetButton(_name);
    if (button == nullptr)
        return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(fnc));
}
