/*
 * Stands between SQLite and the real unix VFS, passing file operations on while keeping its own
 * account of what a disk would hold if the power went. Opening a store file while armed starts a
 * record with the bytes it had; writes and truncations then queue up as unsynced, and a sync folds
 * them into the synced bytes. Each of these recorded operations uses up one event, and when the
 * events run out the records freeze while the real files go on working. WriteAfterCut then builds
 * from the frozen records one state the disk may have been left in. One mutex guards the records,
 * the counters and the quota, since a store may also work from a thread of its own.
 */
#include "PowerCutVfs.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace fs = std::filesystem;

namespace {

// Writes reach the disk a sector at a time: a torn write keeps whole
// sectors of its start and loses the rest.
constexpr std::int64_t kSectorBytes = 512;

// Files opened with none of these flags, such as SQLite's temporary files, get no path and no
// record: they use up no events and no quota.
constexpr int kStoreFiles = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL;

std::string ReadWhole(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// SQLite allocates a file object of the VFS's size and hands it to Open;
// ours puts the real VFS's object right after its own part.
struct PowerCutVfs::File {
    // Must stay the first member: SQLite knows the object only as a sqlite3_file, and the methods
    // cast that pointer back to File.
    sqlite3_file base;
    PowerCutVfs* owner;
    std::string path;  // empty for a file that is not a store file

    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + RealOffset()); }
    static std::size_t RealOffset() {
        constexpr std::size_t align = alignof(std::max_align_t);
        // Rounds up to the strictest alignment, so the real VFS's object is aligned whatever it
        // contains. With an alignment of 16, a File of 56 bytes puts it at offset 64.
        return (sizeof(File) + align - 1) / align * align;
    }
};

PowerCutVfs::PowerCutVfs() {
    _real = sqlite3_vfs_find("unix");
    if (!_real) std::abort();
    _vfs.iVersion = 2;
    // Room for both objects in the one block SQLite allocates: ours, padded, and then as much as
    // the real VFS asks for.
    _vfs.szOsFile = static_cast<int>(File::RealOffset()) + _real->szOsFile;
    _vfs.mxPathname = _real->mxPathname;
    _vfs.zName = "power-cut";
    // The callbacks are plain functions that get only the sqlite3_vfs pointer; this is the way
    // from it back to the object.
    _vfs.pAppData = this;
    _vfs.xOpen = &Open;
    _vfs.xDelete = &Delete;
    _vfs.xAccess = &Access;
    _vfs.xFullPathname = &FullPathname;
    _vfs.xRandomness = &Randomness;
    _vfs.xSleep = &Sleep;
    _vfs.xCurrentTime = &CurrentTime;
    _vfs.xGetLastError = &GetLastError;
    _vfs.xCurrentTimeInt64 = &CurrentTimeInt64;

    // SQLite uses the xShm methods, which its write-ahead log needs to share the log's index, from
    // version 2 on, and xFetch and xUnfetch from version 3.
    _methods.iVersion = 3;
    _methods.xClose = &Close;
    _methods.xRead = &Read;
    _methods.xWrite = &Write;
    _methods.xTruncate = &Truncate;
    _methods.xSync = &Sync;
    _methods.xFileSize = &FileSize;
    _methods.xLock = &Lock;
    _methods.xUnlock = &Unlock;
    _methods.xCheckReservedLock = &CheckReservedLock;
    _methods.xFileControl = &FileControl;
    _methods.xSectorSize = &SectorSize;
    _methods.xDeviceCharacteristics = &DeviceCharacteristics;
    _methods.xShmMap = &ShmMap;
    _methods.xShmLock = &ShmLock;
    _methods.xShmBarrier = &ShmBarrier;
    _methods.xShmUnmap = &ShmUnmap;
    _methods.xFetch = &Fetch;
    _methods.xUnfetch = &Unfetch;
    // Registered as the default, so a store opened without naming a VFS comes through here. The
    // object therefore has to exist before the store is opened and outlive it; the destructor
    // makes the real VFS the default again.
    if (sqlite3_vfs_register(&_vfs, 1) != SQLITE_OK) std::abort();
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(&_vfs);
    sqlite3_vfs_register(_real, 1);
}

void PowerCutVfs::Arm(std::int64_t eventsBeforeCut) {
    std::lock_guard lock(_mutex);
    // Files that are already open lose their record here and get none until they are opened again,
    // so arm before opening the store. The quota is left as it was.
    _records.clear();
    _armed = true;
    _cut = false;
    _eventsLeft = eventsBeforeCut;
    _lastAcknowledged = 0;
    _acknowledgedAtSync = 0;
}

void PowerCutVfs::Restored(int counter) {
    std::lock_guard lock(_mutex);
    // Arm has set both figures to 0. Once the store is open, this makes the save it came back with
    // the least the next cut must keep, even if no log is synced before that cut. It has to follow
    // Arm, which would clear it.
    _lastAcknowledged = counter;
    _acknowledgedAtSync = counter;
}

void PowerCutVfs::CutNow() {
    std::lock_guard lock(_mutex);
    _cut = true;
}

bool PowerCutVfs::IsCut() const {
    std::lock_guard lock(_mutex);
    return _cut;
}

void PowerCutVfs::Acknowledge(int counter) {
    std::lock_guard lock(_mutex);
    // After the cut saves still succeed, because the real files still take the writes, but the
    // disk being modelled has none of them, so they must not count as acknowledged.
    if (!_cut) _lastAcknowledged = counter;
}

int PowerCutVfs::lastAcknowledged() const {
    std::lock_guard lock(_mutex);
    return _lastAcknowledged;
}

int PowerCutVfs::acknowledgedAtLastSync() const {
    std::lock_guard lock(_mutex);
    return _acknowledgedAtSync;
}

void PowerCutVfs::SetFreeBytes(std::optional<std::int64_t> bytes) {
    std::lock_guard lock(_mutex);
    _freeBytes = bytes;
}

bool PowerCutVfs::Counts() {
    if (!_armed || _cut) return false;
    // The event that brings the count to zero is itself lost: after Arm(3) two events are recorded
    // and the third is the cut. Arm(1) cuts at the first. The caller must hold _mutex, and has to
    // check that the file has a record first, so that other files use up no events.
    if (--_eventsLeft <= 0) {
        _cut = true;
        return false;
    }
    return true;
}

void PowerCutVfs::Apply(std::string& bytes, const Change& change) {
    if (change.isTruncation) {
        bytes.resize(static_cast<std::size_t>(change.offset));
        return;
    }
    const auto end = static_cast<std::size_t>(change.offset) + change.bytes.size();
    // A write that starts past the end leaves zeros in the gap, for instance when WriteAfterCut
    // has dropped an earlier write.
    if (bytes.size() < end) bytes.resize(end);
    std::memcpy(bytes.data() + change.offset, change.bytes.data(), change.bytes.size());
}

// Three ways a disk may have been caught, picked afresh for every cut:
// everything written had landed; each file's writes landed in order up to a
// point, the one there torn; or each write landed whole, torn or not at all,
// whatever its order (the disk reorders its queue).
void PowerCutVfs::WriteAfterCut(const fs::path& folder, std::mt19937& random) const {
    std::lock_guard lock(_mutex);
    const int style = static_cast<int>(random() % 3);
    for (const auto& [path, record] : _records) {
        std::string bytes = record.synced;
        const std::size_t count = record.unsynced.size();
        // The number of writes that landed whole in style 1, from 0 to all of them; count + 1 also
        // keeps the modulus from being zero when nothing is unsynced. Each file draws its own, so
        // the log and the database may have got to different points.
        const std::size_t lastWhole = style == 0 ? count : static_cast<std::size_t>(random() % (count + 1));
        for (std::size_t i = 0; i < count; ++i) {
            const Change& change = record.unsynced[i];
            int fate = 0;  // 0 whole, 1 torn, 2 lost
            if (style == 1) fate = i < lastWhole ? 0 : i == lastWhole ? 1 : 2;
            if (style == 2) fate = static_cast<int>(random() % 3);
            if (fate == 0) Apply(bytes, change);
            // A truncation has no sectors to tear, so a torn one counts as lost.
            if (fate != 1 || change.isTruncation) continue;
            const std::int64_t end = change.offset + static_cast<std::int64_t>(change.bytes.size());
            const std::int64_t firstBoundary = (change.offset / kSectorBytes + 1) * kSectorBytes;
            if (firstBoundary >= end) continue;  // within one sector: lost whole
            // Counts the sector boundaries strictly inside the write. For 1000 bytes at offset 100
            // the end is 1100 and the first boundary 512, which gives 2: the cut falls at 512 or
            // 1024 and keeps 412 or 924 bytes. The - 1 leaves out a boundary at the very end,
            // where nothing would be torn.
            const std::int64_t boundaries = (end - 1 - firstBoundary) / kSectorBytes + 1;
            const std::int64_t cut = firstBoundary + static_cast<std::int64_t>(random() % boundaries) * kSectorBytes;
            Apply(bytes, {change.offset, change.bytes.substr(0, static_cast<std::size_t>(cut - change.offset)), false});
        }
        // Only the file name is kept, so a database and its log land side by side in the new
        // folder, where the next opening finds them together.
        std::ofstream(folder / fs::path(path).filename(), std::ios::binary | std::ios::trunc) << bytes;
    }
}

int PowerCutVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutVfs& self = Of(vfs);
    // SQLite hands over raw memory, so the File with its string is constructed in place; Close, or
    // the failure path below, destroys it again.
    auto* ours = new (file) File{{nullptr}, &self, {}};
    const int result = self._real->xOpen(self._real, name, ours->real(), flags, outFlags);
    if (result != SQLITE_OK) {
        ours->~File();
        // SQLite calls xClose even after a failed open if pMethods is set, and that would destroy
        // the File a second time.
        file->pMethods = nullptr;
        return result;
    }
    ours->base.pMethods = &self._methods;
    if (name && (flags & kStoreFiles)) {
        ours->path = name;
        std::lock_guard lock(self._mutex);
        // A file opened again keeps the record it has. Reading it afresh would take writes that
        // were never synced for synced ones, since the real file already holds them.
        if (self._armed && !self._cut && !self._records.count(ours->path)) {
            Record& record = self._records[ours->path];
            record.synced = ReadWhole(name);
            record.size = static_cast<std::int64_t>(record.synced.size());
            record.isLog = (flags & SQLITE_OPEN_WAL) != 0;
        }
    }
    return SQLITE_OK;
}

int PowerCutVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs& self = Of(vfs);
    {
        std::lock_guard lock(self._mutex);
        // A deletion takes effect in the model at once and is not an event. After the cut the
        // record stays, so a log that SQLite deletes while closing the store is still there for
        // WriteAfterCut.
        if (self._armed && !self._cut) self._records.erase(name);
    }
    return self._real->xDelete(self._real, name, syncDir);
}

int PowerCutVfs::Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
    // The real VFS's functions expect their own sqlite3_vfs as first argument, so this and the
    // forwards below pass `real` and not `vfs`.
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xAccess(real, name, flags, result);
}

int PowerCutVfs::FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xFullPathname(real, name, size, out);
}

int PowerCutVfs::Randomness(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xRandomness(real, size, out);
}

int PowerCutVfs::Sleep(sqlite3_vfs* vfs, int micros) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xSleep(real, micros);
}

int PowerCutVfs::CurrentTime(sqlite3_vfs* vfs, double* now) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xCurrentTime(real, now);
}

int PowerCutVfs::CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xCurrentTimeInt64(real, now);
}

int PowerCutVfs::GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    sqlite3_vfs* real = Of(vfs)._real;
    return real->xGetLastError(real, size, out);
}

int PowerCutVfs::Close(sqlite3_file* file) {
    auto* ours = reinterpret_cast<File*>(file);
    sqlite3_file* real = ours->real();
    const int result = real->pMethods->xClose(real);
    // Only our part is destroyed here; the memory is SQLite's. The record outlives the file
    // object, so closing a file does not make its unsynced writes durable.
    ours->~File();
    return result;
}

int PowerCutVfs::Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    // Reads come from the real file, so the running store sees all its own writes, synced or not,
    // also after the cut.
    return real->pMethods->xRead(real, out, amount, offset);
}

int PowerCutVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    auto* ours = reinterpret_cast<File*>(file);
    if (!ours->path.empty()) {
        PowerCutVfs& self = *ours->owner;
        std::lock_guard lock(self._mutex);
        const auto found = self._records.find(ours->path);
        if (found != self._records.end() && !self._cut) {
            Record& record = found->second;
            // Counts from the recorded end of the file, so a gap is paid for too: 4096 bytes at
            // offset 8192 in a file of 4096 grow it by 8192. Overwriting what is there costs
            // nothing, which is why a log that started over can still take saves on a full disk.
            const std::int64_t growth = std::max<std::int64_t>(0, offset + amount - record.size);
            // Checked before Counts, so a refused write uses up no event and changes neither the
            // record nor the real file.
            if (self._freeBytes && growth > *self._freeBytes) return SQLITE_FULL;
            if (self.Counts()) {
                record.unsynced.push_back({offset, std::string(static_cast<const char*>(data), amount), false});
                record.size += growth;
                if (self._freeBytes) *self._freeBytes -= growth;
            }
        }
    }
    sqlite3_file* real = ours->real();
    // Reached after the cut as well: the caller gets no error and has to ask IsCut to learn that
    // the power went.
    return real->pMethods->xWrite(real, data, amount, offset);
}

int PowerCutVfs::Truncate(sqlite3_file* file, sqlite3_int64 size) {
    auto* ours = reinterpret_cast<File*>(file);
    if (!ours->path.empty()) {
        PowerCutVfs& self = *ours->owner;
        std::lock_guard lock(self._mutex);
        const auto found = self._records.find(ours->path);
        if (found != self._records.end() && self.Counts()) {
            Record& record = found->second;
            record.unsynced.push_back({size, {}, true});
            // Space given up by a shrinking file goes back to the quota.
            if (self._freeBytes) *self._freeBytes += std::max<std::int64_t>(0, record.size - size);
            record.size = size;
        }
    }
    sqlite3_file* real = ours->real();
    return real->pMethods->xTruncate(real, size);
}

int PowerCutVfs::Sync(sqlite3_file* file, int) {
    auto* ours = reinterpret_cast<File*>(file);
    if (ours->path.empty()) return SQLITE_OK;
    PowerCutVfs& self = *ours->owner;
    std::lock_guard lock(self._mutex);
    const auto found = self._records.find(ours->path);
    // The real file is never synced, as only the record decides what survives. A sync that is
    // itself the cut leaves the changes unsynced, though the caller is told it succeeded.
    if (found == self._records.end() || !self.Counts()) return SQLITE_OK;
    Record& record = found->second;
    for (const Change& change : record.unsynced) Apply(record.synced, change);
    record.unsynced.clear();
    // Only a log sync moves this mark: every save acknowledged before it has its log writes among
    // the synced bytes.
    if (record.isLog) self._acknowledgedAtSync = self._lastAcknowledged;
    return SQLITE_OK;
}

int PowerCutVfs::FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xFileSize(real, size);
}

int PowerCutVfs::Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xLock(real, level);
}

int PowerCutVfs::Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xUnlock(real, level);
}

int PowerCutVfs::CheckReservedLock(sqlite3_file* file, int* result) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xCheckReservedLock(real, result);
}

// SQLite grows the file before a checkpoint copies into it with a size
// hint, which the real VFS carries out without a write of ours: on a full
// disk it fails as a write would.
int PowerCutVfs::FileControl(sqlite3_file* file, int op, void* arg) {
    auto* ours = reinterpret_cast<File*>(file);
    if (op == SQLITE_FCNTL_SIZE_HINT && !ours->path.empty()) {
        PowerCutVfs& self = *ours->owner;
        std::lock_guard lock(self._mutex);
        const auto found = self._records.find(ours->path);
        // The hint is the size the file is about to have, not the growth. With 8192 bytes
        // recorded, a hint of 20480 needs 12288 and fails if 8192 are free. Nothing is charged
        // here; the writes that follow pay for themselves.
        if (found != self._records.end() && self._freeBytes && !self._cut &&
            *static_cast<sqlite3_int64*>(arg) - found->second.size > *self._freeBytes) {
            return SQLITE_FULL;
        }
    }
    sqlite3_file* real = ours->real();
    return real->pMethods->xFileControl(real, op, arg);
}

int PowerCutVfs::SectorSize(sqlite3_file* file) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    // Answered for the real device; kSectorBytes affects only how WriteAfterCut tears a write.
    return real->pMethods->xSectorSize(real);
}

int PowerCutVfs::DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xDeviceCharacteristics(real);
}

int PowerCutVfs::ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    // The shared memory is not recorded, so the files after a cut come without it and SQLite has
    // to rebuild the log's index from the log.
    return real->pMethods->xShmMap(real, region, size, extend, out);
}

int PowerCutVfs::ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xShmLock(real, offset, count, flags);
}

void PowerCutVfs::ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    real->pMethods->xShmBarrier(real);
}

int PowerCutVfs::ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int PowerCutVfs::Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    // Mapped pages come from the real file, so they show unsynced writes just as Read does.
    return real->pMethods->xFetch(real, offset, amount, out);
}

int PowerCutVfs::Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = reinterpret_cast<File*>(file)->real();
    return real->pMethods->xUnfetch(real, offset, page);
}
