/*
 * Gives every object, copies included, its own life block, marked dead on destruction for
 * surviving handles.
 */
#include "platform/scene/Object.h"

namespace platform {

Object::Object() : _life(std::make_shared<detail::LifeBlock>()) {}
Object::Object(const Object&) : _life(std::make_shared<detail::LifeBlock>()) {}
Object::~Object() {
    _life->alive = false;
}

}  // namespace platform
