#pragma once
// The offscreen view the drawing benchmarks draw into: portrait 720 x 1280, Mesa's software
// rasteriser. Null, with the benchmark marked skipped, when this machine cannot make one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/gl/OffscreenView.h"

inline std::unique_ptr<platform::OffscreenView> OpenPortraitView(benchmark::State& state) {
    std::string why;
    auto view = platform::OffscreenView::Create(720, 1280, &why);
    if (!view)
        state.SkipWithError(("no GL context: " + why).c_str());
    return view;
}
