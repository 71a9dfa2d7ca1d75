// PublishedOwner: owns one object that the main thread makes and deletes while another thread may
// read the pointer at any time and sees either null or the whole object. The object is unpublished
// before it is deleted; keeping it alive while a reader still uses it is the owner's part (the
// plug-in stops the Live Link worker before it deletes anything the worker reads).
#pragma once

#include <atomic>
#include <memory>

template <typename Object> class PublishedOwner {
public:
    PublishedOwner() = default;
    // Takes the object over; used only while no other thread reads either owner.
    PublishedOwner(PublishedOwner&& other) noexcept : object_(other.object_.exchange(nullptr)) {}
    PublishedOwner(const PublishedOwner&) = delete;
    PublishedOwner& operator=(const PublishedOwner&) = delete;
    ~PublishedOwner() { reset(); }

    // Publishes the object, once whole, in place of the one held before, which is deleted.
    // [main-thread]
    void reset(std::unique_ptr<Object> object = nullptr) noexcept
    {
        delete object_.exchange(object.release());
    }

    // [any-thread]
    Object* get() const noexcept { return object_.load(); }
    Object* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

private:
    std::atomic<Object*> object_{nullptr};
};
