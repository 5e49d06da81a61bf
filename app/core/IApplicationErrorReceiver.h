#pragma once
// The receiver of failures that nothing else handled (the application shell registers itself).

#include <exception>

#include "foundation/cache/IValidate.h"

class IApplicationErrorReceiver : public IValidate {
public:
    // Takes a failure handed over by ApplicationErrorHandler; the receiver decides what follows
    // (the shell logs it and quits). Never called with an exact cancellation.
    virtual void OnApplicationException(std::exception_ptr e) = 0;
};
