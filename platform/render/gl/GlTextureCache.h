#pragma once
// GPU copies of textures, made the first time a texture is drawn (with
// mipmaps, repeating at the edges) and dropped once the texture is gone.
// Draws without a texture sample White().
#include <cstdint>
#include <unordered_map>

#include "platform/render/Texture.h"
#include "platform/render/gl/GlApi.h"

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture's GL name, uploaded on first use; White() for null.
    GLuint Get(const TexturePtr& texture);
    GLuint White() const { return _white; }
    // Frees the GL textures of textures that no longer exist.
    void ReleaseUnused();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        GLuint name = 0;
    };

    std::unordered_map<std::uint64_t, Entry> _entries;
    GLuint _white = 0;
};
