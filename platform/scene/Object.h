#pragma once
// Engine objects and the liveness handles that refer to them.
//
// Every scene object and component is an `Object`. It owns a small shared life block; a `Ref<T>`
// shares that block, so a reference held across frames tests as missing the moment its object is
// destroyed and never dangles, even after the memory is freed at the end of the frame.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace platform {

class Object;

namespace detail {
struct LifeBlock {
    bool alive = true;
};
}  // namespace detail

// Thrown when code reaches through a reference whose object was destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // False from the moment Destroy is called on this object (or an ancestor).
    bool IsAlive() const { return _life->alive; }

protected:
    Object();
    // A copy is a new object with a life of its own.
    Object(const Object&);

private:
    template <class T>
    friend class Ref;
    friend class Engine;
    void MarkDead() { _life->alive = false; }
    std::shared_ptr<detail::LifeBlock> _life;
};

namespace detail {
template <class T>
const Object* AsObject(const T* p) {
    if (p == nullptr)
        return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p);
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const Object*>(p);
    } else {
        return nullptr;
    }
}
}  // namespace detail

class ReferenceRemapper;

// A liveness handle to an engine object, or to an interface that an engine object implements.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // A handle to `p`, which must be null or an engine object (or an interface of one); anything
    // else throws std::invalid_argument, since its handle could never test as alive.
    explicit Ref(T* p) : _ptr(p) {
        if (p == nullptr)
            return;
        const Object* o = detail::AsObject(p);
        if (o == nullptr)
            throw std::invalid_argument("Ref: the pointer is not to an engine object");
        _life = o->_life;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _life(other._life), _ptr(other._ptr) {}
    // A handle to `part`, which the object of `owner` keeps for its whole life (a member, or a plain
    // object it owns): it lives and dies with that object. Copies of templates do not remap it.
    template <class U>
    Ref(const Ref<U>& owner, T* part) : _life(owner._life), _ptr(owner.IsEmpty() ? nullptr : part) {}

    // True while the object exists.
    bool Alive() const { return _ptr != nullptr && _life && _life->alive; }
    explicit operator bool() const { return Alive(); }
    // True when the handle was never set (or set to null), as opposed to set and since destroyed.
    bool IsEmpty() const { return _ptr == nullptr; }

    // The object, or null once it is destroyed.
    T* Get() const { return Alive() ? _ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    // Identity: two handles are equal when they were taken from the same object, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a._ptr == b._ptr && a._life == b._life; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.Alive(); }
    // Compares identity with a raw pointer (a dead handle still matches the pointer it was taken from).
    bool Is(const T* p) const { return _ptr == p && p != nullptr; }

    // For a copied tree: points this handle at the copy of its object when it has one.
    void Remap(const std::unordered_map<const Object*, Object*>& copies) {
        const Object* o = detail::AsObject(_ptr);
        if (o == nullptr)
            return;
        auto it = copies.find(o);
        if (it == copies.end())
            return;
        *this = Ref(dynamic_cast<T*>(it->second));
    }

private:
    template <class U>
    friend class Ref;
    T& Checked() const {
        if (!Alive())
            throw MissingReferenceError("the referenced object has been destroyed or was never set");
        return *_ptr;
    }
    std::shared_ptr<detail::LifeBlock> _life;
    T* _ptr = nullptr;
};

// A handle to `p` with its type deduced: `_body = MakeRef(GetComponent<Rigidbody>())`.
template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

// A handle to `part` of the object `owner` (see Ref(owner, part)): `_coins = MakePartRef(owner, model)`.
template <class T, class U>
Ref<T> MakePartRef(const Ref<U>& owner, T& part) {
    return Ref<T>(owner, &part);
}

// Walks the reference fields that a component declares, pointing those inside a copied tree at the
// copies. References to objects outside the copied tree are left as they are.
class ReferenceRemapper {
public:
    explicit ReferenceRemapper(const std::unordered_map<const Object*, Object*>& copies) : _copies(copies) {}
    template <class T>
    void operator()(Ref<T>& ref) const {
        ref.Remap(_copies);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs)
            r.Remap(_copies);
    }

private:
    const std::unordered_map<const Object*, Object*>& _copies;
};

}  // namespace platform
