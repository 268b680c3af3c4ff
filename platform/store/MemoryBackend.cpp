/*
 * Applies each batch to a map held through a shared pointer, clearing it first when asked, then
 * setting or erasing single keys. With a fault set, a commit is refused before the map is touched.
 */
#include "platform/store/MemoryBackend.h"

#include <utility>

MemoryBackend::MemoryBackend(std::shared_ptr<StoreSnapshot> storage) : _storage(std::move(storage)) {}

std::unique_ptr<MemoryBackend> MemoryBackend::RunOnly(StoreSnapshot initial, SaveFault why) {
    auto backend = std::make_unique<MemoryBackend>(std::make_shared<StoreSnapshot>(std::move(initial)));
    // None becomes Other, because Commit would accept batches without a fault.
    backend->_fault = why == SaveFault::None ? SaveFault::Other : why;
    return backend;
}

StoreSnapshot MemoryBackend::LoadAll() { return *_storage; }

bool MemoryBackend::Commit(const StoreBatch& batch, const StoreSnapshot&) {
    if (_fault != SaveFault::None) return false;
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
