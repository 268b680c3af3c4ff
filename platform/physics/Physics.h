#pragma once
// What the game uses of the physics module: bodies and colliders. The world
// itself is reached through Engine::physics().
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
