#pragma once
// Draws lit meshes for one view. Begin() sets what the whole pass shares
// (camera and light); each Draw() sets one mesh's placement and material.
// Depth, culling and blending are the caller's.
#include "platform/render/DrawList.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTextureCache.h"

class GlMeshPass {
public:
    GlMeshPass(GlMeshCache& meshes, GlTextureCache& textures, Log& log);

    void Begin(const math::Mat4& view, const math::Mat4& projection, math::Vec3 cameraPosition, const DrawLight& light);
    void Draw(const MeshPtr& mesh, const Material& material, const math::Mat4& world);

private:
    GlMeshCache& _meshes;
    GlTextureCache& _textures;
    GlProgram _program;
    GLint _model, _normalMatrix, _viewProjection, _uvTransform, _texture, _color, _emissive, _gloss;
    GLint _cameraPosition, _lightDirection, _lightColor, _ambientSky, _ambientGround;
};
