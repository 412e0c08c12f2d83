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

// Never destroyed: pictures held in globals are released at exit, after the
// pool's own statics would have gone.
std::mutex& poolMutex = *new std::mutex;
std::vector<Block>& idle = *new std::vector<Block>;

void release(void* info) {
    auto* block = static_cast<Block*>(info);
    std::lock_guard lock(poolMutex);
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
        std::lock_guard lock(poolMutex);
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
    std::lock_guard lock(poolMutex);
    return int(idle.size());
}

} // namespace script
