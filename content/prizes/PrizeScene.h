#pragma once
// The prize half of the scene on the authored machine: the pusher and the collection area come alive
// on the machine's objects, and the templates go into their pools. The holder of both pools belongs
// to whoever plays on them (the game component).

#include <memory>

#include "content/machine/Machine.h"
#include "content/prizes/PrizePoolsContent.h"
#include "content/prizes/PrizeTemplates.h"
#include "platform/scene/Object.h"

class GetArea;
class PrizeResultSystem;
class Pushel;

namespace content {

struct PrizeScene {
    PrizeScene();
    PrizeScene(PrizeScene&&) noexcept;
    PrizeScene& operator=(PrizeScene&&) noexcept;
    ~PrizeScene();

    PrizeTemplates templates;
    PrizePoolObjects pools;
    platform::Ref<Pushel> pushel;
    platform::Ref<GetArea> getArea;
    platform::Ref<PrizeResultSystem> resultSystem;
};

// Adds Pushel (driving the machine's pusher floor) and GetArea (on its collection trigger), and builds
// the templates and the pools under `parent`.
PrizeScene BuildPrizeScene(platform::Engine& engine, const Machine& machine,
                           platform::Transform* parent = nullptr);

}  // namespace content
