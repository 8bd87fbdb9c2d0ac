// Gives back at unload what Boost and the C++ library, both linked statically, would keep for the
// life of the process. Nothing refers to this file, so vorn_add_component adds it to each library.
#include <boost/thread/detail/tss_hooks.hpp>

namespace __gnu_cxx {
void __freeres();  // Public in libstdc++'s binary interface, though no header declares it.
}

namespace {

struct RuntimeCleanup {
    ~RuntimeCleanup() {
        boost::on_process_exit();  // Boost.Thread's TLS slot; on MinGW Boost never calls this.
        __gnu_cxx::__freeres();    // The memory set aside for throwing when the heap is full.
    }
};

// Constructed before the library's other static objects, and so destroyed after them.
[[gnu::init_priority(101)]] RuntimeCleanup cleanup;

}  // namespace
