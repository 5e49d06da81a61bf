#pragma once
// The renderers of one engine's scene that draw now (alive, enabled, active in the hierarchy), kind by
// kind: each joins its kind's list when it is enabled and leaves it when it is disabled or destroyed,
// so that the draw lists walk these instead of the whole scene.

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

namespace platform {

class BillboardRenderer;
class Engine;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
class TrailRenderer;

// The drawing members of one kind, in the order they were enabled.
template <class T>
class DrawnList {
public:
    // Room made at once, so that filling a scene does not grow the list step by step (renderers).
    static constexpr std::size_t kInitialRoom = 256;
    DrawnList() { _items.reserve(kInitialRoom); }
    void Join(T& item) {
        if (std::find(_items.begin(), _items.end(), &item) == _items.end())
            _items.push_back(&item);
    }
    void Leave(T& item) { std::erase(_items, &item); }
    const std::vector<T*>& Items() const { return _items; }

private:
    std::vector<T*> _items;
};

// One per engine (a service of it).
class Renderers {
public:
    explicit Renderers(Engine&) {}
    // The lists of `engine`, made on first use.
    static Renderers& For(Engine& engine);
    // The lists of `engine`; null while nothing in it has ever been enabled to draw.
    static Renderers* Find(const Engine& engine);

    // `renderer` joins the list of its kind in its engine, from its OnEnable.
    template <class T>
    static void Join(T& renderer) {
        For(renderer.GetEngine()).template List<T>().Join(renderer);
    }
    // ... and leaves it, from its OnDisable (which also comes before it is destroyed).
    template <class T>
    static void Leave(T& renderer) {
        if (Renderers* renderers = Find(renderer.GetEngine()))
            renderers->template List<T>().Leave(renderer);
    }

    template <class T>
    const std::vector<T*>& Drawn() const {
        return std::get<DrawnList<T>>(_lists).Items();
    }

private:
    template <class T>
    DrawnList<T>& List() {
        return std::get<DrawnList<T>>(_lists);
    }

    std::tuple<DrawnList<Light>, DrawnList<MeshRenderer>, DrawnList<ParticleSystem>,
               DrawnList<BillboardRenderer>, DrawnList<TrailRenderer>, DrawnList<TextMesh>>
        _lists;
};

}  // namespace platform
