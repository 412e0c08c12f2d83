#include "script/picturepool.h"

#include "platform/largememory.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace script {
namespace {

struct Block {
    void* memory = nullptr;
    std::size_t capacity = 0;
};

// Two buffers of two pictures are live at most; a render needs two more
// while the old ones are still shown. Keeping two idle blocks covers that.
constexpr std::size_t kIdleBlocks = 2;
constexpr std::size_t kGranule = std::size_t(2) << 20;

struct Pool {
    std::mutex mutex;
    std::vector<Block> idle;
};

// Pictures are let go from the destructors of other static objects (the
// prompter buffers among them) while the process exits, in an order nothing
// fixes. The pool must still be there then, so it is made once and never
// destroyed; the system takes its memory back with the process.
Pool& pool() {
    static Pool* const instance = new Pool;
    return *instance;
}

void release(void* info) {
    auto* block = static_cast<Block*>(info);
    std::lock_guard lock(pool().mutex);
    std::vector<Block>& idle = pool().idle;
    idle.push_back(*block);
    delete block;
    if (idle.size() > kIdleBlocks) {
        auto smallest = std::min_element(
            idle.begin(), idle.end(), [](const Block& a, const Block& b) { return a.capacity < b.capacity; });
        platform::freeLarge(smallest->memory, smallest->capacity);
        idle.erase(smallest);
    }
}

Block take(std::size_t bytes) {
    {
        std::lock_guard lock(pool().mutex);
        std::vector<Block>& idle = pool().idle;
        auto best = idle.end();
        for (auto it = idle.begin(); it != idle.end(); ++it)
            if (it->capacity >= bytes && (best == idle.end() || it->capacity < best->capacity))
                best = it;
        if (best != idle.end()) {
            const Block found = *best;
            idle.erase(best);
            return found;
        }
    }
    // Room for a somewhat longer script next time, in whole huge pages.
    const std::size_t capacity = (bytes + bytes / 8 + kGranule - 1) / kGranule * kGranule;
    return Block{platform::allocateLarge(capacity), capacity};
}

} // namespace

QImage newPicture(int width, int height) {
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    const Block block = take(bytes);
    if (!block.memory)
        return {};
    return QImage(static_cast<uchar*>(block.memory), width, height, qsizetype(width) * 4,
                  QImage::Format_RGB32, release, new Block(block));
}

int idlePictureBlocks() {
    std::lock_guard lock(pool().mutex);
    return int(pool().idle.size());
}

} // namespace script
