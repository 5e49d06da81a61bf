#pragma once
// Null-safe validity tests of IValidate objects.

#include "foundation/cache/IValidate.h"
#include "platform/scene/Object.h"

namespace IValidateUtil {

// False for null, otherwise the object's own answer. Use the handle form for components: a raw pointer
// to a destroyed component must not be asked.
inline bool IsValidInstance(const IValidate* validate) {
    return validate != nullptr && validate->IsValid();
}

// False for an empty handle or a destroyed engine object (which is not asked), otherwise its answer.
inline bool IsValidInstance(const platform::Ref<IValidate>& validate) {
    return validate.Alive() && validate->IsValid();
}

}  // namespace IValidateUtil
