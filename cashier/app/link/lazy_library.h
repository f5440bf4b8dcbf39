#pragma once

// The libraries only a later screen needs (the system's printing client, the
// report writers, the QR encoder) are opened at the first call into them
// rather than mapped and relocated at every start. The till's executable
// defines their functions itself (the *_calls.cpp beside this), each opening
// the library once and handing the call on to the library's own function.

namespace cashier::lazy_link {

// `name` in the library `soname` or the libraries it needs, the library
// opened at the first ask. Throws std::runtime_error naming both when the
// library cannot be opened or lacks the function.
[[nodiscard]] void* symbol(const char* soname, const char* name);

}  // namespace cashier::lazy_link

// Defines the C function `name` to call the one of `soname`. `params` and
// `args` are the function's parameter list and the same names as arguments;
// the library's header, included first, makes the compiler check them.
#define CASHIER_LAZY_CALL(soname, ret, name, params, args)                       \
  extern "C" ret name params {                                                   \
    using Function = ret(*) params;                                              \
    static const auto real =                                                     \
        reinterpret_cast<Function>(::cashier::lazy_link::symbol(soname, #name)); \
    return real args;                                                            \
  }
