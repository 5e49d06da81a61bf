#pragma once
// The canvas above an interface rectangle, and a rectangle's corners on the screen.

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Lib::RectTransformUtil {

// The root canvas above the rectangle (the root of the nearest canvas on it or an ancestor); null
// with the error line "RectTransformUtil.GetRootCanvas: Canvas not found" when there is none.
platform::Canvas* GetRootCanvas(const platform::RectTransform& rectTransform);
// The scaler on that root canvas, or null.
platform::CanvasScaler* GetRootCanvasScaler(const platform::RectTransform& rectTransform);
// The four corners in screen pixels (bottom left, top left, top right, bottom right) through
// `camera` (null: an overlay, whose world is screen pixels). `corners` must hold exactly four
// entries; otherwise it is returned untouched with an error line.
std::vector<platform::Vector3>& GetScreenCorners(const platform::RectTransform& rectTransform,
                                                 const platform::Camera* camera,
                                                 std::vector<platform::Vector3>& corners);
// The same into one array of the rectangle's engine, overwritten by the next call on that engine.
std::vector<platform::Vector3>& GetScreenCorners(const platform::RectTransform& rectTransform,
                                                 const platform::Camera* camera);

}  // namespace Lib::RectTransformUtil
