#pragma once
// An interface graphic that draws nothing: a pure pointer target.

#include "platform/ui/Graphic.h"

class ClickDetector : public platform::Graphic {
public:
    ClickDetector() = default;
    PLATFORM_COPYABLE_COMPONENT(ClickDetector)

    void OnPopulateMesh(platform::VertexHelper& vh) override { vh.Clear(); }
};
