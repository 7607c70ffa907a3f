// Reaching inside a loaded module from a test: the address of a function
// the module carries but does not export, looked up in the symbol table of
// its shared object. Tests use it to show which module a piece of code was
// built into, and that each copy keeps its own state.
#pragma once

#include <string>

namespace vtl::test {

// The address of symbol (its mangled name) in the loaded module of the
// given Windows file name (for example "VTLCTRL.DLL"); null when no such
// module is loaded or it has no such symbol.
void* module_private_symbol(const std::string& file_name, const std::string& symbol);

template <typename F>
F module_private_function(const std::string& file_name, const std::string& symbol) {
    return reinterpret_cast<F>(module_private_symbol(file_name, symbol));
}

}  // namespace vtl::test
