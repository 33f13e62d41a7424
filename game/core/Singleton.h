#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/World.h"

namespace game {

// The type's name without namespaces, as object names show it ("GameManager").
template <class T>
std::string ShortTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Base of the game's managers: Instance() returns the scene's one component of type T, finding it
// in the scene or making it on a new object named "(singleton) T". The held reference lives for
// the process; once its object is destroyed it tests empty and the next call looks again.
template <class T>
class Singleton : public eng::Component {
public:
    static T* Instance() {
        if (instance) return instance.Get();
        eng::World& world = eng::World::Current();
        instance = world.FindFirstOfType<T>();
        if (!instance) {
            eng::SceneObject* holder = world.CreateObject("(singleton) " + ShortTypeName<T>());
            instance = holder->AddComponent<T>();
        }
        return instance.Get();
    }

    static inline eng::Ref<T> instance;
};

}  // namespace game
