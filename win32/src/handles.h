// Handle tables: objects reached by a handle value that is never reused while the stand-in runs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace win32 {

// Each kind of handle counts up from its own base, so a handle of one kind is never valid as another.
template <typename T>
class HandleTable {
public:
    explicit HandleTable(uintptr_t base) : firstHandle(base), next(base) {}

    uintptr_t add(std::shared_ptr<T> object)
    {
        next += 4;
        objects[next] = std::move(object);
        return next;
    }
    // An object under a handle value chosen by the caller; false when that value is taken.
    bool adopt(uintptr_t handle, std::shared_ptr<T> object)
    {
        return objects.emplace(handle, std::move(object)).second;
    }
    T* find(const void* handle) const
    {
        auto it = objects.find((uintptr_t)handle);
        return it == objects.end() ? nullptr : it->second.get();
    }
    std::shared_ptr<T> share(const void* handle) const
    {
        auto it = objects.find((uintptr_t)handle);
        return it == objects.end() ? nullptr : it->second;
    }
    void remove(const void* handle) { objects.erase((uintptr_t)handle); }
    // Keeps counting from where it was: handles of a previous test stay invalid.
    void clear() { objects.clear(); }
    const std::map<uintptr_t, std::shared_ptr<T>>& all() const { return objects; }

private:
    uintptr_t firstHandle;
    uintptr_t next;
    std::map<uintptr_t, std::shared_ptr<T>> objects;
};

}  // namespace win32
