/*
 * Maps a texture's id to a GL texture, uploading the pixels on the first Get and returning the
 * same name after that. Entries hold weak references, so the cache never keeps a texture alive;
 * ReleaseUnused has to be called if the GL copies of expired ones are to go before the cache does.
 */
#include "platform/render/gl/GlTextureCache.h"

namespace {

GLuint Upload(int width, int height, const std::uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Upload leaves its texture bound, and the filter calls below rely on that.
    _white = Upload(1, 1, white);
    // Every untextured draw samples it, so its sampler is the cheapest one:
    // a software rasteriser builds its shaders for the filter and would
    // otherwise blend mip levels of one texel at every pixel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [id, entry] : _entries) glDeleteTextures(1, &entry.name);
    glDeleteTextures(1, &_white);
}

// A first use binds the new texture to the active unit, so bind the returned name after this call.
// An empty texture gets white too.
GLuint GlTextureCache::Get(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return _white;
    auto [it, added] = _entries.try_emplace(texture->id());
    if (added) {
        it->second.texture = texture;
        it->second.name = Upload(texture->width(), texture->height(), texture->rgba().data());
    }
    return it->second.name;
}

void GlTextureCache::ReleaseUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.name);
            // erase() returns the next entry, so only the other branch advances.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
