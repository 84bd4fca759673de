#include "platform/core/detail/ComponentPool.h"

#include <array>
#include <mutex>
#include <new>

// Under AddressSanitizer every component gets its own block, so a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_COMPONENT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_COMPONENT_POOLS 0
#endif
#endif
#ifndef ENGINE_COMPONENT_POOLS
#define ENGINE_COMPONENT_POOLS 1
#endif

namespace engine::detail {

#if ENGINE_COMPONENT_POOLS
namespace {

constexpr std::size_t kGranule = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;  // larger components come from the heap directly
constexpr std::size_t kChunk = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Blocks of one size: freed ones are reused first, then the current chunk is carved in order.
struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr;
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    std::array<SizeClass, kLargest / kGranule> classes;
};

Pools& Get() {
    // Never destroyed: components may be freed during static destruction at exit.
    static Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

}  // namespace

void* AllocateComponent(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t index = ClassOf(size);
    const std::size_t block = (index + 1) * kGranule;
    Pools& pools = Get();
    std::lock_guard lock(pools.mutex);
    SizeClass& c = pools.classes[index];
    if (FreeBlock* reused = c.free) {
        c.free = reused->next;
        return reused;
    }
    if (static_cast<std::size_t>(c.end - c.next) < block) {
        c.next = static_cast<char*>(::operator new(kChunk));
        c.end = c.next + kChunk / block * block;
    }
    void* memory = c.next;
    c.next += block;
    return memory;
}

void FreeComponent(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size > kLargest) {
        ::operator delete(memory);
        return;
    }
    Pools& pools = Get();
    std::lock_guard lock(pools.mutex);
    SizeClass& c = pools.classes[ClassOf(size)];
    c.free = new (memory) FreeBlock{c.free};
}
#else
void* AllocateComponent(std::size_t size) { return ::operator new(size); }
// The unsized global form: clang does not declare sized deallocation by default.
void FreeComponent(void* memory, std::size_t) noexcept { ::operator delete(memory); }
#endif

}  // namespace engine::detail
