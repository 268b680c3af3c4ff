// The process the durability test kills. It saves a rising counter, with
// other keys that change in the same Save(), and prints "ack N" once the
// save of N has returned. Usage: store_writer <store file>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/FileStore.h"
#include "platform/store/KeyValueStore.h"
#include "StoreWriterKeys.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_writer <store file>\n");
        return 64;
    }
    Log log;
    std::unique_ptr<KeyValueStore> store;
    int counter = 0;
    for (int saves = 0;; ++saves) {
        // Now and then the writer quits and starts again, as a game does:
        // closing copies the log into the file, opening recovers it.
        if (saves % 250 == 0) {
            store.reset();
            StoreOpening opening = OpenFileBackend(argv[1], log);
            if (opening.outcome != StoreOpenOutcome::Opened) return 3;
            store = std::make_unique<KeyValueStore>(std::move(opening.backend));
            counter = store->GetInt(writer::kCounter);
        }
        writer::Write(*store, ++counter);
        if (!store->Save()) return 2;
        std::printf("ack %d\n", counter);
        std::fflush(stdout);
    }
}
