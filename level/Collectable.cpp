/*
 * Removes the whole object, not just this component, when a "Player" collider enters its trigger.
 */
#include "level/Collectable.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void Collectable::OnTriggerContactBegin(Collider& other) {
    if (other.object().CompareTag("Player")) scene().Destroy(object());
}
