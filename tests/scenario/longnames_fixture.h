// A machine with the long-name library VTLLFN.DLL started by a launcher
// task (LFN_INIT, as the core library does), an application task beside
// it, and the module's exports as programs of the machine reach them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dos_fixture.h"
#include "longnames/lfn.h"
#include "support_task_agent.h"

namespace vtl::test {

// The long-name record as the module hands it out.
using LfnRecord = LFNRECORD;

struct LfnExports {
    decltype(&LFN_INIT) init;
    decltype(&LFN_UNINIT) uninit;
    decltype(&LFN_SETSTYLE) setStyle;
    decltype(&LFN_SETHIDESTATE) setHideState;
    decltype(&LFN_COMMIT) commit;
    decltype(&LFN_FLUSHALL) flushAll;
    decltype(&LFN_HOLDUPDATE) holdUpdate;
    decltype(&LFN_RELEASEUPDATE) releaseUpdate;
    decltype(&LFN_DUMPCACHE) dumpCache;
    decltype(&LFN_SETSTATUSCHECKFLAG) setStatusCheckFlag;
    decltype(&LFN_FOUND) found;
    decltype(&LFN_FIND) find;
    decltype(&LFN_DESTROY) destroy;
    decltype(&LFN_FINDSHORT) findShort;
    decltype(&LFN_FINDLONG) findLong;
    decltype(&LFN_TOLONGEX) toLongEx;
    decltype(&LFN_EXISTS) exists;
    decltype(&LFN_ADDEX) addEx;
    decltype(&LFN_ADD) add;
    decltype(&LFN_DELETE) remove;
};

class LongNamesTest : public DosTest {
protected:
    enum : WORD { kWin31, kWin95 };

    // Installs the libraries, boots, and starts the module in the launcher.
    // adjust may change the machine further (drives, clock).
    void start(WORD windows = kWin31, DWORD style = 0,
               std::function<void(host::MachineConfig&)> adjust = nullptr) {
        windows_ = windows;
        style_ = style;
        adjust_ = adjust;
        install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), "VTLLFN.DLL", "C:\\WINDOWS\\SYSTEM");
        boot([windows, adjust](host::MachineConfig& c) {
            if (windows == kWin95) c.version = host::WindowsVersion::Win95;
            if (adjust) adjust(c);
        });
        launcher_ = std::make_unique<TaskAgent>("C:\\VTL\\VTL.EXE");
        app_ = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
        for (TaskAgent* t : {launcher_.get(), app_.get()}) t->run([] { ASSERT_GT(LoadLibrary("VTLLFN.DLL"), 32); });
        bind();
        launcher_->run([&] { lfn.init(366, style); });
        settle();
    }
    // Ends the module as the launcher does when it quits, and the machine.
    void stop() {
        if (launcher_) launcher_->run([&] { lfn.uninit(); });
        settle();
        launcher_.reset();
        app_.reset();
        shut_down();
    }
    void restart() {
        stop();
        start(windows_, style_, adjust_);
    }
    void TearDown() override {
        launcher_.reset();
        app_.reset();
        DosTest::TearDown();
    }

    // Lets posted commits and deferred events arrive.
    void settle() { host::advance_clock(100); }

    // Runs job in the application's task.
    void in_app(std::function<void()> job) { app_->run(std::move(job)); }
    void in_launcher(std::function<void()> job) { launcher_->run(std::move(job)); }

    // The short and long path, the data and the found flag LFN_FIND gives.
    struct Found {
        std::string shortPath, longPath, data;
        WORD found = 0;
    };
    Found find(const std::string& path, WORD flags = 0) {
        Found out;
        in_app([&] {
            LfnRecord* r = lfn.find(nullptr, path.c_str(), flags);
            if (!r) return;
            out = Found{r->shortName ? r->shortName : "<null>", r->longName ? r->longName : "<null>",
                        r->data ? r->data : "", r->found};
            lfn.destroy(r);
        });
        return out;
    }
    // Records a long name in the application's task and commits at once.
    void add_now(const std::string& shortPath, const std::string& longPath) {
        in_app([&] {
            lfn.add(shortPath.empty() ? nullptr : shortPath.c_str(), longPath.c_str());
            lfn.commit(TRUE);
        });
    }

    LfnExports lfn{};
    std::unique_ptr<TaskAgent> launcher_, app_;

private:
    template <typename F>
    void bind_one(F& f, const char* name) {
        f = module_export<F>("VTLLFN", name);
        ASSERT_TRUE(f) << name;
    }
    void bind() {
        bind_one(lfn.init, "LFN_INIT");
        bind_one(lfn.uninit, "LFN_UNINIT");
        bind_one(lfn.setStyle, "LFN_SETSTYLE");
        bind_one(lfn.setHideState, "LFN_SETHIDESTATE");
        bind_one(lfn.commit, "LFN_COMMIT");
        bind_one(lfn.flushAll, "LFN_FLUSHALL");
        bind_one(lfn.holdUpdate, "LFN_HOLDUPDATE");
        bind_one(lfn.releaseUpdate, "LFN_RELEASEUPDATE");
        bind_one(lfn.dumpCache, "LFN_DUMPCACHE");
        bind_one(lfn.setStatusCheckFlag, "LFN_SETSTATUSCHECKFLAG");
        bind_one(lfn.found, "LFN_FOUND");
        bind_one(lfn.find, "LFN_FIND");
        bind_one(lfn.destroy, "LFN_DESTROY");
        bind_one(lfn.findShort, "LFN_FINDSHORT");
        bind_one(lfn.findLong, "LFN_FINDLONG");
        bind_one(lfn.toLongEx, "LFN_TOLONGEX");
        bind_one(lfn.exists, "LFN_EXISTS");
        bind_one(lfn.addEx, "LFN_ADDEX");
        bind_one(lfn.add, "LFN_ADD");
        bind_one(lfn.remove, "LFN_DELETE");
    }
    WORD windows_ = kWin31;
    DWORD style_ = 0;
    std::function<void(host::MachineConfig&)> adjust_;
};

}  // namespace vtl::test
