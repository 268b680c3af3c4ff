/*
 * Applies batches to a map held through a shared pointer, and loads by copying that map.
 */
#include "platform/store/MemoryBackend.h"

#include <utility>

MemoryBackend::MemoryBackend(std::shared_ptr<StoreSnapshot> storage) : _storage(std::move(storage)) {}

std::unique_ptr<MemoryBackend> MemoryBackend::RunOnly(StoreSnapshot initial) {
    auto backend = std::make_unique<MemoryBackend>(std::make_shared<StoreSnapshot>(std::move(initial)));
    backend->_keeps = false;
    return backend;
}

StoreSnapshot MemoryBackend::LoadAll() { return *_storage; }

bool MemoryBackend::Commit(const StoreBatch& batch) {
    // Refusing before any change leaves the storage as it was given.
    if (!_keeps) return false;
    // Clearing comes first, so values set after a DeleteAll survive it.
    if (batch.deleteAllFirst) _storage->clear();
    for (const auto& [key, value] : batch.changes) {
        if (value) {
            (*_storage)[key] = *value;
        } else {
            _storage->erase(key);
        }
    }
    return true;
}
