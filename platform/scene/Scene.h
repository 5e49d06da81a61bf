#pragma once
// The scene module's one face: the engine with its frame loop and lifecycle, scene objects,
// components, transforms and the liveness handles that refer to them. These are one module: the
// engine drives the private state of objects, components and transforms, and nothing outside this
// folder does.

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
