#include "core/runtime.hpp"

#include <algorithm>
#include <thread>

namespace gx {

namespace {
std::size_t worker_count() { return std::max<std::size_t>(4, std::thread::hardware_concurrency()); }
}  // namespace

Runtime::Runtime() : workers_(worker_count()), blocking_(worker_count()) {}

Runtime::~Runtime() { shutdown(); }

void Runtime::shutdown() {
    workers_.join();
    blocking_.join();
}

}  // namespace gx
