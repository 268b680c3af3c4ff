#pragma once
// GPU copies of meshes, made the first time a mesh is drawn and dropped
// once the mesh itself is gone.
#include <cstdint>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlApi.h"

class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The mesh's buffers, uploaded on first use. Valid until ReleaseUnused().
    const Entry& Get(const MeshPtr& mesh);
    // Frees the buffers of meshes that no longer exist.
    void ReleaseUnused();

private:
    static void Free(Entry& entry);

    std::unordered_map<std::uint64_t, Entry> _entries;
};
