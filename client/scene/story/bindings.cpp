#include "client/scene/story/story_types.h"
#include "client/scene/story/vehicle_controller.h"
#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"

namespace GameFrameWork {

void VehicleController::Reflect(Engine::TypeBuilder<VehicleController>& type) {
    using V = VehicleController;
    type.Base<Engine::Behaviour>()
        .Constructor<>()
        .Field("controlMode", &V::controlMode)
        .Field("axleInfos", &V::axleInfos)
        .Field("maxSteerAngle", &V::maxSteerAngle)
        .Field("maxMotorTorque", &V::maxMotorTorque)
        .Field("antiRollStiffness", &V::antiRollStiffness)
        .Field("enableAutoDeceleration", &V::enableAutoDeceleration)
        .Field("decelerationTorque", &V::decelerationTorque)
        .Field("cameraTransform", &V::cameraTransform)
        .Field("stuckVelocityThreshold", &V::stuckVelocityThreshold)
        .Field("stuckTimeThreshold", &V::stuckTimeThreshold)
        .Field("unstickRotationSpeed", &V::unstickRotationSpeed)
        .Field("unstickDuration", &V::unstickDuration)
        .Field("inputDirection", &V::inputDirection)
        .Private("rb", &V::rb)
        .Private("stuckTimer", &V::stuckTimer)
        .Private("isUnsticking", &V::isUnsticking)
        .Private("unstickTimer", &V::unstickTimer);
}

}  // namespace GameFrameWork

void RegisterStoryTypes(Engine::Registry& registry) {
    using namespace GameFrameWork;
    registry.Enum<VehicleController::ControlMode>("Client.VehicleController.ControlMode")
        .Item("WorldDir", VehicleController::ControlMode::WorldDir)
        .Item("Arcade", VehicleController::ControlMode::Arcade);
    registry.Add<VehicleController::AxleInfo>(
        "Client.VehicleController.AxleInfo", [](Engine::TypeBuilder<VehicleController::AxleInfo>& type) {
            using A = VehicleController::AxleInfo;
            type.Constructor<>()
                .Field("leftWheelCollider", &A::leftWheelCollider)
                .Field("rightWheelCollider", &A::rightWheelCollider)
                .Field("leftWheelTransform", &A::leftWheelTransform)
                .Field("rightWheelTransform", &A::rightWheelTransform)
                .Field("motor", &A::motor)
                .Field("steering", &A::steering);
        });
    registry.Add<VehicleController>("Client.VehicleController");
}
