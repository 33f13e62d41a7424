#include "engine/anim/AnimParamKey.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace eng {
namespace {

// Names live as long as the process; a deque keeps each string where it is as more are added.
struct NameTable {
    std::mutex mutex;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, uint32_t> ids;
};

NameTable& Names() {
    static NameTable table;
    return table;
}

}  // namespace

AnimParamKey::AnimParamKey(std::string_view name) : id_(IdOf(name)) {}

uint32_t AnimParamKey::IdOf(std::string_view name) {
    NameTable& table = Names();
    const std::lock_guard lock(table.mutex);
    if (const auto found = table.ids.find(name); found != table.ids.end()) return found->second;
    const auto id = static_cast<uint32_t>(table.names.size());
    table.ids.emplace(table.names.emplace_back(name), id);
    return id;
}

const std::string& AnimParamKey::Name() const {
    NameTable& table = Names();
    const std::lock_guard lock(table.mutex);
    return table.names[id_];
}

}  // namespace eng
