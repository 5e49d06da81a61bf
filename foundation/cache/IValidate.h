#pragma once

// An object that can tell whether it and its scene object still exist; asked before calling into
// objects that the engine may have destroyed.
class IValidate {
public:
    virtual ~IValidate() = default;
    virtual bool IsValid() const = 0;

protected:
    IValidate() = default;
    IValidate(const IValidate&) = default;
    IValidate& operator=(const IValidate&) = default;
};
