/*
 * Feeds the mesh shader its uniforms and issues one indexed draw per mesh. The constructor looks
 * the uniform locations up once, so the per-frame calls just send values. Begin makes the program
 * current and has to come before Draw, which writes to whatever program is bound; once another
 * pass has bound its own, Begin is needed again.
 */
#include "platform/render/gl/GlMeshPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/GlShaders.h"

GlMeshPass::GlMeshPass(GlMeshCache& meshes, GlTextureCache& textures, Log& log)
    : _meshes(meshes), _textures(textures), _program("mesh", gl_shaders::kMeshVertex, gl_shaders::kMeshFragment, log) {
    _model = _program.Uniform("uModel");
    _normalMatrix = _program.Uniform("uNormalMatrix");
    _viewProjection = _program.Uniform("uViewProjection");
    _uvTransform = _program.Uniform("uUvTransform");
    _texture = _program.Uniform("uTexture");
    _color = _program.Uniform("uColor");
    _emissive = _program.Uniform("uEmissive");
    _gloss = _program.Uniform("uGloss");
    _cameraPosition = _program.Uniform("uCameraPosition");
    _lightDirection = _program.Uniform("uLightDirection");
    _lightColor = _program.Uniform("uLightColor");
    _ambientSky = _program.Uniform("uAmbientSky");
    _ambientGround = _program.Uniform("uAmbientGround");
}

void GlMeshPass::Begin(const math::Mat4& view, const math::Mat4& projection, math::Vec3 cameraPosition,
                       const DrawLight& light) {
    _program.Use();
    const math::Mat4 viewProjection = projection * view;
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform3fv(_lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(_lightColor, 1, glm::value_ptr(light.color));
    glUniform3fv(_ambientSky, 1, glm::value_ptr(light.ambientSky));
    glUniform3fv(_ambientGround, 1, glm::value_ptr(light.ambientGround));
    glUniform1i(_texture, 0);
}

void GlMeshPass::Draw(const MeshPtr& mesh, const Material& material, const math::Mat4& world) {
    const GlMeshCache::Entry& entry = _meshes.Get(mesh);
    // The inverse transpose keeps normals perpendicular to a surface that is scaled unevenly: a
    // scale of (2, 1, 1) becomes (0.5, 1, 1). The matrix must be invertible, so no axis may be
    // scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    // Tiling goes in xy and offset in zw, as kMeshVertex reads them: tiling 2 and offset 0.5 turn
    // a coordinate of 0.25 into 1.0.
    const math::Vec4 uvTransform{material.textureTiling, material.textureOffset};
    glUniformMatrix4fv(_model, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix3fv(_normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(_uvTransform, 1, glm::value_ptr(uvTransform));
    glUniform4fv(_color, 1, glm::value_ptr(material.color));
    glUniform3fv(_emissive, 1, glm::value_ptr(material.emissive));
    glUniform1f(_gloss, material.gloss);
    // Unit 0 is what Begin gave the sampler. It is selected before _textures.Get, because a first
    // use uploads there and binds to the active unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _textures.Get(material.texture));
    glBindVertexArray(entry.vertexArray);
    glDrawElements(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr);
}
