/*
 * Uploads each mesh to GL on first use and keeps its buffers, keyed by mesh id, until the mesh is
 * gone. All of it, the destructor included, needs the GL context to be current.
 */
#include "platform/render/gl/GlMeshCache.h"

#include <cstddef>

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : _entries) Free(entry);
}

const GlMeshCache::Entry& GlMeshCache::Get(const MeshPtr& mesh) {
    // Only a new id uploads; a hit returns at once without reading the mesh's data again.
    auto [it, added] = _entries.try_emplace(mesh->id());
    Entry& entry = it->second;
    if (!added) return entry;
    entry.mesh = mesh;
    entry.indexCount = static_cast<GLsizei>(mesh->indices().size());
    glGenVertexArrays(1, &entry.vertexArray);
    glBindVertexArray(entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(MeshVertex)),
                 mesh->vertices().data(), GL_STATIC_DRAW);
    glGenBuffers(1, &entry.indexBuffer);
    // The vertex array must be bound here, as it records the index buffer along with the
    // attributes below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
                 mesh->indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
    return entry;
}

// The entry does not keep its mesh alive, so an expired one means no owner is left. Erasing
// returns the next entry, so the loop steps forward itself only when it keeps one.
void GlMeshCache::ReleaseUnused() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Free(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}
