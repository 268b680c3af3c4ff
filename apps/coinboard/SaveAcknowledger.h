#pragma once
// A store backend that tells a watching program what the store holds: for
// the kill loop of the headless autoplay run. It passes everything to the
// backend it wraps and writes, each as one flushed line to `out`,
//     opened {<every key: value>}                  when the store is loaded
//     saving <n> {"deleteAll": b, "changes": {<key: value, or null for a deleted key>}}
//                                                  before the n-th save is committed
//     saved <n>                                    once that commit has returned true
// so that after a kill the store must hold the opened state with the changes
// of every "saved" save, and perhaps those of the "saving" line after the
// last of them. Values are JSON: ints as integers, floats as {"float": x},
// strings as strings.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/store/StoreBackend.h"

class SaveAcknowledger final : public StoreBackend {
public:
    SaveAcknowledger(std::unique_ptr<StoreBackend> backend, std::FILE* out);

    StoreSnapshot LoadAll() override;
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override;
    SaveFault fault() const override { return _backend->fault(); }
    void MakeDurableSoon() override { _backend->MakeDurableSoon(); }

private:
    std::unique_ptr<StoreBackend> _backend;
    std::FILE* _out;
    std::int64_t _saves = 0;
};
