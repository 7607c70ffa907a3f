// The pool allocator is built into every module that allocates from a pool,
// and each module's copy keeps its own sub-heaps: a block of one module is
// unknown to the pools of the others, and a module's last block takes its
// sub-heap away with it.
#include <map>

#include "harness/module_symbols.h"
#include "scenario/core_fixture.h"

namespace vtl::test {
namespace {

using PoolAlloc = void* (*)(DWORD);
using PoolFree = void (*)(void*);
using PoolSize = DWORD (*)(const void*);

struct ModulePool {
    PoolAlloc alloc;
    PoolFree free;
    PoolSize size;
};

ModulePool pool_of(const char* module) {
    return {module_private_function<PoolAlloc>(module, "_ZN3vtl7support10pool_allocEj"),
            module_private_function<PoolFree>(module, "_ZN3vtl7support9pool_freeEPv"),
            module_private_function<PoolSize>(module, "_ZN3vtl7support9pool_sizeEPKv")};
}

class PoolInModules : public CoreTest {};

TEST_F(PoolInModules, EachModuleAllocatesFromItsOwnSubHeaps) {
    boot_core();
    const char* const modules[] = {"VTLLIBS.DLL", "VTLLIB.DLL", "VTLCTRL.DLL", "VTLQDC.DLL"};
    std::map<std::string, ModulePool> pools;
    for (const char* m : modules) {
        pools[m] = pool_of(m);
        ASSERT_TRUE(pools[m].alloc && pools[m].free && pools[m].size) << m << " carries the pool";
    }
    launcher_->run([&] {
        std::map<std::string, void*> blocks;
        std::map<std::string, HGLOBAL> segments;
        for (const char* m : modules) {
            auto* block = static_cast<BYTE*>(pools[m].alloc(100));
            ASSERT_TRUE(block) << m;
            EXPECT_EQ(block[0] | block[99], 0) << m << " zero-fills";
            blocks[m] = block;
            segments[m] = GlobalHandle(block);
            EXPECT_EQ(pools[m].size(block), 104u) << m;
        }
        for (const char* owner : modules) {
            for (const char* other : modules) {
                if (owner == other) continue;
                EXPECT_NE(segments[owner], segments[other]) << owner << " and " << other;
                EXPECT_EQ(pools[other].size(blocks[owner]), 0u) << other << " does not know a block of " << owner;
                pools[other].free(blocks[owner]);  // ignored: not one of its blocks
            }
            EXPECT_EQ(pools[owner].size(blocks[owner]), 104u) << owner << "'s block outlives the others' frees";
        }
        // The three libraries have no other blocks yet: their first block
        // was alone in its sub-heap, which goes with it.
        for (const char* m : {"VTLLIB.DLL", "VTLCTRL.DLL", "VTLQDC.DLL"}) {
            pools[m].free(blocks[m]);
            EXPECT_EQ(GlobalSize(segments[m]), 0u) << m << "'s sub-heap is freed";
        }
        pools["VTLLIBS.DLL"].free(blocks["VTLLIBS.DLL"]);
    });
}

}  // namespace
}  // namespace vtl::test
