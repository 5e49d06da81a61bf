#pragma once
// The pool contract: an object knows the index of the template (and engine pool) that made it, and
// goes back through the Release of the pool that made it.

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Index of the template within the pool that made the object.
    virtual int PoolIndex() const = 0;
    virtual void SetPoolIndex(int index) = 0;
    // Called by the pool when it takes the object back.
    virtual void OnReleaseToPool() = 0;
    // Called by the pool when it discards the object instead of keeping it.
    virtual void Destroy() = 0;

protected:
    IPoolObject() = default;
    IPoolObject(const IPoolObject&) = default;
    IPoolObject& operator=(const IPoolObject&) = default;
};

// Implemented by pool components: prizes hold their pool through a liveness handle, so an
// implementation must be an engine object.
class IPoolRelease {
public:
    virtual ~IPoolRelease() = default;
    // Returns `instance` to the pool that made it.
    virtual void Release(IPoolObject& instance) = 0;
};
