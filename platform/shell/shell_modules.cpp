// The shell's modules as programs see them: SHELL.DLL, DDEML.DLL and
// VER.DLL in the system directory, WinHelp in USER, and the help program
// WINHELP.EXE in the Windows directory, each with its exports for
// GetProcAddress.
#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/module.h"
#include "platform/ddeml.h"
#include "platform/shell.h"
#include "platform/ver.h"
#include "shell/dos_names.h"
#include "shell/help_viewer.h"

namespace vtl::platform::shell {
namespace {

// Turns a function of whatever signature into the untyped address that the export lists hold. F is
// deduced from the argument, so an overloaded function cannot be passed without a cast that picks
// one.
template <typename F>
void* address(F* f) {
    return reinterpret_cast<void*>(f);
}

// Registers each module with its path and a list of pairs, the exported name and the function
// behind it. The compiler does not compare the two, so a name must be spelt as programs ask for
// it. The untyped address drops the signature as well, so a change to a function's parameters is
// not caught here.
void register_modules() {
    // Taken from the machine's configuration when this function runs, so the modules follow the
    // configured system directory.
    const std::string system = machine_config().system_directory;
    register_builtin_module(join_path(system, "SHELL.DLL"),
                            {{"FindExecutable", address(&FindExecutable)},
                             {"ExtractIcon", address(&ExtractIcon)},
                             {"ExtractAssociatedIcon", address(&ExtractAssociatedIcon)},
                             {"DragAcceptFiles", address(&DragAcceptFiles)},
                             {"DragQueryFile", address(&DragQueryFile)},
                             {"DragQueryPoint", address(&DragQueryPoint)},
                             {"DragFinish", address(&DragFinish)}});
    // VerInstallFile is the function in ver_install.cpp; it is exported next to the calls that
    // read version resources.
    register_builtin_module(join_path(system, "VER.DLL"),
                            {{"GetFileVersionInfoSize", address(&GetFileVersionInfoSize)},
                             {"GetFileVersionInfo", address(&GetFileVersionInfo)},
                             {"VerQueryValue", address(&VerQueryValue)},
                             {"VerInstallFile", address(&VerInstallFile)}});
    register_builtin_module(join_path(system, "DDEML.DLL"),
                            {{"DdeInitialize", address(&DdeInitialize)},
                             {"DdeUninitialize", address(&DdeUninitialize)},
                             {"DdeGetLastError", address(&DdeGetLastError)},
                             {"DdeCreateStringHandle", address(&DdeCreateStringHandle)},
                             {"DdeFreeStringHandle", address(&DdeFreeStringHandle)},
                             {"DdeKeepStringHandle", address(&DdeKeepStringHandle)},
                             {"DdeQueryString", address(&DdeQueryString)},
                             {"DdeCmpStringHandles", address(&DdeCmpStringHandles)},
                             {"DdeNameService", address(&DdeNameService)},
                             {"DdeConnect", address(&DdeConnect)},
                             {"DdeDisconnect", address(&DdeDisconnect)},
                             {"DdeClientTransaction", address(&DdeClientTransaction)},
                             {"DdeCreateDataHandle", address(&DdeCreateDataHandle)},
                             {"DdeAddData", address(&DdeAddData)},
                             {"DdeGetData", address(&DdeGetData)},
                             {"DdeAccessData", address(&DdeAccessData)},
                             {"DdeUnaccessData", address(&DdeUnaccessData)},
                             {"DdeFreeDataHandle", address(&DdeFreeDataHandle)}});
    // WinHelp is USER's on Windows 3.1; the help program is a module of its
    // own.
    register_builtin_module(join_path(system, "USER.EXE"), {{"WinHelp", address(&WinHelp)}});
    // The help program's entry point is exported under the name WinMain. The path comes from
    // help_program_path, so the registered module and other users of that function agree on where
    // the program is.
    register_builtin_module(help::help_program_path(), {{"WinMain", address(&help::help_program_main)}});
}

// The second function is empty because this code keeps no state of its own to clear.
ComponentRegistration g_registration(kOrderShell, "shell modules", register_modules, [] {});

}  // namespace
}  // namespace vtl::platform::shell
