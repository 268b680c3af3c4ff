#pragma once
// A headless engine with a camera, for tests that read the draw list.
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMeshes.h"

struct RenderScene {
    HeadlessEngine headless;
    Camera* camera = nullptr;

    // The camera at (0, 0, -10) looking along +z.
    RenderScene() {
        Object& object = headless.scene().Create("camera");
        object.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        headless.engine().input().SetScreenSize({540.0f, 960.0f});
    }

    MeshRenderer& AddMesh(const char* name, const MeshPtr& mesh, math::Vec3 position, Transform* parent = nullptr) {
        Object& object = headless.scene().Create(name, parent);
        object.transform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = mesh;
        return renderer;
    }

    const DrawList& Frame() {
        headless.RunFrame();
        return headless.engine().renderer().drawList();
    }

    // The draw of `object` among `draws`, or null.
    static const MeshDraw* Find(const std::vector<MeshDraw>& draws, const Object& object) {
        for (const MeshDraw& draw : draws) {
            if (draw.object.get() == &object) return &draw;
        }
        return nullptr;
    }
};
