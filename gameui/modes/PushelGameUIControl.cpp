/*
 * Owns the mode objects and holds the requested mode and the changing flag that the controller and
 * the modes use to steer a change. It only records and announces a request; carrying it out is
 * left to the controller.
 */
#include "gameui/modes/PushelGameUIControl.h"

#include <stdexcept>
#include <string>

#include "gameui/modes/PushelGameUIControllers.h"

PushelGameUIControlAccess::PushelGameUIControlAccess() {
    using namespace PushelGameUIControllers;
    // The position in the array must equal the enum value, as IndexOf uses that value directly as
    // the index.
    _pushelGameUIControls[0] = std::make_unique<PushelGameUIControllerNone>();
    _pushelGameUIControls[1] = std::make_unique<PushelGameUIControllerGame>();
    _pushelGameUIControls[2] = std::make_unique<PushelGameUIControllerDecisionResult>();
    _pushelGameUIControls[3] = std::make_unique<PushelGameUIControllerWaitingAllCoinsStopped>();
}

PushelGameUIControlAccess::~PushelGameUIControlAccess() = default;

namespace {

std::size_t IndexOf(PushelGameUIControlMode mode) {
    const auto index = static_cast<std::int32_t>(mode);
    if (index < 0 || index >= PushelGameUIControlAccess::kModeCount)
        throw std::out_of_range("PushelGameUIControlMode not found:" + std::to_string(index));
    return static_cast<std::size_t>(index);
}

}  // namespace

IPushelGameUIControl* PushelGameUIControlAccess::Control(PushelGameUIControlMode mode) const {
    return _pushelGameUIControls[IndexOf(mode)].get();
}

void PushelGameUIControlAccess::SetControl(PushelGameUIControlMode mode,
                                           std::unique_ptr<IPushelGameUIControl> control) {
    // The old mode object is destroyed here, and the new one is not given its collaborators: Init
    // has to be called on it separately.
    _pushelGameUIControls[IndexOf(mode)] = std::move(control);
}

void PushelGameUIControlAccess::RequestChangeMode(PushelGameUIControlMode mode) {
    // Stored before the event is raised, so a listener that reads RequestedMode sees the new
    // request.
    _requestedMode = mode;
    _onRequestChangeMode.Raise(mode);
}

// Resets only the state of a change; the mode objects and the event's listeners stay.
void PushelGameUIControlAccess::Clear() {
    _requestedMode = PushelGameUIControlMode::None;
    _isChangingMode = false;
}
